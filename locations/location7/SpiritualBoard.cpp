#include "locations/location7/SpiritualBoard.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location7/CombinationLock.h"
#include "locations/location7/CutsceneIntro.h"
#include "locations/location7/Skeletons.h"
#include "locations/location7/TentBoard.h"

namespace InteractableObjects::Location7
{

ENGINE_DEFINE_CLASS(SpiritualBoard, "InteractableObjects.Location7.SpiritualBoard")
{
    tent::RegisterFields(builder);
    builder.Field("Stage", &SpiritualBoard::Stage);
}

void SpiritualBoard::Start()
{
    InteractableObject::Start();
    CutsceneIntro* intro = Cutscene.Get();
    // A won spiritual tent also idles lit.
    if (tent::StartLook(*this, intro && intro->Play))
        skeleton::Play(Animator.Get(), 0, "idle", true);
}

void SpiritualBoard::TurnLightsOn() { tent::SwitchOn(*this, "spirit_on"); }

void SpiritualBoard::TurnLightsOff() { tent::PlayBoth(Animator.Get(), CurtainsAnimator.Get(), "turn off"); }

void SpiritualBoard::OnMouseClick() { tent::Tap(*this); }

void SpiritualBoard::OnUse()
{
    tent::OpenAfterGesture("modal3", Minigame);
    InteractableObject::OnUse();
}

void SpiritualBoard::OnSolved()
{
    if (Location7::CombinationLock* lock = CombinationLock.Get())
        lock->PartCompleted();
    _solved = true;
    tent::Close(*this, "spirit_off");
}

} // namespace InteractableObjects::Location7

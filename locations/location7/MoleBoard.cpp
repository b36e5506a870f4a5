#include "locations/location7/MoleBoard.h"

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

ENGINE_DEFINE_CLASS(MoleBoard, "InteractableObjects.Location7.MoleBoard")
{
    tent::RegisterFields(builder);
    builder.Field("State", &MoleBoard::State);
}

void MoleBoard::Start()
{
    InteractableObject::Start();
    CutsceneIntro* intro = Cutscene.Get();
    // A won tent keeps the animation its scene gives it.
    tent::StartLook(*this, intro && intro->Play);
}

void MoleBoard::TurnLightsOn() { tent::SwitchOn(*this, "mole_on"); }

void MoleBoard::TurnLightsOff() { tent::PlayBoth(Animator.Get(), CurtainsAnimator.Get(), "turn off"); }

void MoleBoard::OnMouseClick() { tent::Tap(*this); }

void MoleBoard::OnUse()
{
    tent::OpenAfterGesture("modal2", Minigame);
    InteractableObject::OnUse();
}

void MoleBoard::OnSolved()
{
    _solved = true;
    if (Location7::CombinationLock* lock = CombinationLock.Get())
        lock->PartCompleted();
    tent::Close(*this, "mole_off");
}

} // namespace InteractableObjects::Location7

/*
 * Runs one tent from dark or lit idle to its won state, leaning on the shared tent helpers. Start
 * chooses the look from the saved _solved flag and the intro's Play flag, and the two light
 * methods switch it afterwards. OnUse opens the minigame, whose win comes back through OnSolved.
 * With no figure to wait for, the win closes the curtains at once.
 */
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
    using B = SpiritualBoard;
    builder.Field("soundHelper", &B::soundHelper).DontSave();
    builder.Field("CombinationLock", &B::CombinationLock).DontSave();
    builder.Field("Minigame", &B::Minigame).DontSave();
    builder.Field("Animator", &B::Animator).DontSave();
    builder.Field("CurtainsAnimator", &B::CurtainsAnimator).DontSave();
    builder.Field("Cutscene", &B::Cutscene).DontSave();
    builder.Field("UIToActivateOnCompletionRedLineLeft", &B::UIToActivateOnCompletionRedLineLeft).DontSave();
    builder.Field("UIToActivateOnCompletionRedLineRight", &B::UIToActivateOnCompletionRedLineRight).DontSave();
    // These two fields are saved, unlike the handles above: _solved decides the branch in Start,
    // and Stage keeps the minigame's progress.
    builder.Field("_solved", &B::_solved);
    builder.Field("Stage", &B::Stage);
}

void SpiritualBoard::Start()
{
    InteractableObject::Start();
    // A won tent only needs its final loops and a disabled collider, so it returns before
    // listening or looking at the intro.
    if (_solved)
    {
        skeleton::Play(Animator.Get(), 0, "idle", true);
        skeleton::Play(CurtainsAnimator.Get(), 0, "off idle with symbol", true);
        tent::SetCollider(this, false);
        return;
    }
    tent::Listen(*this);
    CutsceneIntro* intro = Cutscene.Get();
    // Without an intro object, or with its Play flag off, the tent starts lit.
    tent::LoopIdle(Animator.Get(), CurtainsAnimator.Get(), intro && intro->Play);
}

void SpiritualBoard::TurnLightsOn()
{
    tent::SwitchOn(*this, "spirit_on");
}

void SpiritualBoard::TurnLightsOff() { tent::PlayBoth(Animator.Get(), CurtainsAnimator.Get(), "turn off"); }

void SpiritualBoard::OnMouseClick()
{
    // Updated on each click before the base handler runs, so a won tent is inactive by then.
    Active = !_solved;
    InteractableObject::OnMouseClick();
}

void SpiritualBoard::OnUse()
{
    tent::OpenAfterGesture("modal3", Minigame);
    InteractableObject::OnUse();
}

void SpiritualBoard::OnSolved()
{
    if (Location7::CombinationLock* lock = CombinationLock.Get())
        lock->PartCompleted();
    // Set at the win itself, so a save taken while the curtains are closing already restores the
    // won tent.
    _solved = true;
    tent::SetCollider(this, false);
    tent::CloseCurtains(*this, "spirit_off");
    tent::MarkWon(UIToActivateOnCompletionRedLineLeft.Get(), UIToActivateOnCompletionRedLineRight.Get());
}

} // namespace InteractableObjects::Location7

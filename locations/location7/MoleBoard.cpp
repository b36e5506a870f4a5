/*
 * Runs the mole tent on the scene side: using it opens the minigame panel, and the panel calls
 * OnSolved once its third round is won. State holds the number of rounds won so far; MoleGame
 * raises it and reads it to pick the round. _solved closes the tent for good, and Start uses it to
 * restore the finished look.
 */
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
    builder.Field("soundHelper", &MoleBoard::soundHelper).DontSave();
    builder.Field("CombinationLock", &MoleBoard::CombinationLock).DontSave();
    builder.Field("Minigame", &MoleBoard::Minigame).DontSave();
    builder.Field("Animator", &MoleBoard::Animator).DontSave();
    builder.Field("CurtainsAnimator", &MoleBoard::CurtainsAnimator).DontSave();
    builder.Field("Cutscene", &MoleBoard::Cutscene).DontSave();
    builder.Field("UIToActivateOnCompletionRedLineLeft", &MoleBoard::UIToActivateOnCompletionRedLineLeft).DontSave();
    builder.Field("UIToActivateOnCompletionRedLineRight", &MoleBoard::UIToActivateOnCompletionRedLineRight).DontSave();
    // Unlike the handles above, these two are left savable, so won rounds and a solved tent carry
    // over.
    builder.Field("_solved", &MoleBoard::_solved);
    builder.Field("State", &MoleBoard::State);
}

void MoleBoard::Start()
{
    InteractableObject::Start();
    // A solved tent returns before Listen and the idle loop, so it just keeps its final curtain
    // pose with the collider off.
    if (_solved)
    {
        skeleton::Play(CurtainsAnimator.Get(), 0, "off idle with symbol", true);
        tent::SetCollider(this, false);
        return;
    }
    tent::Listen(*this);
    CutsceneIntro* intro = Cutscene.Get();
    tent::LoopIdle(Animator.Get(), CurtainsAnimator.Get(), intro && intro->Play);
}

void MoleBoard::TurnLightsOn()
{
    tent::SwitchOn(*this, "mole_on");
}

void MoleBoard::TurnLightsOff() { tent::PlayBoth(Animator.Get(), CurtainsAnimator.Get(), "turn off"); }

void MoleBoard::OnMouseClick()
{
    // Set before the base call, so that the base handles a click on a solved tent as inactive.
    Active = !_solved;
    InteractableObject::OnMouseClick();
}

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
    tent::SetCollider(this, false);
    tent::CloseCurtains(*this, "mole_off");
    tent::MarkWon(UIToActivateOnCompletionRedLineLeft.Get(), UIToActivateOnCompletionRedLineRight.Get());
}

} // namespace InteractableObjects::Location7

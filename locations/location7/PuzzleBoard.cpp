/*
 * Runs one tent from dark or lit idle to its won state, with the shared steps done by the tent
 * helpers. Start picks the state from the saved _solved flag and the intro's Play flag, and
 * TurnLightsOn and TurnLightsOff change the lighting later. The minigame reports its win through
 * OnSolved, which counts the part on the lock and sends the figure walking. The curtains close
 * only when that walk completes.
 */
#include "locations/location7/PuzzleBoard.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location7/CombinationLock.h"
#include "locations/location7/CutsceneIntro.h"
#include "locations/location7/Skeletons.h"
#include "locations/location7/TentBoard.h"

namespace InteractableObjects::Location7
{

ENGINE_DEFINE_CLASS(PuzzleBoard, "InteractableObjects.Location7.PuzzleBoard")
{
    using B = PuzzleBoard;
    builder.Field("soundHelper", &B::soundHelper).DontSave();
    builder.Field("CombinationLock", &B::CombinationLock).DontSave();
    builder.Field("Minigame", &B::Minigame).DontSave();
    builder.Field("Animator", &B::Animator).DontSave();
    builder.Field("CurtainsAnimator", &B::CurtainsAnimator).DontSave();
    builder.Field("Cutscene", &B::Cutscene).DontSave();
    builder.Field("UIToActivateOnCompletionRedLineLeft", &B::UIToActivateOnCompletionRedLineLeft).DontSave();
    builder.Field("UIToActivateOnCompletionRedLineRight", &B::UIToActivateOnCompletionRedLineRight).DontSave();
    // The only field here that is saved: Start rebuilds the rest of the won state from it.
    builder.Field("_solved", &B::_solved);
    builder.Field("DudeAnimator", &B::DudeAnimator).DontSave();
}

void PuzzleBoard::SetDudeDepth(float z)
{
    if (engine::SkeletonAnimation* dude = DudeAnimator.Get())
    {
        engine::Transform* t = dude->GetTransform();
        engine::Vector3 p = t->localPosition();
        p.z = z;
        t->SetLocalPosition(p);
    }
}

void PuzzleBoard::Start()
{
    InteractableObject::Start();
    // A tent already won goes straight to its final look. It returns before Listen, and with its
    // collider off.
    if (_solved)
    {
        skeleton::Play(Animator.Get(), 0, "idle", true);
        skeleton::Play(CurtainsAnimator.Get(), 0, "off idle with symbol", true);
        if (engine::SkeletonAnimation* dude = DudeAnimator.Get())
            dude->GetTransform()->SetLocalPosition({0.0f, 0.0f, -100.0f});
        tent::SetCollider(this, false);
        return;
    }
    CutsceneIntro* intro = Cutscene.Get();
    const bool dark = intro && intro->Play;
    // While the intro is still to play, the figure gets no animation here; its idle then begins in
    // TurnLightsOn.
    if (!dark)
    {
        tent::LoopIdle(Animator.Get(), CurtainsAnimator.Get(), false);
        skeleton::Play(DudeAnimator.Get(), 0, "idle", true);
    }
    tent::Listen(*this);
    if (dark)
        tent::LoopIdle(Animator.Get(), CurtainsAnimator.Get(), true);
}

void PuzzleBoard::TurnLightsOn()
{
    tent::SwitchOn(*this, "spirit_on");
    skeleton::Play(DudeAnimator.Get(), 0, "idle", true);
}

void PuzzleBoard::TurnLightsOff() { tent::PlayBoth(Animator.Get(), CurtainsAnimator.Get(), "turn off"); }

void PuzzleBoard::OnMouseClick()
{
    // Set before the base handler runs, so that the handler already sees a won tent as inactive.
    Active = !_solved;
    InteractableObject::OnMouseClick();
}

void PuzzleBoard::OnUse()
{
    tent::OpenAfterGesture("modal2", Minigame);
    InteractableObject::OnUse();
}

void PuzzleBoard::OnSolved()
{
    _solved = true;
    if (Location7::CombinationLock* lock = CombinationLock.Get())
        lock->PartCompleted();
    tent::SetCollider(this, false);
    // Hooked up only at the win and before the walk starts, so the walk's completion cannot be
    // missed.
    skeleton::OnComplete(DudeAnimator.Get(), this, &PuzzleBoard::OnDudeComplete);
    SetDudeDepth(-1.0f);
    skeleton::Play(DudeAnimator.Get(), 0, "walk", false);
    tent::MarkWon(UIToActivateOnCompletionRedLineLeft.Get(), UIToActivateOnCompletionRedLineRight.Get());
}

void PuzzleBoard::OnDudeComplete(engine::TrackEntry* entry)
{
    // Only the end of the walk may close the curtains; completions of other animations are
    // ignored.
    if (!entry || entry->AnimationName() != "walk")
        return;
    SetDudeDepth(1.0f);
    tent::CloseCurtains(*this, "spirit_off");
}

} // namespace InteractableObjects::Location7

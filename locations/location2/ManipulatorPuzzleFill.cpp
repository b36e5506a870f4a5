/*
 * Keeps a tile's animation and sounds in step with its Alive flag. Start hands the tile to its
 * board, Update notices when Alive differs from the state last animated and plays the change, and
 * the completion callback then settles into the matching idle. A short timer, restarted on each
 * enable, keeps the sounds quiet at first.
 */
#include "locations/location2/ManipulatorPuzzleFill.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Random.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "locations/location2/ManipulatorPuzzle.h"
#include "locations/location2/Players.h"
#include "locations/location2/Skeletons.h"

namespace location2::puzzle
{

ENGINE_DEFINE_CLASS(ManipulatorPuzzleFill::Directions,
                    "InteractableObjects.Location2.ManipulatorPuzzle.ManipulatorPuzzleFill+Directions")
{
    using D = ManipulatorPuzzleFill::Directions;
    builder.Field("Right", &D::Right);
    builder.Field("Left", &D::Left);
    builder.Field("Up", &D::Up);
    builder.Field("Down", &D::Down);
}

ENGINE_DEFINE_CLASS(ManipulatorPuzzleFill, "InteractableObjects.Location2.ManipulatorPuzzle.ManipulatorPuzzleFill")
{
    using F = ManipulatorPuzzleFill;
    builder.Field("DirectionsStruct", &F::DirectionsStruct);
    builder.Field("CurrentLocation", &F::CurrentLocation).DontSave();
    builder.Field("Puzzle", &F::Puzzle).DontSave();
    builder.Field("Transform", &F::Transform).DontSave();
    builder.Field("Animator", &F::Animator).DontSave();
    builder.Field("Fixed", &F::Fixed);
    builder.Field("Alive", &F::Alive);
    builder.Private("_animationAlive", &F::_animationAlive);
    builder.Field("IdleAliveAnimation", &F::IdleAliveAnimation);
    builder.Field("IdleDeadAnimation", &F::IdleDeadAnimation);
    builder.Field("DeadToAliveAnimation", &F::DeadToAliveAnimation);
    builder.Field("AliveToDeadAnimation", &F::AliveToDeadAnimation);
    builder.Field("Flower", &F::Flower).DontSave();
    builder.Private("_startingSound", &F::_startingSound);
}

void ManipulatorPuzzleFill::Start()
{
    if (ManipulatorPuzzle* p = Puzzle.Get())
        p->RegisterFill(this);
    // Fixed tiles register with the board too, but Update never animates them, so they need no
    // completion callback.
    if (!Fixed)
        ListenComplete(Animator.Get(), this, &ManipulatorPuzzleFill::OnAnimationComplete);
}

void ManipulatorPuzzleFill::OnEnable()
{
    // Sounds stay off for 0.3 seconds after each enable, so tiles that change state as the board
    // appears do so silently.
    _startingSound = false;
    StartRoutine("AllowSounds", AllowSounds());
}

void ManipulatorPuzzleFill::OnDisable() { _startingSound = false; }

engine::Routine ManipulatorPuzzleFill::AllowSounds()
{
    co_await engine::WaitForSeconds(0.3);
    _startingSound = true;
}

// With the default values, Alive true and _animationAlive false, the first Update already sees a
// difference and plays the dead-to-alive animation.
void ManipulatorPuzzleFill::Update()
{
    if (Fixed || Alive == _animationAlive)
        return;
    Play(Animator.Get(), Alive ? DeadToAliveAnimation : AliveToDeadAnimation, false);
    // Recorded before the sound check, so a change made during the quiet period counts as shown
    // and its clip is not played late.
    _animationAlive = Alive;
    if (!_startingSound)
        return;
    ManipulatorPuzzle* p = Puzzle.Get();
    SoundHelperObject* s = p ? p->SoundHelper.Get() : nullptr;
    PlayClip(s, Alive ? (engine::Random::Value() > 0.5f ? "attach" : "attach_2") : "detach");
}

// Only the two transitions lead on to an idle; a completion under another name changes nothing.
void ManipulatorPuzzleFill::OnAnimationComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    if (entry->AnimationName() == DeadToAliveAnimation)
        Play(Animator.Get(), IdleAliveAnimation, true);
    else if (entry->AnimationName() == AliveToDeadAnimation)
        Play(Animator.Get(), IdleDeadAnimation, true);
}

} // namespace location2::puzzle

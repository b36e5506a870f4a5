/*
 * Runs a cycle driven by animation completions: an arrival ends in an idle that can be used, a use
 * leads to the whisper and the listening pose, the end of listening starts the run and the owl's
 * reaction, and the end of the run schedules the next arrival. OnComplete picks the next stage
 * from the finished animation's name, while the routines supply the delays. Usable goes on when an
 * arrival ends and off when the player uses the mouse. The result for the rest of the scene is the
 * glove's MiceDistraction flag, raised partway through the run and lowered at its end.
 */
#include "locations/location2/Mice.h"

#include "core/input/InputController.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Owl.h"
#include "locations/location2/Players.h"
#include "locations/location2/PowerGlove.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Mice, "InteractableObjects.Location2.Mice")
{
    builder.Field("Glove", &Mice::Glove).DontSave();
    builder.Field("Animator", &Mice::Animator).DontSave();
    builder.Field("AnimatorOwl", &Mice::AnimatorOwl).DontSave();
    builder.Field("VerticeToWatch", &Mice::VerticeToWatch);
    builder.Field("MapToWatch", &Mice::MapToWatch).DontSave();
    builder.Field("WaitCube", &Mice::WaitCube);
    builder.Field("WaitGirl", &Mice::WaitGirl);
    builder.Field("PlayerAnimationKey", &Mice::PlayerAnimationKey);
    builder.Field("SoundHelper", &Mice::SoundHelper).DontSave();
    builder.Field("Owl", &Mice::Owl).DontSave();
    builder.Method("CancelCor", &Mice::CancelCor);
}

void Mice::Start()
{
    Usable = false;
    InteractableObject::Start();
    // Registered before the first arrival is played, because its completion is what makes the
    // mouse usable.
    ListenComplete(Animator.Get(), this, &Mice::OnComplete);
    StartRoutine(Arrive(0.0));
}

engine::Routine Mice::Arrive(double delay)
{
    // A zero delay still gives up one frame, so the arrival started from Start plays on the next
    // frame and not inside Start.
    if (delay > 0.0)
        co_await engine::WaitForSeconds(delay);
    else
        co_await engine::NextFrame();
    if (engine::SkeletonAnimation* s = Animator.Get())
        s->TimeScale = 1.0f;
    Play(Animator.Get(), "Arrive", false);
    PlayClip(SoundHelper.Get(), "arrive");
}

// The map must be non-null before the comparison, otherwise a missing current map would match an
// unset MapToWatch.
bool Mice::CheckCoordinates() const
{
    const InputController* input = InputController::Instance();
    const VerticeMovementMap* map = input ? input->CurrentMap.Get() : nullptr;
    return map && map == MapToWatch.Get() && map->CurrentPlayerVertice == VerticeToWatch;
}

// Finds the routine by the name OnComplete started it under, so the two strings must stay the
// same.
void Mice::CancelCor() { StopRoutine("Distraction"); }

void Mice::OnUse()
{
    Usable = false;
    StartRoutine(Whisper());
    InteractableObject::OnUse();
}

engine::Routine Mice::Whisper()
{
    // Read once before the wait, so the clip and its delay belong to the same body.
    const bool cube = PlayerIsCube();
    BroadcastToPlayer(PlayerAnimationKey);
    PlayClip(SoundHelper.Get(), cube ? "mouse_whisper_cube" : "mouse_whisper_girl");
    co_await engine::WaitForSeconds(cube ? WaitCube : WaitGirl);
    // Played without looping: its completion is what starts the run.
    Play(Animator.Get(), "idle_listening", false);
}

engine::Routine Mice::Distraction()
{
    co_await engine::WaitForSeconds(kDistractionDelay);
    if (PowerGlove* g = Glove.Get())
        g->MiceDistraction = true;
}

void Mice::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    const std::string& name = entry->AnimationName();
    SoundHelperObject* s = SoundHelper.Get();
    if (name == "Arrive")
    {
        Play(Animator.Get(), "idle", true);
        if (s)
            s->OnSoundLoopEvent("idle", true);
        Usable = true;
    }
    else if (name == "idle_listening")
    {
        if (s)
            s->OnSoundLoopEvent("idle", false);
        StartRoutine("Distraction", Distraction());
        Play(Animator.Get(), "Run", false);
        Play(AnimatorOwl.Get(), "Mouse", false);
        PlayClip(s, "run");
        location2::Owl* owl = Owl.Get();
        PlayClip(owl ? owl->SoundHelper.Get() : nullptr, "mouse");
    }
    else if (name == "Run")
    {
        if (PowerGlove* g = Glove.Get())
            g->MiceDistraction = false;
        StartRoutine(Arrive(1.5));
    }
}

} // namespace location2

/*
 * Blowing the horn locks it, runs a timed routine of gesture, animation and sound, and then acts
 * on the state the cage is in. A cage in its initial state gets a transition, one in
 * ObjectInteracted2 starts the chase in the hills, and in other states the horn is just heard. The
 * lock is lifted by the horn skeleton's Complete event, not by the end of the routine.
 */
#include "locations/location3/Honk.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location3/Hills.h"
#include "locations/location3/MonsterCage.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Honk, "InteractableObjects.Location3.Honk")
{
    builder.Field("AnimationSystem", &Honk::AnimationSystem).DontSave();
    builder.Field("MonsterCage", &Honk::MonsterCage).DontSave();
    builder.Field("Hills", &Honk::Hills).DontSave();
    builder.Field("SoundHelper", &Honk::SoundHelper).DontSave();
}

void Honk::Start()
{
    _completion.Listen(AnimationSystem.Get(), SkeletonListener::Kind::Complete, this,
                       [](Honk& honk, engine::TrackEntry*, const engine::SkeletonEvent*) { honk.Usable = true; });
    InteractableObject::Start();
    // A save taken while the horn played would otherwise reload it unusable for good.
    Usable = true;
}

void Honk::OnUse()
{
    if (!Usable)
        return;
    InteractableObject::OnUse();
    StartRoutine("Blow", Blow());
    Usable = false;
}

engine::Routine Honk::Blow()
{
    const bool chasing = Hills.Get() && Hills->HillsAnimation;
    // During a chase the "_cut" variant of the sound is chosen, such as "horn_cube_cut" in place
    // of "horn_cube".
    const std::string cut = chasing ? "_cut" : "";
    if (CubeActive())
    {
        Play(AnimationSystem.Get(), 0, "click_cube", false);
        co_await engine::WaitForSeconds(0.1);
        Call("horn", true);
        Sound(SoundHelper.Get(), "horn_cube" + cut);
        co_await engine::WaitForSeconds(0.2);
    }
    else
    {
        Call("horn", true);
        Sound(SoundHelper.Get(), "horn_girl" + cut);
        co_await engine::WaitForSeconds(0.83);
        Play(AnimationSystem.Get(), 0, "click", false);
        co_await engine::WaitForSeconds(0.2);
    }
    // The cage's state is read after the waits, about 0.3 s into the use for the cube and 1.03 s
    // for the girl, so a change during the gesture counts.
    Location3::MonsterCage* cage = MonsterCage.Get();
    if (!cage)
        co_return;
    if (cage->CurrentStateID() == StateID::ObjectInitial)
        cage->SetTransition(Transition::ObjectInteracted1);
    else if (cage->CurrentStateID() == StateID::ObjectInteracted2)
    {
        if (Location3::Hills* hills = Hills.Get())
            hills->StartMainAnimation();
    }
}

} // namespace InteractableObjects::Location3

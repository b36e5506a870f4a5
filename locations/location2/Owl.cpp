/*
 * Keeps the owl in an endless chain of animations, where the end of one starts the next. After a
 * two-second pause the first idle begins and OnComplete is attached; from then on OnComplete picks
 * each follow-up by the name of the animation that ended.
 */
#include "locations/location2/Owl.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Mice.h"
#include "locations/location2/Players.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Owl, "InteractableObjects.Location2.Owl")
{
    builder.Field("Animator", &Owl::Animator).DontSave();
    builder.Field("SoundHelper", &Owl::SoundHelper).DontSave();
    builder.Field("Mice", &Owl::Mice).DontSave();
}

void Owl::Start() { StartRoutine(FirstIdle()); }

engine::Routine Owl::FirstIdle()
{
    co_await engine::WaitForSeconds(2.0);
    Idle();
    ListenComplete(Animator.Get(), this, &Owl::OnComplete);
}

// Animation and voice clip start together, so each return to idle brings a new randomly numbered
// sound.
void Owl::Idle()
{
    Play(Animator.Get(), "idle", false);
    PlayClip(SoundHelper.Get(), "idle_" + std::to_string(engine::Random::Range(1, 4)));
}

void Owl::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    const std::string& name = entry->AnimationName();
    // An animation with any other name starts nothing here. The owl keeps looking right only while
    // the player exists and is not idle and the mice pass CheckCoordinates; if one of these fails,
    // it drops back to idle.
    if (name == "idle" || name == "look to right OUT")
        Idle();
    else if (name == "Mouse" || name == "look to right idle")
    {
        PlayerCharacter* p = PlayerCharacter::Instance();
        const location2::Mice* mice = Mice.Get();
        if (p && p->CurrentStateID() != StateID::PlayerIdle && mice && mice->CheckCoordinates())
            Play(Animator.Get(), "look to right idle", false);
        else
            Idle();
    }
}

} // namespace location2

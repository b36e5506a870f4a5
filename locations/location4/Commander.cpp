/*
 * Keeps the captain moving by letting each finished animation choose the next at random, apart
 * from a few held poses.
 */
#include "locations/location4/Commander.h"

#include "engine/core/Random.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location4/Services.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(Commander, "InteractableObjects.Location4.Commander")
{
    builder.Field("soundHelper", &Commander::soundHelper).DontSave();
    builder.Field("BubbleBig", &Commander::BubbleBig).DontSave();
    builder.Field("Animator", &Commander::Animator).DontSave();
}

void Commander::Start()
{
    InteractableObject::Start();
    OnCompleteOf(Animator.Get(), this, &Commander::OnComplete);
    // Played without looping so that its completion enters the random cycle.
    Play(Animator.Get(), "idle4_breathe", false);
}

void Commander::OnMouseClick()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    // The click opens the bubble directly, without the base class's click handling, and is ignored
    // unless the player is idle.
    if (p && p->CurrentStateID() == StateID::PlayerIdle)
        SetActive(BubbleBig.Get(), true);
}

// "move" is not among the held poses, so he returns to random idling when it ends.
void Commander::Move() { Play(Animator.Get(), "move", false); }

void Commander::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    // The outro's and the talk's poses are held.
    if (name == "yo-ho-ho" || name == "arrive2" || name == "dialogue")
        return;
    RandomIdle();
}

void Commander::RandomIdle()
{
    // The limits are cumulative, giving 20, 20, 25 and 35 percent: a roll of 50 sneezes, while 80
    // breathes without a sound.
    float r = engine::Random::Range(0.0f, 100.0f);
    if (r < 20.0f)
    {
        Play(Animator.Get(), "idle1_looking", false);
        Sound(soundHelper.Get(), "idle1_looking");
    }
    else if (r < 40.0f)
    {
        Play(Animator.Get(), "idle2_yelling", false);
        Sound(soundHelper.Get(), "idle2_yelling");
    }
    else if (r < 65.0f)
    {
        Play(Animator.Get(), "idle3_sneeze3", false);
        Sound(soundHelper.Get(), "idle3_sneeze");
    }
    else
    {
        Play(Animator.Get(), "idle4_breathe", false);
    }
}

} // namespace location4

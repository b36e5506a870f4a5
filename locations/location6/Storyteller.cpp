/*
 * Keeps a drawing animation going with an occasional variant, and opens a dialogue bubble when
 * used. Each animation is played once and OnComplete chooses its successor, so the chain depends
 * on the listener added in Start. A click goes to the base class, and OnUse then adds the teller
 * and shows the bubble.
 */
#include "locations/location6/Storyteller.h"

#include "engine/core/Random.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"
#include "locations/location6/RandomIdle.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Storyteller, "InteractableObjects.Location6.Storyteller")
{
    builder.Field("Animator", &Storyteller::Animator).DontSave();
    builder.Field("soundHelper", &Storyteller::soundHelper).DontSave();
    builder.Field("BubbleBig", &Storyteller::BubbleBig).DontSave();
    builder.Field("RandomlyActivateMin", &Storyteller::RandomlyActivateMin);
    builder.Field("RandomlyActivateMax", &Storyteller::RandomlyActivateMax);
    builder.Private("_t", &Storyteller::_t);
    builder.Private("_RandomlyActivate", &Storyteller::_RandomlyActivate);
    builder.Private("_RandomlyActivateTime", &Storyteller::_RandomlyActivateTime);
}

void Storyteller::Start()
{
    InteractableObject::Start();
    ListenComplete(Animator.Get(), this, &Storyteller::OnComplete);
    PlayWithSound("idle_drawing");
    RandomIdle::Restart(_t, _RandomlyActivate, _RandomlyActivateTime, RandomlyActivateMin, RandomlyActivateMax);
}

void Storyteller::Update()
{
    InteractableObject::Update();
    RandomIdle::Tick(_t, _RandomlyActivate, _RandomlyActivateTime);
}

// The sound takes the animation's name, so the two must be named alike. Since nothing loops,
// replaying the drawing also starts its sound again with every cycle.
void Storyteller::PlayWithSound(const char* animation)
{
    Play(Animator.Get(), 0, animation, false);
    Sound(soundHelper.Get(), animation);
}

void Storyteller::OnMouseClick()
{
    // Set before the base handling runs, so that it already sees the new value.
    Active = true;
    InteractableObject::OnMouseClick();
}

void Storyteller::OnUse()
{
    AddTeller("Palettor");
    SetActive(BubbleBig.Get(), true);
}

void Storyteller::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "idle_drawing")
    {
        // A draw of 0.7 gives "idle_angry"; exactly 0.5 or less gives "idle_palette".
        if (_RandomlyActivate)
            PlayWithSound(engine::Random::Value() > 0.5f ? "idle_angry" : "idle_palette");
        else
            PlayWithSound("idle_drawing");
    }
    else if (name == "idle_angry" || name == "idle_palette")
    {
        // Clears the flag as well; were it left set, the next drawing cycle would end in another
        // variant.
        RandomIdle::Restart(_t, _RandomlyActivate, _RandomlyActivateTime, RandomlyActivateMin, RandomlyActivateMax);
        PlayWithSound("idle_drawing");
    }
}

} // namespace location6

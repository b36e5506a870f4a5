/*
 * Alternates a looping idle with one-off variations at random intervals, and answers use by
 * recording a key and showing a bubble. Update only raises a flag when the delay has run out; the
 * animation callback acts on it when "idle" completes, so a loop is never cut short by the timer.
 * The end of a variation returns to idle and draws the next delay.
 */
#include "locations/location7/Storyteller.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location7/Skeletons.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SaveLoadMenu.h"

namespace InteractableObjects::Location7
{

ENGINE_DEFINE_CLASS(Storyteller, "InteractableObjects.Location7.Storyteller")
{
    builder.Field("Animator", &Storyteller::Animator).DontSave();
    builder.Field("Bubble", &Storyteller::Bubble).DontSave();
    builder.Field("RandomlyActivateMin", &Storyteller::RandomlyActivateMin);
    builder.Field("RandomlyActivateMax", &Storyteller::RandomlyActivateMax);
    builder.Field("_t", &Storyteller::_t);
    builder.Field("_RandomlyActivateTime", &Storyteller::_RandomlyActivateTime);
    builder.Field("_RandomlyActivate", &Storyteller::_RandomlyActivate);
}

void Storyteller::NewDelay()
{
    _t = engine::Time::time();
    _RandomlyActivateTime = engine::Random::Range(RandomlyActivateMin, RandomlyActivateMax);
}

void Storyteller::Start()
{
    InteractableObject::Start();
    skeleton::OnComplete(Animator.Get(), this, &Storyteller::OnComplete);
    skeleton::Play(Animator.Get(), 0, "idle", true);
    NewDelay();
}

void Storyteller::Update()
{
    InteractableObject::Update();
    // The flag stays up until a variation has finished, so the delay is not checked again in
    // between. If the delay is 7 seconds and the loop takes 3, the variation starts at 9.
    if (!_RandomlyActivate && engine::Time::time() - _t > _RandomlyActivateTime)
        _RandomlyActivate = true;
}

void Storyteller::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    const std::string& name = entry->AnimationName();
    if (name == "idle" && _RandomlyActivate)
    {
        Usable = true;
        // Played once, not looped, so that its completion leads back to "idle"; the two variations
        // are about equally likely.
        skeleton::Play(Animator.Get(), 0, engine::Random::Value() > 0.5f ? "idle2" : "idle3", false);
    }
    else if (name == "idle2" || name == "idle3")
    {
        skeleton::Play(Animator.Get(), 0, "idle", true);
        _RandomlyActivate = false;
        // The new delay counts from the end of the variation, not from its start.
        NewDelay();
        Usable = true;
    }
}

void Storyteller::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void Storyteller::OnUse()
{
    // The key is added only if it is not there yet, so hearing the story again leaves the list
    // unchanged. Without a save game the bubble still opens.
    if (SaveLoadMenu* saves = SaveLoadMenu::Instance(); saves && saves->_saveGame)
        if (!saves->_saveGame->TellersForAchieve.Contains("Levitaci"))
            saves->_saveGame->TellersForAchieve.Add("Levitaci");
    if (engine::GameObject* b = Bubble.Get())
        b->SetActive(true);
}

} // namespace InteractableObjects::Location7

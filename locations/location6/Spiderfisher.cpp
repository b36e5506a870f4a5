/*
 * Alternates a looping idle with an occasional variant, and answers a click by adding the teller
 * and showing its bubble. Update raises the flag once the random wait is over, and OnComplete acts
 * on it when an idle cycle ends.
 */
#include "locations/location6/Spiderfisher.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"
#include "locations/location6/RandomIdle.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Spiderfisher, "InteractableObjects.Location6.Spiderfisher")
{
    builder.Field("Animator", &Spiderfisher::Animator).DontSave();
    builder.Field("BubbleBig", &Spiderfisher::BubbleBig).DontSave();
    builder.Field("RandomlyActivateMin", &Spiderfisher::RandomlyActivateMin);
    builder.Field("RandomlyActivateMax", &Spiderfisher::RandomlyActivateMax);
    builder.Private("_t", &Spiderfisher::_t);
    builder.Private("_RandomlyActivate", &Spiderfisher::_RandomlyActivate);
    builder.Private("_RandomlyActivateTime", &Spiderfisher::_RandomlyActivateTime);
}

void Spiderfisher::Start()
{
    InteractableObject::Start();
    ListenComplete(Animator.Get(), this, &Spiderfisher::OnComplete);
    Play(Animator.Get(), 0, "idle", true);
    RandomIdle::Restart(_t, _RandomlyActivate, _RandomlyActivateTime, RandomlyActivateMin, RandomlyActivateMax);
}

void Spiderfisher::Update()
{
    InteractableObject::Update();
    RandomIdle::Tick(_t, _RandomlyActivate, _RandomlyActivateTime);
}

void Spiderfisher::OnMouseClick()
{
    // The base click handling is not called, so the bubble opens right at the tap.
    AddTeller("Fisher");
    SetActive(BubbleBig.Get(), true);
}

void Spiderfisher::OnComplete(engine::TrackEntry* entry)
{
    // A finished "speak" also returns to idle but draws no new wait, so the running one carries
    // on.
    const std::string& name = entry->AnimationName();
    if (name == "idle")
    {
        // With the flag clear nothing is played, and the loop simply goes on.
        if (_RandomlyActivate)
            Play(Animator.Get(), 0, "idle_2", false);
    }
    else if (name == "idle_2")
    {
        Play(Animator.Get(), 0, "idle", true);
        // The wait is counted from the end of the variant, so the variant's own length does not
        // shorten it.
        RandomIdle::Restart(_t, _RandomlyActivate, _RandomlyActivateTime, RandomlyActivateMin, RandomlyActivateMax);
    }
    else if (name == "speak")
        Play(Animator.Get(), 0, "idle", true);
}

} // namespace location6

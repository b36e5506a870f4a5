/*
 * Loops "idle" on track 0, swaps in a one-shot "click" when tapped and returns to idle once that
 * clip completes. Usable acts as the lock: OnMouseClick clears it and OnComplete sets it again, so
 * taps during the twitch are dropped.
 */
#include "locations/location1/Flyfork.h"

#include "core/input/InputController.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/CritterCalls.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Flyfork, "InteractableObjects.Location1.Flyfork")
{
    builder.Field("Animator", &Flyfork::Animator);
    builder.Field("SoundHelper", &Flyfork::SoundHelper);
    builder.Field("CollectionPrefab", &Flyfork::CollectionPrefab).DontSave();
    // Kept in saves, unlike CollectionPrefab, so a reload still knows the first tap was made.
    builder.Private("_collected", &Flyfork::_collected);
}

void Flyfork::Start()
{
    InteractableObjectMini::Start();
    ListenComplete(Animator.Get(), this, &Flyfork::OnComplete);
    skeleton::Play(Animator.Get(), 0, "idle", true);
}

void Flyfork::OnMouseClick()
{
    InputController* input = InputController::Instance();
    if ((input && input->Blocked) || !Usable)
        return;
    Usable = false;
    skeleton::Play(Animator.Get(), 0, "click", false);
    critters::Sound(SoundHelper.Get(), "click");
    critters::CollectOnce(_collected, CollectionPrefab, "Flyfork");
}

void Flyfork::OnComplete(engine::TrackEntry* entry)
{
    // A completion of another clip, such as a pass of the looping idle, must neither restart the
    // idle nor unlock taps.
    if (!entry || entry->AnimationName() != "click")
        return;
    skeleton::Play(Animator.Get(), 0, "idle", true);
    Usable = true;
}

} // namespace location1

/*
 * Hands out a collection entry once and plays the tap animations one after another. OnMouseClick
 * passes its saved state to the shared CollectOnce and TapInTurn helpers, and OnComplete reports
 * finished animations back to TapInTurn, which shares Usable with the tap.
 */
#include "locations/location6/Scopefly.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Listen.h"
#include "locations/location6/TapInTurn.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Scopefly, "InteractableObjects.Location6.Scopefly")
{
    builder.Field("Animator", &Scopefly::Animator).DontSave();
    builder.Field("soundHelper", &Scopefly::soundHelper).DontSave();
    builder.Field("CollectionPrefab", &Scopefly::CollectionPrefab).DontSave();
    builder.Field("Animations", &Scopefly::Animations);
    builder.Field("IdleAnimation", &Scopefly::IdleAnimation);
    // Saved, so a restored creature remembers that its entry was already given.
    builder.Private("_collected", &Scopefly::_collected);
    // The position in the list is saved too, so the turn carries on after a restore.
    builder.Private("_currAnim", &Scopefly::_currAnim);
    builder.Private("_t", &Scopefly::_t);
}

void Scopefly::Start()
{
    InteractableObjectMini::Start();
    // A checkpoint taken mid-reaction saved it unusable; the reaction does not come back.
    Usable = true;
    ListenComplete(Animator.Get(), this, &Scopefly::OnComplete);
    Play(Animator.Get(), 0, "idle", true);
}

void Scopefly::OnMouseClick()
{
    if (Blocked())
        return;
    // Comes before TapInTurn and without a test of Usable here, so collecting does not depend on
    // whether a reaction can start.
    CollectOnce(_collected, CollectionPrefab, "Zukoplayer");
    TapInTurn::Tap(*this, Animator.Get(), Usable, Animations, _currAnim, _t);
}

void Scopefly::OnComplete(engine::TrackEntry* entry) { TapInTurn::Complete(entry->AnimationName(), Animator.Get(), Usable); }

} // namespace location6

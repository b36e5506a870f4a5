/*
 * Lets an object be collected once and then answer taps with animations from a list. OnMouseClick
 * does the collecting itself and leaves the choice and start of the reaction to TapInTurn, handing
 * it the list, the position in it and Usable. OnComplete passes finished animation names back to
 * the same helper with the same flag.
 */
#include "locations/location6/Collection.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Listen.h"
#include "locations/location6/TapInTurn.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Collection, "InteractableObjects.Location6.Collection")
{
    builder.Field("Animator", &Collection::Animator).DontSave();
    builder.Field("soundHelper", &Collection::soundHelper).DontSave();
    builder.Field("CollectionPrefab", &Collection::CollectionPrefab).DontSave();
    builder.Field("Animations", &Collection::Animations);
    builder.Field("IdleAnimation", &Collection::IdleAnimation);
    builder.Private("_collected", &Collection::_collected);
    builder.Private("_currAnim", &Collection::_currAnim);
    builder.Private("_t", &Collection::_t);
}

void Collection::Start()
{
    InteractableObjectMini::Start();
    // A checkpoint taken mid-reaction saved it unusable; the reaction does not come back.
    Usable = true;
    ListenComplete(Animator.Get(), this, &Collection::OnComplete);
    Play(Animator.Get(), 0, "idle", true);
}

void Collection::OnMouseClick()
{
    if (Blocked())
        return;
    // Collecting does not depend on Usable, so it also works during a reaction. _collected is
    // saved with the object, which keeps the find from being repeated after a load.
    CollectOnce(_collected, CollectionPrefab, "Zukoplayer");
    TapInTurn::Tap(*this, Animator.Get(), Usable, Animations, _currAnim, _t);
}

void Collection::OnComplete(engine::TrackEntry* entry) { TapInTurn::Complete(entry->AnimationName(), Animator.Get(), Usable); }

} // namespace location6

/*
 * Connects a tappable prop to the TapInTurn helper, which handles both the tap and the end of an
 * animation. Start loops "idle" and subscribes OnComplete; the two helper calls share Usable,
 * while the list position and _t are passed in from this object's fields.
 */
#include "locations/location6/Flier.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Listen.h"
#include "locations/location6/TapInTurn.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Flier, "InteractableObjects.Location6.Flier")
{
    builder.Field("Animator", &Flier::Animator).DontSave();
    builder.Field("soundHelper", &Flier::soundHelper).DontSave();
    builder.Field("Animations", &Flier::Animations);
    builder.Private("_currAnim", &Flier::_currAnim);
    builder.Private("_t", &Flier::_t);
    builder.Field("IdleAnimation", &Flier::IdleAnimation);
}

void Flier::Start()
{
    InteractableObjectMini::Start();
    // A checkpoint taken mid-reaction saved it unusable; the reaction does not come back.
    Usable = true;
    ListenComplete(Animator.Get(), this, &Flier::OnComplete);
    Play(Animator.Get(), 0, "idle", true);
}

void Flier::OnMouseClick()
{
    // A tap during a block is dropped before the helper runs, so _currAnim stays as it is.
    if (!Blocked())
        TapInTurn::Tap(*this, Animator.Get(), Usable, Animations, _currAnim, _t);
}

void Flier::OnComplete(engine::TrackEntry* entry) { TapInTurn::Complete(entry->AnimationName(), Animator.Get(), Usable); }

} // namespace location6

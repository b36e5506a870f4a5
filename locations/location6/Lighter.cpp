/*
 * Loops "idle" and reacts to a tap with "force", handing both the tap and the animation's end to
 * TapProp. The two handlers pass the same Usable flag, which links the start of a reaction to its
 * end.
 */
#include "locations/location6/Lighter.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Listen.h"
#include "locations/location6/TapProp.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Lighter, "InteractableObjects.Location6.Lighter")
{
    builder.Field("Animator", &Lighter::Animator).DontSave();
    builder.Field("soundHelper", &Lighter::soundHelper).DontSave();
}

void Lighter::Start()
{
    InteractableObjectMini::Start();
    // A checkpoint taken mid-reaction saved it unusable; the reaction does not come back.
    Usable = true;
    // Start sets Usable after the base class has run, so the base cannot leave it false.
    ListenComplete(Animator.Get(), this, &Lighter::OnComplete);
    Play(Animator.Get(), 0, "idle", true);
}

void Lighter::OnMouseClick()
{
    TapProp::Tap(Animator.Get(), soundHelper.Get(), Usable, "force", "force");
}

// The name given here has to match the one OnMouseClick passes, or the end of the reaction would
// not be recognised.
void Lighter::OnComplete(engine::TrackEntry* entry) { TapProp::Complete(entry->AnimationName(), "force", Animator.Get(), Usable); }

} // namespace location6

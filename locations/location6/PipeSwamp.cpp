/*
 * Answers a tap with a "click" animation and a "pipe_click" sound through the shared TapProp
 * helper. OnMouseClick starts the reaction and OnComplete passes on each finished animation; both
 * hand over Usable and the name "click", which has to stay the same in the two calls.
 */
#include "locations/location6/PipeSwamp.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Listen.h"
#include "locations/location6/TapProp.h"

namespace location6
{

ENGINE_DEFINE_CLASS(PipeSwamp, "InteractableObjects.Location6.PipeSwamp")
{
    builder.Field("Animator", &PipeSwamp::Animator).DontSave();
    builder.Field("soundHelper", &PipeSwamp::soundHelper).DontSave();
}

void PipeSwamp::Start()
{
    // The base start-up comes first, so whatever it does to Usable is overridden below.
    InteractableObjectMini::Start();
    // A checkpoint taken mid-reaction saved it unusable; the reaction does not come back.
    Usable = true;
    ListenComplete(Animator.Get(), this, &PipeSwamp::OnComplete);
    Play(Animator.Get(), 0, "idle", true);
}

void PipeSwamp::OnMouseClick()
{
    if (!Blocked())
        TapProp::Tap(Animator.Get(), soundHelper.Get(), Usable, "click", "pipe_click");
}

void PipeSwamp::OnComplete(engine::TrackEntry* entry) { TapProp::Complete(entry->AnimationName(), "click", Animator.Get(), Usable); }

} // namespace location6

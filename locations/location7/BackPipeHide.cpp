/*
 * Sets seven attachment slots of a skeleton once at start, and leaves everything as it is when the
 * animator or its skeleton is missing.
 */
#include "locations/location7/BackPipeHide.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace InteractableObjects::Location7
{

ENGINE_DEFINE_CLASS(BackPipeHide, "InteractableObjects.Location7.BackPipeHide")
{
    builder.Field("Animator", &BackPipeHide::Animator).DontSave();
}

void BackPipeHide::Start()
{
    engine::SkeletonAnimation* a = Animator.Get();
    engine::Skeleton* s = a ? a->GetSkeleton() : nullptr;
    if (!s)
        return;
    for (const char* slot : {"arrow2", "arrow", "arrow3", "arrow4"})
        s->SetAttachment(slot, "");
    s->SetAttachment("bolt", "bolt");
    // Slot and attachment names differ here: bolt2 shows truba and bolt4 shows truba2.
    s->SetAttachment("bolt2", "truba");
    s->SetAttachment("bolt4", "truba2");
}

} // namespace InteractableObjects::Location7

/*
 * Follows each finished one-off curtain animation with its matching loop. Start hooks up the
 * handler, and everything after that runs from completions.
 */
#include "locations/location7/TopCurtains.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "locations/location7/Skeletons.h"

namespace InteractableObjects::Location7::MoleMinigame
{

ENGINE_DEFINE_CLASS(TopCurtains, "InteractableObjects.Location7.MoleMinigame.TopCurtains")
{
    builder.Field("Animator", &TopCurtains::Animator).DontSave();
}

void TopCurtains::Start() { skeleton::OnComplete(Animator.Get(), this, &TopCurtains::OnComplete); }

void TopCurtains::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    // The loops have names of their own, so their completions match neither case and do not start
    // them afresh.
    if (entry->AnimationName() == "close")
        skeleton::Play(Animator.Get(), 0, "close idle", true);
    else if (entry->AnimationName() == "open")
        skeleton::Play(Animator.Get(), 0, "open idle", true);
}

} // namespace InteractableObjects::Location7::MoleMinigame

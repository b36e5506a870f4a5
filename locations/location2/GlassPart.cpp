/*
 * Keeps a shard on the floor animated and adds a sound to its pick-up. Start plays the first idle
 * and registers OnComplete, which picks the next idle whenever one ends, so the chain keeps itself
 * going without an Update.
 */
#include "locations/location2/GlassPart.h"

#include "engine/core/Random.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Players.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(GlassPart, "InteractableObjects.Location2.GlassPart")
{
    builder.Field("Animator", &GlassPart::Animator).DontSave();
    builder.Field("SoundHelper", &GlassPart::SoundHelper).DontSave();
}

void GlassPart::Start()
{
    InventoryOnFloorObject::Start();
    Play(Animator.Get(), "idle_1", false);
    ListenComplete(Animator.Get(), this, &GlassPart::OnComplete);
}

void GlassPart::OnComplete(engine::TrackEntry*)
{
    // One idle in five, on average, glints.
    if (engine::Random::Value() < 0.8f)
        Play(Animator.Get(), "idle_1", false);
    else
    {
        Play(Animator.Get(), "idle_2", false);
        PlayClip(SoundHelper.Get(), "shine_idle");
    }
}

void GlassPart::OnMouseClick() { InventoryOnFloorObject::OnMouseClick(); }

void GlassPart::OnUse()
{
    // The sound depends on who picks the shard up, and it starts before the base handles the
    // pick-up.
    PlayClip(SoundHelper.Get(), PlayerIsCube() ? "take_shred_cube" : "take_shred_girl");
    InventoryOnFloorObject::OnUse();
}

} // namespace location2

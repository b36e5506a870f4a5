/*
 * Copies the alpha of one skeleton slot into a sprite's material on each update. Start prepares
 * what Update relies on: the slot index, a shifted animation time and a private copy of the
 * material. If the skeleton, the slot or the copy is missing, Update does nothing.
 */
#include "locations/location2/LightHelper.h"

#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(LightHelper, "InteractableObjects.Location2.LightHelper")
{
    builder.Field("Animator", &LightHelper::Animator).DontSave();
    builder.Field("Material", &LightHelper::Material).DontSave();
    builder.Field("SpriteRenderer", &LightHelper::SpriteRenderer).DontSave();
    builder.Field("I", &LightHelper::I);
}

void LightHelper::Start()
{
    engine::SkeletonAnimation* s = Animator.Get();
    if (const engine::SkeletonData* d = s ? s->GetSkeletonData() : nullptr)
        _slot = d->FindSlotIndex(kSlot);
    // Shifts the running animation by 2 s per step of I, so I = 3 starts 6 s further on than I =
    // 0.
    if (engine::TrackEntry* e = s && s->GetAnimationState() ? s->GetAnimationState()->GetCurrent(0) : nullptr)
        e->SetTrackTime(e->TrackTime() + 2.0f * static_cast<float>(I));
    // Without its own copy, lamps sharing Material would overwrite each other's _AlphaMultiplier.
    if (Material)
        _copy = engine::Material::Instantiate(*Material);
    if (engine::SpriteRenderer* r = SpriteRenderer.Get(); r && _copy)
        r->SetSharedMaterial(_copy);
}

void LightHelper::Update()
{
    engine::SkeletonAnimation* s = Animator.Get();
    engine::Skeleton* k = s ? s->GetSkeleton() : nullptr;
    // _slot serves as a "slot exists" check; it stays -1 if Start found no skeleton data. The slot
    // itself is looked up by name below.
    if (!k || !_copy || _slot < 0)
        return;
    if (engine::Slot* slot = k->FindSlot(kSlot))
        _copy->SetFloat("_AlphaMultiplier", slot->color.a);
}

} // namespace location2

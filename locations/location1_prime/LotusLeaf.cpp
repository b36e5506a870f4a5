/*
 * Takes an eaten leaf out of the scene, frees the colliders tied to it and passes its number and
 * eating clip to the frog.
 */
#include "locations/location1_prime/LotusLeaf.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_prime/Frog.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(LotusLeaf, "Location1_.LotusLeaf")
{
    builder.Field("CollidersToEnable", &LotusLeaf::CollidersToEnable).DontSave();
    builder.Field("Frog", &LotusLeaf::Frog).DontSave();
    builder.Field("Interacted", &LotusLeaf::Interacted);
    builder.Field("index", &LotusLeaf::index);
    builder.Field("AnimationName", &LotusLeaf::AnimationName);
}

void LotusLeaf::OnInteract()
{
    Interacted = true;
    GetGameObject()->SetActive(false);
    for (const auto& c : CollidersToEnable)
        if (engine::Collider2D* collider = c.Get())
            collider->SetEnabled(true);
    // The index runs from 1 to 5, as the flower expects. The clip name must begin with "04 -
    // eating_leaf_", or the frog's OnComplete will not recognise its end.
    if (Location1_::Frog* f = Frog.Get())
        f->LeafTaken(index, AnimationName);
}

} // namespace Location1_

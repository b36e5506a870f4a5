/*
 * Picks the flower's idle clip and petal visibility from two saved facts, the leaves left and
 * whether the seeds are gone. Load rebuilds that look when the frog starts, while LeafTaken
 * updates the saved state at once and leaves the visible change to the delayed LeafGone.
 * OnComplete then moves each finished one-off clip on to its idle.
 */
#include "locations/location1_prime/Flower.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/LotusLeaf.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Flower, "Location1_.Flower")
{
    builder.Field("Animator", &Flower::Animator).DontSave();
    builder.Field("SeedsCollider", &Flower::SeedsCollider).DontSave();
    builder.Field("Leafs", &Flower::Leafs).DontSave();
    builder.Private("_leafsTaken", &Flower::_leafsTaken);
    builder.Private("_leafsCount", &Flower::_leafsCount);
    builder.Field("SeedsTaken", &Flower::SeedsTaken);
}

const char* Flower::PetalFor(int index)
{
    // The slot names do not follow the leaf order: leaf 1 takes petal3 and leaf 3 takes petal2.
    constexpr const char* kPetals[5] = {"petal3", "petal1", "petal2", "petal4", "petal5"};
    return index >= 1 && index <= 5 ? kPetals[index - 1] : "";
}

void Flower::Start() { spine::OnComplete(Animator.Get(), this, &Flower::OnComplete); }

void Flower::HidePetal(int index)
{
    const char* petal = PetalFor(index);
    // The empty name for an unknown leaf fails the last test, so no slot is touched. A hidden
    // petal stays in the skeleton with zero alpha.
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetSkeleton() && *petal)
        a->GetSkeleton()->SetSlotColor(petal, engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
}

void Flower::EnableSeeds()
{
    if (engine::Collider2D* c = SeedsCollider.Get())
        c->SetEnabled(true);
}

void Flower::Load(bool opened)
{
    if (!opened)
    {
        spine::Set(Animator.Get(), 0, "01 - flower_closed", true);
        return;
    }
    // SeedsTaken is tested before the leaf count, so the seeds collider is not enabled again here
    // after the seeds are gone.
    if (SeedsTaken)
        spine::Set(Animator.Get(), 0, "10 - flower_open_idle_no_seeds", true);
    else if (_leafsCount <= 0)
    {
        spine::Set(Animator.Get(), 0, "09 - flower_open_idle_no_leafs", true);
        EnableSeeds();
    }
    else
        spine::Set(Animator.Get(), 0, "03 - flower_open_idle_all", true);
    // The flags may not be there yet, since LeafTaken creates them with the first leaf.
    for (size_t i = 0; i < _leafsTaken.Length() && i < 5; ++i)
    {
        if (!_leafsTaken[i])
            continue;
        if (LotusLeaf* leaf = i < Leafs.Length() ? Leafs[i].Get() : nullptr)
        {
            // Repeats what the leaf's own OnInteract did when it was eaten, without telling the
            // frog again.
            for (const auto& c : leaf->CollidersToEnable)
                if (engine::Collider2D* collider = c.Get())
                    collider->SetEnabled(true);
            leaf->GetGameObject()->SetActive(false);
        }
        HidePetal(static_cast<int>(i) + 1);
    }
}

void Flower::LeafTaken(int index)
{
    if (_leafsTaken.Length() != 5)
        _leafsTaken = engine::Array<bool>::New(5);
    if (index >= 1 && index <= 5)
        _leafsTaken[static_cast<size_t>(index - 1)] = true;
    // Drops before the wait, so the frog reads the new count when its eating clip ends.
    --_leafsCount;
    StartRoutine(LeafGone(index));
}

engine::Routine Flower::LeafGone(int index)
{
    // The count is read after this wait, so a second leaf taken meanwhile is already included.
    co_await engine::WaitForSeconds{0.29};
    if (_leafsCount <= 0)
        spine::Set(Animator.Get(), 2, "08 - flower_open_no_leafs", false);
    else
        spine::Set(Animator.Get(), 2, "11 - little leafs after big", false);
    HidePetal(index);
    if (_leafsCount <= 0)
        EnableSeeds();
}

void Flower::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "02 - flower_opening")
        spine::Set(Animator.Get(), 0, "03 - flower_open_idle_all", true);
    else if (name == "08 - flower_open_no_leafs")
        spine::Set(Animator.Get(), 2, "09 - flower_open_idle_no_leafs", false);
    else if (name == "12 - flower_open_no_seeds_glow_off")
        spine::Set(Animator.Get(), 0, "10 - flower_open_idle_no_seeds", true);
}

} // namespace Location1_

/*
 * Ties three floor items to three saved flags. Start hides each item whose flag is set and hooks
 * the destroy callback of the others, which sets the flag. Loaded flags must be in place before
 * Start runs.
 */
#include "locations/location1/SaveHelper1_2.h"

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace location1
{

ENGINE_DEFINE_CLASS(SaveHelper1_2, "InteractableObjects.Location1.SaveHelper1_2")
{
    builder.Field("Pipe", &SaveHelper1_2::Pipe).DontSave();
    builder.Field("Tube", &SaveHelper1_2::Tube).DontSave();
    builder.Field("Bolt", &SaveHelper1_2::Bolt).DontSave();
    builder.Field("TubeTaken", &SaveHelper1_2::TubeTaken);
    builder.Field("PipeTaken", &SaveHelper1_2::PipeTaken);
    builder.Field("BoltTaken", &SaveHelper1_2::BoltTaken);
}

void SaveHelper1_2::Start()
{
    // The callback holds a handle instead of a raw pointer, so it does nothing if this helper is
    // gone before the item.
    engine::Handle<SaveHelper1_2> self(this);
    const std::pair<InventoryOnFloorObject*, bool SaveHelper1_2::*> items[] = {
        {Tube.Get(), &SaveHelper1_2::TubeTaken},
        {Pipe.Get(), &SaveHelper1_2::PipeTaken},
        {Bolt.Get(), &SaveHelper1_2::BoltTaken},
    };
    for (const auto& [item, taken] : items)
    {
        // A missing item is skipped and its flag keeps its value.
        if (!item)
            continue;
        if (this->*taken)
        {
            item->GetGameObject()->SetActive(false);
            continue;
        }
        // Captures which flag to set, by value, because the items array ends with Start.
        item->OnDestroyCallback.Add([self, flag = taken] {
            if (SaveHelper1_2* h = self.Get())
                h->*flag = true;
        });
    }
}

} // namespace location1

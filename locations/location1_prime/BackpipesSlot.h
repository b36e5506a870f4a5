#pragma once
// One of the bagpipes' four slots: takes "Bolt", "Tuba" or "Truba" from the inventory and gives it
// back, after the player has gone behind the bagpipes, and tells the snail whether it is right.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/collections/StringToGameObjectDictionary.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

namespace Location1_
{

class Backpipes;
class LayerChanger;
class Snail;

class BackpipesSlot : public InteractableObject
{
    ENGINE_CLASS(BackpipesSlot, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    bool OnDropObject(InventoryObjectRef item) override;
    void OnDropReached(InventoryObjectRef item) override;
    bool HoldsItem() const { return InsertedObject && !InsertedObject->Key.empty(); }

    int Index = 0;
    std::string CorrectKey;
    engine::Handle<::Location1_::Snail> Snail;
    engine::Handle<::Location1_::Backpipes> Backpipes;
    engine::Handle<::Location1_::LayerChanger> LayerChanger;
    engine::StringToGameObjectDictionary KeyToRepresentationDictionary;
    InventoryObjectRef InsertedObject;

private:
    // Goes on with `step` once the player stands behind the bagpipes.
    void Behind(void (BackpipesSlot::*step)());
    void ProcessDrop();
    void ProcessUse();
    void AtBodyEvent();
    void ShowRepresentation(const std::string& key, bool shown);
    engine::Routine winDelay();

    bool _put = false;
};

} // namespace Location1_

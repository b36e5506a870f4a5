#pragma once
// The lift handle on the cow, reached only from place 7 of the climb beside it; taking it gives
// the handle item at the body's hand-over event.

#include "core/interaction/InteractableObject.h"
#include "core/inventory/ItemSpriteKeeper.h"
#include "engine/object/HandleType.h"

class AnMovementMainObject;
class SoundHelperObject;

namespace InteractableObjects::Location5
{

class Cow;

class Handle : public InteractableObject
{
    ENGINE_CLASS(Handle, InteractableObject)

public:
    void Awake() override;
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<Location5::Cow> Cow;
    engine::Handle<AnMovementMainObject> ConnectedToObject;
    InventoryObjectRef ObjectToAdd;

private:
    ItemSpriteKeeper _sprites;
};

} // namespace InteractableObjects::Location5

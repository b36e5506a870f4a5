#pragma once
// The mask workbench: a mask item (or the dragon face) dropped on it opens the assembly panel; the
// panel's result comes back as a new mask item, shown briefly on the player as it is picked up.

#include <memory>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SaveHelper63;
namespace engine
{
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace location6
{

namespace MaskWorkbenchUI
{
class MaskWorkbenchMinigame;
}

class MaskWorkbench : public InteractableObject
{
    ENGINE_CLASS(MaskWorkbench, InteractableObject)

public:
    void Start() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;
    // The panel's new mask item.
    void OnMinigameClosed(InventoryObjectRef obj);

    // The four mask item keys.
    static bool IsMaskKey(const std::string& key);

    engine::Handle<engine::GameObject> MaskMinigame;
    engine::Handle<MaskWorkbenchUI::MaskWorkbenchMinigame> MaskMinigameCS;
    InventoryObjectRef InventoryObject;
    engine::Handle<::SaveHelper63> SaveHelper;
    engine::Handle<engine::SpriteRenderer> Eyes;
    engine::Handle<engine::SpriteRenderer> Nose;
    engine::Handle<engine::SpriteRenderer> Mask;
    engine::Array<std::shared_ptr<engine::Sprite>> EyeSprites;
    engine::Array<std::shared_ptr<engine::Sprite>> NoseSprites;

private:
    void OpenPanel();
    void ShowDesk(bool on);
    engine::Routine PickUp(bool cube);
    InventoryObjectRef FirstMaskItem() const;

    bool _dragonFace = false;
};

} // namespace location6

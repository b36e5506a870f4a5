#pragma once
// The inventory panel of the HUD: opening and closing with its sounds, skins and animator states,
// the automatic close after a pause in use or a camera move, one slot per added item, and the
// bounce of the inventory button.

#include <functional>
#include <string>

#include "core/inventory/InventoryObject.h"
#include "engine/collections/StringToSpriteDictionary.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Animator;
class SkeletonGraphic;
class Sprite;
} // namespace engine
class SoundHelperObject;

class InventoryUIManager : public engine::Behaviour
{
    ENGINE_CLASS(InventoryUIManager, engine::Behaviour)

public:
    // The HUD's panel when a HUD registered one, else the cached manager, else the first active
    // manager of the open scenes.
    static InventoryUIManager* Instance();
    // The HUD (above the core) registers its panel and how the first item shows the button.
    struct HudLink
    {
        engine::Handle<InventoryUIManager> Panel;
        std::function<void()> InventoryButtonShown;
    };
    static HudLink& Hud();

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void OnInventoryButton();
    void SetUIInventoryActive();
    void SetUIInventoryInactive();
    void AddToUI(InventoryObjectRef obj, bool ignoreinv = false);
    void RegUse();
    // The game time of the last use; location objects may refresh it to keep the panel open.
    float LastActionTime() const { return _timeSinceLastAction; }
    void SetLastActionTime(float t) { _timeSinceLastAction = t; }
    // The slot picture of an item without its own sprite; null when the panel has none.
    std::shared_ptr<engine::Sprite> SpriteForKey(const std::string& key) const;
    bool Bouncing() const { return _bouncing; }

    bool UIInventoryActive = false;
    float TimeTillCloseWithoutAction = 5.0f;
    engine::Handle<engine::Transform> GridLayoutTransform;
    std::string UIRepresentationPrefab;
    engine::Handle<engine::Transform> InventoryButton;
    engine::Handle<engine::Animator> InventoryAnimator;
    engine::Handle<engine::SkeletonGraphic> SkeletonGraphic;
    // Item key to slot picture, for items without their own sprite.
    engine::StringToSpriteDictionary InventoryKeysToSprites;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool DisableAutoClose = false;

private:
    void Play(const std::string& sound);
    void PlayState(const std::string& state);
    // Sets the skin and puts the slots back to the setup pose; false without a skeleton.
    bool SetSkin(const std::string& skin);
    engine::Routine Bounce();

    float _timeSinceLastAction = 0.0f;
    engine::Vector3 _lastCamPos;
    engine::Handle<engine::Transform> _cameraTrans;
    bool _bouncing = false;
};

#pragma once
// The glass jar the cube carries to catch fireflies; it shows how many it holds.

#include <memory>

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class Sprite;
}

namespace location2
{

class LighterCounter;
class SaveHelp21;

class GlassJar : public InventoryOnFloorObject
{
    ENGINE_CLASS(GlassJar, InventoryOnFloorObject)

public:
    void OnUse() override;
    void Start() override;
    void OnMouseClick() override;
    void OnInHands() override;
    void PutOnFloor(HandObjectPlaceLightup* place) override;

    int LightersCount() const { return _lightersK; }
    // Stores the count, shows it above the player, keeps it for saves and shows the jar with that
    // many fireflies.
    void SetLightersCount(int count);
    // Puts the jar back into the cube's hands after a load.
    void CheckoutSave();

    engine::Array<std::shared_ptr<engine::Sprite>> CollectedSprite;
    engine::Handle<SaveHelp21> Savehelper;
    engine::Handle<location2::LighterCounter> LighterCounter;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void HoldInHands();
    void ShowCount(int count);

    int _lightersK = 0;
    bool _reportedMissingSprite = false;
};

} // namespace location2

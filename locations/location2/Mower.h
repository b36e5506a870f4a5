#pragma once
// The lawn mower: it coughs without fuel; fuelled and started it drives off and leaves an item.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location2
{

class Mower : public InteractableObject
{
    ENGINE_CLASS(Mower, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;

    bool Gone() const { return _gone; }
    bool HasGas() const { return _hasGas; }

    std::string KeyToCheckFor;
    engine::Handle<engine::SkeletonAnimation> Animator;
    InventoryObjectRef ObjectToAdd;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine Cough();
    engine::Routine StartUp();

    bool _gone = false;
    bool _hasGas = false;
};

} // namespace location2

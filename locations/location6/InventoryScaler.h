#pragma once
// Keeps an overlay the size of the slot it lies on.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class RectTransform;
}

namespace location6
{

class InventoryScaler : public engine::Behaviour
{
    ENGINE_CLASS(InventoryScaler, engine::Behaviour)

public:
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::RectTransform> _transform;
    engine::Handle<engine::RectTransform> _parentTransform;
};

} // namespace location6

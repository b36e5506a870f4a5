#pragma once
// A menu background whose texture scrolls endlessly: its renderer draws a run-time copy of
// MaterialToSet whose "_MainTex" offset moves at Speed texture units per second.

#include "engine/math/Vector2.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

#include <memory>

namespace engine
{
class Material;
class SpriteRenderer;
} // namespace engine

class Backgroundrotation : public engine::Behaviour
{
    ENGINE_CLASS(Backgroundrotation, engine::Behaviour)

public:
    engine::Handle<engine::SpriteRenderer> Image;
    engine::Vector2 Speed;
    std::shared_ptr<engine::Material> MaterialToSet;

    void Start() override;
    void Update() override;

    const std::shared_ptr<engine::Material>& OwnMaterial() const { return _material; }

private:
    std::shared_ptr<engine::Material> _material;
    engine::Vector2 _currOffset;
    float _t = 0.0f;
    float _s = 1.0f;
};

#pragma once
// A menu picture that scrolls endlessly and pulses: its UV rectangle (and the material's "_Offset")
// moves at Speed, and its opacity sweeps between AlphaIn and 1 and back, TimeOff seconds each way.

#include "engine/math/Vector2.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

#include <memory>

namespace engine
{
class Material;
class RawImage;
class RectTransform;
} // namespace engine

class RawImageRotate : public engine::Behaviour
{
    ENGINE_CLASS(RawImageRotate, engine::Behaviour)

public:
    float TimeOff = 1.0f;
    float AlphaIn = 0.8f;
    engine::Handle<engine::RawImage> Image;
    engine::Vector2 Speed;
    engine::Handle<engine::RectTransform> RectTransformMain;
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

#pragma once
// A flickering light drawn from a sprite: its alpha follows a looping curve. The object switches
// itself off at start; scenes keep it as decoration data.

#include <memory>

#include "engine/curves/AnimationCurve.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Material;
class SpriteRenderer;
} // namespace engine

class WindowLIghtFakeFromSprites : public engine::Behaviour
{
    ENGINE_CLASS(WindowLIghtFakeFromSprites, engine::Behaviour)

public:
    engine::Handle<engine::SpriteRenderer> Renderer;
    std::shared_ptr<engine::Material> BaseMaterial;
    float ChangeSpeed = 0.0f;
    engine::AnimationCurve ChangeCurve;
    float StartT = 0.0f;

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::Material> _material;
};

#pragma once
// An animated distortion on the cube head: a private copy of a material whose normal map
// ("_BumpMap") steps through a list of textures at a frame rate. Frames are dropped, not queued,
// when the game runs slower than that rate. Without textures it shows nothing and does nothing.
// Scene data: "SpriteRenderer", "MaterialToSet" (material name), "Textures" (texture names),
// "TargetFPS".

#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class SpriteRenderer;
class Material;
class Texture;
} // namespace engine

class CubeheadDistortHelp : public engine::Behaviour
{
    ENGINE_CLASS(CubeheadDistortHelp, engine::Behaviour)

public:
    void Start() override;
    void Update() override;

    engine::Handle<engine::SpriteRenderer> SpriteRenderer;
    std::shared_ptr<engine::Material> MaterialToSet;
    engine::Array<std::shared_ptr<engine::Texture>> Textures;
    float TargetFPS = 24.0f;

    int Frame() const { return _frame; }
    const std::shared_ptr<engine::Material>& OwnMaterial() const { return _material; }

private:
    std::shared_ptr<engine::Material> _material;
    float _rate = 0.0f;
    float _t = 0.0f;
    int _frame = 0;
};

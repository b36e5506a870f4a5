#pragma once
// The usual shape of an image effect: a designer-set shader and a material made from it on first
// use, never saved with the scene. Before its first frame the effect switches itself off when the
// shader is missing or the platform cannot run it; disabling it drops the material.
// Scene data field: "shader" (name).

#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine
{

class ImageEffectBase : public Behaviour, public ImageEffect
{
    ENGINE_CLASS(ImageEffectBase, Behaviour)

public:
    std::shared_ptr<Shader> shader;

    // The effect's material, made from `shader` on first use (and again after a disable).
    std::shared_ptr<Material> material();

    void Start() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> _material;
};

} // namespace engine

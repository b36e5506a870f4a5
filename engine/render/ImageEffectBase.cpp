/*
 * Creates an effect's material from its shader on demand, and turns the effect off at Start when
 * the shader is missing or unsupported.
 */
#include "engine/render/ImageEffectBase.h"

#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine
{

ENGINE_DEFINE_CLASS(ImageEffectBase, "Engine.ImageEffectBase")
{
    builder.Field("shader", &ImageEffectBase::shader).DontSave();
}

// Assigning another `shader` does not change a material already made; OnDisable drops it, and the
// next call builds from the current shader.
std::shared_ptr<Material> ImageEffectBase::material()
{
    if (!_material)
        _material = Material::Create(shader, Str(shader ? shader->Name() : std::string("no shader"), " (effect)"));
    return _material;
}

void ImageEffectBase::Start()
{
    if (!shader || !shader->isSupported())
    {
        Log::Warning(Str("image effect on '", Name(), "': ", shader ? "its shader is not supported" : "no shader",
                         "; the effect is off"));
        SetEnabled(false);
    }
}

void ImageEffectBase::OnDisable() { _material.reset(); }

} // namespace engine

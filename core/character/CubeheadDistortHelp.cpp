/*
 * Advances a texture index from accumulated frame time and writes the chosen texture into a
 * material instance. Start must run before Update has any effect: until it derives the step length
 * from TargetFPS, the step is zero and Update returns at once. The step is computed once, so later
 * changes to TargetFPS do nothing.
 */
#include "core/character/CubeheadDistortHelp.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

ENGINE_DEFINE_CLASS(CubeheadDistortHelp, "CubeheadDistortHelp")
{
    builder.Field("SpriteRenderer", &CubeheadDistortHelp::SpriteRenderer);
    builder.Field("MaterialToSet", &CubeheadDistortHelp::MaterialToSet);
    builder.Field("Textures", &CubeheadDistortHelp::Textures);
    builder.Field("TargetFPS", &CubeheadDistortHelp::TargetFPS);
}

void CubeheadDistortHelp::Start()
{
    if (MaterialToSet)
    {
        // A run-time copy: never written back into the scene's material.
        _material = engine::Material::Instantiate(*MaterialToSet);
        if (engine::SpriteRenderer* renderer = SpriteRenderer.Get())
            renderer->SetMaterial(_material);
    }
    _rate = TargetFPS > 0 ? 1.0f / TargetFPS : 0.0f;
    if (TargetFPS <= 0)
        engine::Log::Error(engine::Str(GetGameObject()->Path(), ": distortion frame rate ", TargetFPS,
                                       " is not positive; the frames stand still"));
}

void CubeheadDistortHelp::Update()
{
    size_t count = Textures.Length();
    // No frames to show, or no rate to show them at: nothing to advance.
    if (count == 0 || _rate <= 0)
        return;
    _t += engine::Time::deltaTime();
    if (_t <= _rate)
        return;
    // At 24 frames per second a step is about 0.0417 s. With _t at 0.1, n is 2: the index moves on
    // by two and about 0.0167 s stays in _t for the next call.
    int n = static_cast<int>(_t / _rate);
    _frame = static_cast<int>((static_cast<size_t>(_frame) + static_cast<size_t>(n)) % count);
    _t -= static_cast<float>(n) * _rate;
    if (_material)
        _material->SetTexture("_BumpMap", Textures[static_cast<size_t>(_frame)]);
}

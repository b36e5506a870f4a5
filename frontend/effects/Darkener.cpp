/*
 * Drives one shared amount, _currT, up or down over several frames and writes the matching grey to
 * each listed sprite, image and mesh material. MakeDarker and MakeLighter only swap routines; the
 * routines move the amount and call Apply after each step. Start and OnDestroy touch the mesh
 * materials alone.
 */
#include "frontend/effects/Darkener.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Image.h"

ENGINE_DEFINE_CLASS(Darkener, "Darkener")
{
    builder.Field("DarkValue", &Darkener::DarkValue);
    builder.Field("Speed", &Darkener::Speed);
    builder.Field("Sprites", &Darkener::Sprites);
    builder.Field("Meshes", &Darkener::Meshes);
    builder.Field("Images", &Darkener::Images);
    builder.Private("_currT", &Darkener::_currT);
    builder.Method("MakeDarker", &Darkener::MakeDarker);
    builder.Method("MakeLighter", &Darkener::MakeLighter);
}

namespace
{
// Handles whose renderer is gone and empty material slots are skipped. A material shared by two
// listed meshes is set twice to the same colour.
void TintMeshes(const engine::Array<engine::Handle<engine::MeshRenderer>>& meshes, engine::Color tint)
{
    for (const auto& mesh : meshes)
        if (engine::MeshRenderer* renderer = mesh.Get())
            for (const auto& material : renderer->sharedMaterials())
                if (material)
                    material->SetColor("_Color", tint);
}
} // namespace

void Darkener::Start() { ResetMeshes(); }

void Darkener::OnDestroy() { ResetMeshes(); }

void Darkener::ResetMeshes() const { TintMeshes(Meshes, engine::Color::White()); }

void Darkener::MakeDarker()
{
    // Both routines write _currT, so the other one has to stop first or they would pull the amount
    // in opposite directions.
    StopRoutine("LightnerRoute");
    StartRoutine("DarkenerRoute", DarkenerRoute());
}

void Darkener::MakeLighter()
{
    StopRoutine("DarkenerRoute");
    StartRoutine("LightnerRoute", LightnerRoute());
}

void Darkener::Apply() const
{
    // An amount of 0.6 gives a grey of 0.4. The tint replaces the object's colour, alpha included,
    // rather than multiplying it.
    const float v = 1.0f - _currT;
    const engine::Color tint{v, v, v, 1.0f};
    for (const auto& sprite : Sprites)
        if (engine::SpriteRenderer* s = sprite.Get())
            s->SetColor(tint);
    for (const auto& image : Images)
        if (engine::Image* i = image.Get())
            i->SetColor(tint);
    TintMeshes(Meshes, tint);
}

engine::Routine Darkener::DarkenerRoute()
{
    _currT = 0.0f;
    while (_currT < DarkValue)
    {
        co_await engine::WaitForEndOfFrame();
        // The min makes the last step land exactly on DarkValue, which ends the loop. With Speed
        // 0.5 and DarkValue 0.6 the fade takes about 1.2 seconds.
        _currT = std::min(_currT + engine::Time::deltaTime() * Speed, DarkValue);
        Apply();
    }
}

engine::Routine Darkener::LightnerRoute()
{
    // Starts from the current amount, so a fade interrupted halfway returns without a jump; at 0
    // there is nothing to do.
    while (_currT > 0.0f)
    {
        co_await engine::WaitForEndOfFrame();
        _currT = std::max(_currT - engine::Time::deltaTime() * Speed, 0.0f);
        Apply();
    }
}

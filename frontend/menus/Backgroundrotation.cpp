/*
 * Scrolls a sprite's texture by moving the offset of a material copy made in Start. Update
 * advances that copy each frame and does nothing if no copy was made.
 */
#include "frontend/menus/Backgroundrotation.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/MathTypes.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_DEFINE_CLASS(Backgroundrotation, "Backgroundrotation")
{
    builder.Field("Image", &Backgroundrotation::Image);
    builder.Field("Speed", &Backgroundrotation::Speed);
    builder.Field("MaterialToSet", &Backgroundrotation::MaterialToSet);
    builder.Private("_currOffset", &Backgroundrotation::_currOffset);
    builder.Private("_t", &Backgroundrotation::_t);
    builder.Private("_s", &Backgroundrotation::_s);
}

void Backgroundrotation::Start()
{
    if (!MaterialToSet)
    {
        engine::Log::Warning(engine::Str("Backgroundrotation on \"", Name(), "\": no material to scroll"));
        return;
    }
    // A copy is scrolled so that other users of MaterialToSet keep their own offset.
    _material = engine::Material::Instantiate(*MaterialToSet);
    if (engine::SpriteRenderer* image = Image.Get())
        image->SetSharedMaterial(_material);
}

void Backgroundrotation::Update()
{
    if (!_material)
        return;
    float dt = engine::Time::deltaTime();
    // Scaling by the frame time makes the speed independent of the frame rate: a Speed of 0.1
    // moves the offset by 0.2 in two seconds.
    _currOffset = _currOffset + Speed * dt;
    _material->SetTextureOffset("_MainTex", _currOffset);
    _t += dt * _s;
}

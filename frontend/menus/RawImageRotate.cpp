/*
 * Start makes a private copy of the material and gives it to the picture; Update then advances the
 * scroll offset and the opacity sweep from game time. The UV scroll needs only the picture, while
 * the shader offset and the pulse need the copy made in Start.
 */
#include "frontend/menus/RawImageRotate.h"

#include "engine/core/Time.h"
#include "engine/interface/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/widgets/RawImage.h"

ENGINE_DEFINE_CLASS(RawImageRotate, "RawImageRotate")
{
    builder.Field("TimeOff", &RawImageRotate::TimeOff);
    builder.Field("AlphaIn", &RawImageRotate::AlphaIn);
    builder.Field("Image", &RawImageRotate::Image);
    builder.Field("Speed", &RawImageRotate::Speed);
    builder.Field("RectTransformMain", &RawImageRotate::RectTransformMain);
    builder.Field("MaterialToSet", &RawImageRotate::MaterialToSet);
    builder.Private("_currOffset", &RawImageRotate::_currOffset);
    builder.Private("_t", &RawImageRotate::_t);
    builder.Private("_s", &RawImageRotate::_s);
}

void RawImageRotate::Start()
{
    if (!MaterialToSet)
    {
        engine::Log::Warning(engine::Str("RawImageRotate on \"", Name(), "\": no material to scroll"));
        return;
    }
    // The copy keeps the per-frame offset and colour changes out of the shared material that other
    // pictures may use.
    _material = engine::Material::Instantiate(*MaterialToSet);
    if (engine::RawImage* image = Image.Get())
        image->SetMaterial(_material);
}

void RawImageRotate::Update()
{
    float dt = engine::Time::deltaTime();
    _currOffset = _currOffset + Speed * dt;
    if (engine::RawImage* image = Image.Get())
        image->SetUVRect({_currOffset.x - 0.5f, _currOffset.y - 0.5f, 1.0f, 1.0f});
    // Without a material the picture still scrolls through its UV rectangle but does not pulse.
    if (!_material)
        return;
    _material->SetVector("_Offset", {_currOffset.x, _currOffset.y, 0.0f, 0.0f});
    _t += dt * _s;
    // The direction is chosen by which end was passed, not by flipping the sign, so a value still
    // beyond the end on the next frame keeps heading back. With TimeOff 1 and AlphaIn 0.8, _t =
    // 0.5 gives an opacity of 0.9.
    if (_t > TimeOff || _t < 0.0f)
        _s = _t < 0.0f ? 1.0f : -1.0f;
    // A sweep of no length stays fully opaque.
    float sweep = TimeOff > 0.0f ? _t / TimeOff : 1.0f;
    _material->SetColor("_Color", {1.0f, 1.0f, 1.0f, engine::Mathf::Lerp(AlphaIn, 1.0f, sweep)});
}

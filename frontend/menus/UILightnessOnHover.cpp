/*
 * Swaps the image's material for a private copy and writes one shader float on it as the pointer
 * enters and leaves. Start must run first: it makes the copy and records the resting lightness
 * that OnPointerExit restores.
 */
#include "frontend/menus/UILightnessOnHover.h"

#include "engine/log/Log.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/widgets/Image.h"

ENGINE_DEFINE_CLASS(UILightnessOnHover, "UILightnessOnHover")
{
    builder.Field("LightnessOnHover", &UILightnessOnHover::LightnessOnHover);
    builder.Field("Image", &UILightnessOnHover::Image);
    builder.Field("BaseMaterial", &UILightnessOnHover::BaseMaterial);
    builder.Private("_baseLightness", &UILightnessOnHover::_baseLightness);
}

namespace
{
const char* const kLightness = "_LightnessMod";
}

void UILightnessOnHover::Start()
{
    // When this returns early, SetLightness finds the same reference missing and leaves the image
    // alone, so later hovering has no effect.
    if (!BaseMaterial || !Image)
    {
        engine::Log::Warning(engine::Str("UILightnessOnHover on \"", Name(),
                                         "\": no image or no base material; it stays unlit"));
        return;
    }
    // Read from the base material, which hovering does not change, so it remains the value to
    // return to.
    _baseLightness = BaseMaterial->GetFloat(kLightness);
    Image->SetMaterial(engine::Material::Instantiate(*BaseMaterial));
}

void UILightnessOnHover::SetLightness(float value) const
{
    // The material is fetched from the image on each call, so the write lands on whichever one it
    // currently uses.
    if (engine::Image* image = Image.Get())
        if (image->material() && BaseMaterial)
            image->material()->SetFloat(kLightness, value);
}

void UILightnessOnHover::OnPointerEnter(engine::PointerEventData&)
{
    SetLightness(LightnessOnHover);
}

void UILightnessOnHover::OnPointerExit(engine::PointerEventData&)
{
    SetLightness(_baseLightness);
}

/*
 * Draws the camera's image through up to two materials, one for the overlay and one for the colour
 * correction. Start decides which materials exist, from the texture, the switches and the shaders
 * set at that moment; OnRenderImage then picks the path by what exists. With neither, the frame is
 * copied unchanged, so the destination is filled on every path. Start has to run before a frame
 * can show any effect.
 */
#include "frontend/effects/OverlayEffect.h"

#include "engine/camera/CameraSystem.h"
#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

using engine::Vector4;

ENGINE_DEFINE_CLASS(OverlayEffect, "OverlayEffect")
{
    builder.Field("Light", &OverlayEffect::Light);
    builder.Field("LightRed", &OverlayEffect::LightRed);
    builder.Field("LightGreen", &OverlayEffect::LightGreen);
    builder.Field("LightBlue", &OverlayEffect::LightBlue);
    builder.Field("Midtones", &OverlayEffect::Midtones);
    builder.Field("MidtonesRed", &OverlayEffect::MidtonesRed);
    builder.Field("MidtonesGreen", &OverlayEffect::MidtonesGreen);
    builder.Field("MidtonesBlue", &OverlayEffect::MidtonesBlue);
    builder.Field("Shadow", &OverlayEffect::Shadow);
    builder.Field("ShadowRed", &OverlayEffect::ShadowRed);
    builder.Field("ShadowGreen", &OverlayEffect::ShadowGreen);
    builder.Field("ShadowBlue", &OverlayEffect::ShadowBlue);
    builder.Field("OverlayTexture", &OverlayEffect::OverlayTexture);
    builder.Private("_screenAsp", &OverlayEffect::_screenAsp);
    builder.Private("_textAsp", &OverlayEffect::_textAsp);
    builder.Field("OverlayShader", &OverlayEffect::OverlayShader);
    builder.Field("CorrectionShader", &OverlayEffect::CorrectionShader);
}

namespace
{
// The shader reads amounts where 128 is 1.0.
Vector4 Amounts(int red, int green, int blue)
{
    // The casts come before the division to keep fractions: 64 gives 0.5, where integer division
    // would give 0. Values above 128 go past 1.0.
    return {static_cast<float>(red) / 128.0f, static_cast<float>(green) / 128.0f, static_cast<float>(blue) / 128.0f, 0.0f};
}

float ScreenAspect()
{
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}
} // namespace

void OverlayEffect::Start()
{
    // Without a texture, or with a texture but no shader, _overlayMaterial stays null, and
    // OnRenderImage takes that as no overlay.
    if (OverlayTexture)
    {
        if (!OverlayShader)
            engine::Log::Error(engine::Str("OverlayEffect on '", Name(), "': an overlay texture without a shader; no overlay"));
        else
        {
            _overlayMaterial = engine::Material::Create(OverlayShader, "OverlayEffect overlay");
            _overlayMaterial->SetTexture("_BlendText", OverlayTexture);
            const float tw = static_cast<float>(OverlayTexture->width());
            const float th = static_cast<float>(OverlayTexture->height());
            _overlayMaterial->SetVector("_Offset", {tw / static_cast<float>(engine::Screen::width()),
                                                    th / static_cast<float>(engine::Screen::height()), 0.0f, 0.0f});
            _screenAsp = ScreenAspect();
            // A texture of height 0 counts as square, which avoids dividing by zero.
            _textAsp = th > 0.0f ? tw / th : 1.0f;
        }
    }
    // The material is made only if a range is switched on by now. Switching the first one on later
    // has no effect, because OnRenderImage also asks for the material.
    if (AnyCorrection())
    {
        if (!CorrectionShader)
            engine::Log::Error(engine::Str("OverlayEffect on '", Name(), "': a colour correction without a shader; no correction"));
        else
            _correctionMaterial = engine::Material::Create(CorrectionShader, "OverlayEffect correction");
    }
}

// Needs _correctionMaterial, which the caller checks through its correct flag. The amounts are
// sent again on every call, so changes made while running show in the next frame. Only ranges that
// are switched on are sent.
void OverlayEffect::Correct(const std::shared_ptr<engine::Texture>& source,
                            const std::shared_ptr<engine::RenderTexture>& destination)
{
    if (Light)
        _correctionMaterial->SetVector("_Lights", Amounts(LightRed, LightGreen, LightBlue));
    if (Midtones)
        _correctionMaterial->SetVector("_Midtones", Amounts(MidtonesRed, MidtonesGreen, MidtonesBlue));
    if (Shadow)
        _correctionMaterial->SetVector("_Shadows", Amounts(ShadowRed, ShadowGreen, ShadowBlue));
    engine::Graphics::Blit(source, destination, _correctionMaterial);
}

void OverlayEffect::OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                                  const std::shared_ptr<engine::RenderTexture>& destination)
{
    // The switches are read each frame, so turning all of them off stops the correction although
    // the material stays.
    const bool correct = AnyCorrection() && _correctionMaterial;
    if (!_overlayMaterial)
    {
        if (correct)
            Correct(source, destination);
        else
            engine::Graphics::Blit(source, destination);
        return;
    }

    // Measured again each frame, so the overlay keeps its proportions when the screen changes
    // size.
    _screenAsp = ScreenAspect();
    // Offset and ratio are fractions of the screen's width and centre the overlay: twice the
    // offset plus the ratio is 1. A 4:3 texture on a 16:9 screen gives a ratio of 0.75 and an
    // offset of 0.125. A texture wider than the screen gives a negative offset and a ratio above
    // 1.
    _overlayMaterial->SetFloat("_Offset", (_screenAsp - _textAsp) / (2.0f * _screenAsp));
    _overlayMaterial->SetFloat("_Ratio", _textAsp / _screenAsp);
    if (!correct)
    {
        engine::Graphics::Blit(source, destination, _overlayMaterial);
        return;
    }
    // The correction works on the overlaid picture rather than on the camera's own.
    auto overlaid = engine::RenderTexture::GetTemporary(source->width(), source->height());
    engine::Graphics::Blit(source, overlaid, _overlayMaterial);
    Correct(overlaid, destination);
    // Goes back to the pool only after Correct has read it.
    engine::RenderTexture::ReleaseTemporary(overlaid);
}

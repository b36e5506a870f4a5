#pragma once
// A camera image effect that lays a texture over the rendered frame and/or corrects its colours in
// three tonal ranges (light, midtones, shadows). Colour amounts are integers where 128 means 1.0.
// The materials are made once at start-up; per frame only their parameters change. With both an
// overlay and a correction the correction works on the overlaid picture, through one pooled
// intermediate image.

#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/render/ImageEffect.h"

namespace engine
{
class Material;
class Shader;
class Texture;
} // namespace engine

class OverlayEffect : public engine::Behaviour, public engine::ImageEffect
{
    ENGINE_CLASS(OverlayEffect, engine::Behaviour)

public:
    void Start() override;
    void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                       const std::shared_ptr<engine::RenderTexture>& destination) override;

    bool AnyCorrection() const { return Light || Midtones || Shadow; }
    const std::shared_ptr<engine::Material>& OverlayMaterial() const { return _overlayMaterial; }
    const std::shared_ptr<engine::Material>& CorrectionMaterial() const { return _correctionMaterial; }

    // ---- designer data ----
    bool Light = false;
    int LightRed = 0, LightGreen = 0, LightBlue = 0;
    bool Midtones = false;
    int MidtonesRed = 0, MidtonesGreen = 0, MidtonesBlue = 0;
    bool Shadow = false;
    int ShadowRed = 0, ShadowGreen = 0, ShadowBlue = 0;
    std::shared_ptr<engine::Texture> OverlayTexture;
    std::shared_ptr<engine::Shader> OverlayShader;
    std::shared_ptr<engine::Shader> CorrectionShader;

private:
    void Correct(const std::shared_ptr<engine::Texture>& source, const std::shared_ptr<engine::RenderTexture>& destination);

    std::shared_ptr<engine::Material> _overlayMaterial;
    std::shared_ptr<engine::Material> _correctionMaterial;
    float _screenAsp = 1.0f;
    float _textAsp = 1.0f;
};

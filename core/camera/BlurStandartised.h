#pragma once
// A camera image effect: the classic four-tap cone blur at a quarter of the screen size. The number
// of passes and their spread come from a designer table keyed by reference screen sizes; the key
// nearest to the running screen's size wins (the earlier one on a tie), so the blur looks alike on
// small and large screens. All instances share one material, dropped whenever one is disabled.

#include <memory>

#include "engine/collections/Vector2Vector2Dictionary.h"
#include "engine/math/Vector2.h"
#include "engine/object/Behaviour.h"
#include "engine/render/ImageEffect.h"

namespace engine
{
class Material;
class Shader;
} // namespace engine

class BlurStandartised : public engine::Behaviour, public engine::ImageEffect
{
    ENGINE_CLASS(BlurStandartised, engine::Behaviour)

public:
    void Start() override;
    void OnDisable() override;
    void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                       const std::shared_ptr<engine::RenderTexture>& destination) override;

    // The shared material, made from blurShader on first use.
    std::shared_ptr<engine::Material> material();
    // (passes, spread per pass) of the table entry whose key is nearest to `screen`.
    engine::Vector2 EntryFor(engine::Vector2 screen) const;

    void DownSample4x(const std::shared_ptr<engine::RenderTexture>& source,
                      const std::shared_ptr<engine::RenderTexture>& dest);
    void FourTapCone(const std::shared_ptr<engine::RenderTexture>& source,
                     const std::shared_ptr<engine::RenderTexture>& dest, int iteration, float rr);

    engine::Vector2Vector2Dictionary ValuesDictionary;
    std::shared_ptr<engine::Shader> blurShader;

private:
    static std::shared_ptr<engine::Material>& SharedMaterial();
    mutable bool _reportedEmptyTable = false;
};

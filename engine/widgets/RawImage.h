#pragma once
// An interface picture of a whole texture (a video's render texture, a camera's picture), showing
// the part `uvRect` names (0..1 of the texture; the default shows all of it).
//
// Scene data fields (besides the graphic's): "texture" (name of a content texture), "uvRect".

#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Graphic.h"

namespace engine
{

class RawImage : public Graphic
{
    ENGINE_CLASS(RawImage, Graphic)

public:
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    Rect uvRect() const { return _uvRect; }
    void SetUVRect(Rect uv) { _uvRect = uv; }

    // The rectangle takes the texture's size in pixels times the shown part of it.
    void SetNativeSize() override;

private:
    std::shared_ptr<Texture> _texture;
    Rect _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine

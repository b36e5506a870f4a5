#pragma once
// An interface picture: a sprite tinted by the colour, drawn whole (Simple, Sliced, Tiled) or in
// part (Filled: `fillAmount` 0..1 of it, along the fill method from the fill origin). With
// `preserveAspect` the sprite keeps its proportions inside the rectangle (DrawnRect says where).
// SetNativeSize sizes the rectangle to the sprite's pixels at the sprite's pixels per unit (100
// pixels per unit draw one pixel per interface unit).
//
// Scene data fields (besides the graphic's): "sprite" (name), "type", "fillMethod", "fillAmount",
// "fillOrigin", "fillClockwise", "preserveAspect".

#include <memory>

#include "engine/reflect/EnumInfo.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Graphic.h"

namespace engine
{

enum class ImageType : int32_t
{
    Simple,
    Sliced,
    Tiled,
    Filled,
};
ENGINE_ENUM(ImageType, "Engine.ImageType", Simple, Sliced, Tiled, Filled)

enum class ImageFillMethod : int32_t
{
    Horizontal,
    Vertical,
    Radial90,
    Radial180,
    Radial360,
};
ENGINE_ENUM(ImageFillMethod, "Engine.ImageFillMethod", Horizontal, Vertical, Radial90, Radial180, Radial360)

class Image : public Graphic
{
    ENGINE_CLASS(Image, Graphic)

public:
    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    // Shown instead of `sprite` while set (a control's sprite swap); `sprite` itself is kept.
    const std::shared_ptr<Sprite>& overrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { _overrideSprite = std::move(sprite); }
    const std::shared_ptr<Sprite>& activeSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }
    ImageType type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    ImageFillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(ImageFillMethod method) { _fillMethod = method; }
    // Clamped to 0..1.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    void SetNativeSize() override;
    // Where the sprite is drawn in local space: the rectangle, or with preserveAspect the largest
    // part of it with the sprite's proportions, centred on the pivot's side as the rectangle is.
    Rect DrawnRect() const;

private:
    std::shared_ptr<Sprite> _sprite;
    std::shared_ptr<Sprite> _overrideSprite;
    ImageType _type = ImageType::Simple;
    ImageFillMethod _fillMethod = ImageFillMethod::Radial360;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

} // namespace engine

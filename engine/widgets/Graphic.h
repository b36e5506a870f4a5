#pragma once
// Base of the drawn interface widgets (images, raw images, texts): a colour, an optional material
// and the tint that controls put over the colour. What is drawn is the colour times the tint times
// the alpha of the canvas groups above (EffectiveColor); code that writes `color` never loses a
// button's tint, and a control's tint never overwrites the designer's colour.
//
// `material()` is the material set on this graphic (null: the interface default). Setting a copy
// of a shared material gives the graphic a material of its own.
//
// Scene data fields (besides "raycastTarget"): "color", "material" (name).

#include <memory>

#include "engine/interface/InterfaceElement.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"

namespace engine
{

class Graphic : public InterfaceElement
{
    ENGINE_CLASS(Graphic, InterfaceElement)

public:
    Color color() const { return _color; }
    virtual void SetColor(Color color) { _color = color; }
    const std::shared_ptr<Material>& material() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    // Set by controls (a button's colour tint, a toggle's check mark); white and opaque otherwise.
    Color tintColor() const { return _tint; }
    void SetTintColor(Color tint) { _tint = tint; }
    // Shown alpha times the tint's alpha (a toggle hides its mark this way).
    float tintAlpha() const { return _tint.a; }
    void SetTintAlpha(float alpha) { _tint.a = alpha; }
    // The colour drawn: colour x tint x the alpha of the canvas groups above.
    Color EffectiveColor() const;

    // Sizes the rectangle to the picture's own size; does nothing without a picture.
    virtual void SetNativeSize() {}

    // The rectangle in local space (pivot at the origin); empty without a rect transform.
    Rect LocalRect() const;

protected:
    Color _color = Color::White();
    std::shared_ptr<Material> _material;
    Color _tint = Color::White();
};

} // namespace engine

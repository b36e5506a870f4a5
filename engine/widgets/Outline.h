#pragma once
// An outline drawn around its object's graphic: the graphic again in `effectColor`, offset by
// `effectDistance` in the four diagonal directions, under it. Enabling or disabling the component
// shows or hides it; with `useGraphicAlpha` the outline fades with the graphic.
//
// Scene data fields: "effectColor", "effectDistance", "useGraphicAlpha".

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"

namespace engine
{

class Outline : public Component
{
    ENGINE_CLASS(Outline, Component)

public:
    Color effectColor() const { return _effectColor; }
    void SetEffectColor(Color c) { _effectColor = c; }
    Vector2 effectDistance() const { return _effectDistance; }
    void SetEffectDistance(Vector2 d) { _effectDistance = d; }
    bool useGraphicAlpha() const { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool on) { _useGraphicAlpha = on; }

private:
    Color _effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 _effectDistance{1.0f, -1.0f};
    bool _useGraphicAlpha = true;
};

} // namespace engine

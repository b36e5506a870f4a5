#pragma once
// Tells the layout group above how to treat this child: left out (`ignoreLayout`), or with a
// preferred width or height (negative: none) that a group controlling its children's size uses
// instead of the child's current size.
//
// Scene data fields: "ignoreLayout", "preferredWidth", "preferredHeight".

#include "engine/object/Component.h"

namespace engine
{

class LayoutElement : public Component
{
    ENGINE_CLASS(LayoutElement, Component)

public:
    bool ignoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { _ignoreLayout = ignore; }
    float preferredWidth() const { return _preferredWidth; }
    void SetPreferredWidth(float w) { _preferredWidth = w; }
    float preferredHeight() const { return _preferredHeight; }
    void SetPreferredHeight(float h) { _preferredHeight = h; }

private:
    bool _ignoreLayout = false;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
};

} // namespace engine

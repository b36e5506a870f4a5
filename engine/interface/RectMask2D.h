#pragma once
// Clips the interface below its object to its rectangle: children are drawn only inside it and take
// the pointer only there (a dropdown's list shows as far as its grown background reaches). The
// mask's own graphics are not clipped. Masks inside masks clip to the overlap of both.
//
// Scene data: none besides the component's "enabled".

#include "engine/object/Behaviour.h"

namespace engine
{

class Camera;
struct Vector2;

class RectMask2D : public Behaviour
{
    ENGINE_CLASS(RectMask2D, Behaviour)

public:
    // Whether a screen point lies inside the mask's rectangle (as `camera` sees it; null for an
    // overlay canvas). A mask without a rect transform hides nothing.
    bool Lets(Vector2 screenPoint, const Camera* camera) const;
};

} // namespace engine

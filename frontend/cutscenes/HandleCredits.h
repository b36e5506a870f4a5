#pragma once
// A credits text scrolled by a handle that slides along a curved track: the mouse wheel moves the
// scroll position a little each frame; dragging the handle (or pressing or dragging on the track's
// stripe) puts it at the pointer's height, found by halving along the track.

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class RectTransform;
class Transform;
} // namespace engine
class BezierSpline;

// Named outside the class, whose field of the same name would change its meaning inside.
using SplineHandle = engine::Handle<BezierSpline>;

class HandleCredits : public engine::Behaviour, public engine::DragHandler
{
    ENGINE_CLASS(HandleCredits, engine::Behaviour)

public:
    void Update() override;
    void OnDrag(engine::PointerEventData& e) override;
    // The track parameter whose point lies at screen height `y` (track from top at 0 to bottom at 1).
    float ParameterAtHeight(float y) const;

    // ---- designer data ----
    engine::Handle<engine::Transform> HandleTransform;
    float T = 0.0f;
    SplineHandle BezierSpline;
    engine::Handle<engine::RectTransform> RectTransformToOperate;
    engine::Handle<engine::RectTransform> CanvasRect;
    float Min = 0.0f;
    float Max = 0.0f;
};

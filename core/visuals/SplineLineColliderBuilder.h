#pragma once
// Names the spline an editor tool builds a collider along; nothing happens at run time.

#include "core/movement/BezierSpline.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class SplineLineColliderBuilder : public engine::Behaviour
{
    ENGINE_CLASS(SplineLineColliderBuilder, engine::Behaviour)

public:
    engine::Handle<BezierSpline> Spline;
};

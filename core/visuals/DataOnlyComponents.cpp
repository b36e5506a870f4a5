// Components that only carry designer data or mark objects.

#include "core/visuals/Clock.h"
#include "core/visuals/Line.h"
#include "core/visuals/PendulumBack.h"
#include "core/visuals/SplineLineColliderBuilder.h"
#include "core/visuals/warning.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

// The strings are the names the data uses, so a renamed member must keep its old one.
ENGINE_DEFINE_CLASS(Line, "Line")
{
    builder.Field("p0", &Line::p0);
    builder.Field("p1", &Line::p1);
}

ENGINE_DEFINE_CLASS(SplineLineColliderBuilder, "SplineLineColliderBuilder")
{
    builder.Field("Spline", &SplineLineColliderBuilder::Spline);
}

// An empty body registers the class without fields of its own, so objects can still carry it by
// name.
ENGINE_DEFINE_CLASS(PendulumBack, "PendulumBack") {}
ENGINE_DEFINE_CLASS(Clock, "Clock") {}
ENGINE_DEFINE_CLASS(warning, "warning") {}

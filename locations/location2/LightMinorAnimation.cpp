/*
 * Registers the component's values with the class builder and adds no behaviour of its own.
 */
#include "locations/location2/LightMinorAnimation.h"

#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace location2
{

ENGINE_DEFINE_CLASS(LightMinorAnimation, "InteractableObjects.Location2.LightMinorAnimation")
{
    using L = LightMinorAnimation;
    builder.Field("Transform", &L::Transform).DontSave();
    // TimeDelta, the two rotation limits, _up and _t are registered without DontSave, unlike the
    // Transform handle and the curve.
    builder.Field("TimeDelta", &L::TimeDelta);
    builder.Field("AnimationCurve", &L::AnimationCurve).DontSave();
    builder.Field("RotationMin", &L::RotationMin);
    builder.Field("RotationMax", &L::RotationMax);
    builder.Private("_up", &L::_up);
    builder.Private("_t", &L::_t);
}

} // namespace location2

#pragma once
// Type descriptors of the engine's value types, so components can declare fields of them.
// Scene data writes vectors as [x, y(, z)] or {"x": .., "y": ..}, rotations as a z angle in degrees
// or [x, y, z] Euler angles, colours as [r, g, b(, a)] (0..1) or "#rrggbb(aa)".

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeInfo.h"

namespace engine
{

#define ENGINE_VALUE_TYPE(T)                                                                                \
    template <>                                                                                             \
    struct TypeOfImpl<T>                                                                                    \
    {                                                                                                       \
        static const TypeInfo& Get();                                                                       \
    };

ENGINE_VALUE_TYPE(Vector2)
ENGINE_VALUE_TYPE(Vector3)
ENGINE_VALUE_TYPE(Quaternion)
ENGINE_VALUE_TYPE(Color)
#undef ENGINE_VALUE_TYPE

} // namespace engine

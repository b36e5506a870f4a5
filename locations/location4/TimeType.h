#pragma once
// The three periods of the time-travel location, in travel order (forward is +1).

#include <cstdint>

#include "engine/reflect/EnumInfo.h"

namespace location4
{

enum class TimeType : int32_t
{
    Past = 0,
    Present = 1,
    Future = 2,
};
ENGINE_ENUM(TimeType, "InteractableObjects.Location4.TimeType", Past = 0, Present = 1, Future = 2)

} // namespace location4

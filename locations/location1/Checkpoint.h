#pragma once
// Takes an in-memory checkpoint through the save manager (nothing in a scene without one).

#include "core/character/PlayerServices.h"

namespace location1
{

inline void CheckPointSave()
{
    if (const auto& save = PlayerServices::CheckPointSave())
        save();
}

} // namespace location1

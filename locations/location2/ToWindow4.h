#pragma once
// The twin of ToWindow3Hole that keeps the player's state and size, and stands the figure up or
// hangs it upside down by Sign.

#include "locations/location2/ToWindow3Hole.h"

namespace location2
{

class ToWindow4 : public ToWindow3Hole
{
    ENGINE_CLASS(ToWindow4, ToWindow3Hole)

public:
    void OnUse() override;

    static engine::Vector3 ScaleAfter(engine::Vector3 before, float sign);

    float Sign = 1.0f;

protected:
    void OnFadedIn() override;
};

} // namespace location2

#pragma once
// What the ship asks of each of the four pirates: whether it is aboard (its saved `_gone`).

namespace location4
{

class ShipPassenger
{
public:
    virtual ~ShipPassenger() = default;
    virtual bool IsAboard() const = 0;
};

} // namespace location4

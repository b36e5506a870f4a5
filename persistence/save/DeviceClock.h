#pragma once
// The device's wall clock and time zone, as the save stamps need them: the current moment in
// universal time and the local offset in force at a given universal moment. Tests substitute a
// clock of their own; the game uses System().

#include <cstdint>

class DeviceClock
{
public:
    virtual ~DeviceClock() = default;

    // Now, in ticks of 100 ns since 0001-01-01 00:00:00 universal time.
    virtual int64_t UtcNowTicks() const = 0;
    // Local time minus universal time, in ticks, at the universal moment `utcTicks` (daylight saving
    // time included). Read each time, so a change of the device's zone shows at once.
    virtual int64_t UtcOffsetTicks(int64_t utcTicks) const = 0;

    // The device's own clock and zone (the process's TZ setting on desktop systems).
    static const DeviceClock& System();
};

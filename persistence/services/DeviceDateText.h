#pragma once
// Dates and times as the device writes them by default in log lines and saved-game descriptions:
// "MM/dd/yyyy HH:mm:ss" (the culture-free form, so the text does not depend on the player's
// language settings).

#include <cstdint>
#include <string>

#include "persistence/save/DeviceClock.h"

class DeviceDateText
{
public:
    // The local moment `localTicks` (ticks of 100 ns since 0001-01-01 00:00:00).
    static std::string Of(int64_t localTicks);
    // The device's local time now.
    static std::string Now(const DeviceClock& clock = DeviceClock::System());
};

/*
 * Prints a local tick count as fixed-width calendar fields; Now first turns the clock's UTC ticks
 * into local ones.
 */
#include "persistence/services/DeviceDateText.h"

#include <cstdio>

#include "persistence/save/SaveStamp.h"

std::string DeviceDateText::Of(int64_t localTicks)
{
    SaveStamp::Date d = SaveStamp::ToDate(localTicks);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", d.month, d.day, d.year, d.hour, d.minute,
                  d.second);
    return text;
}

std::string DeviceDateText::Now(const DeviceClock& clock)
{
    int64_t utc = clock.UtcNowTicks();
    // The offset is taken for that same moment, since daylight saving can change it.
    return Of(utc + clock.UtcOffsetTicks(utc));
}

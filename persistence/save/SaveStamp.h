#pragma once
// The save stamp of a slot (GameSave.ID): the moment of saving in universal time, counted in ticks
// of 100 ns since 0001-01-01 00:00:00 (proleptic Gregorian calendar), with bit 63 set to mark a
// local-time value and bit 62 clear. Stamps this game writes are therefore negative. Reading takes
// bits 0 to 61 as universal ticks and moves them to the device's local time; a value without bit 63
// is taken as plain ticks, and 0 (an empty slot) is the earliest moment. Slots are compared on those
// local ticks.
//
// Stamps come from files and from the cloud, so any 64-bit value reads as some moment: ticks outside
// the calendar's range (year 1 to 9999) are held at its ends instead of failing.

#include <cstdint>

#include "persistence/save/DeviceClock.h"

class SaveStamp
{
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // 9999-12-31 23:59:59.9999999, the last moment of the calendar.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
    static constexpr uint64_t kLocalMark = uint64_t{1} << 63;
    static constexpr int64_t kTicksMask = (int64_t{1} << 62) - 1;

    // The stamp of the universal moment `utcTicks`.
    static int64_t FromUtcTicks(int64_t utcTicks);
    // The stamp of now.
    static int64_t Now(const DeviceClock& clock = DeviceClock::System());

    // The stamp's moment in the device's local time, in ticks.
    static int64_t ToLocalTicks(int64_t stamp, const DeviceClock& clock = DeviceClock::System());
    // `a` was saved strictly after `b`, compared on local ticks (equal moments are not later).
    static bool IsLater(int64_t a, int64_t b, const DeviceClock& clock = DeviceClock::System());

    // A moment broken down into the calendar's fields (no zone of its own).
    struct Date
    {
        int year = 1;
        int month = 1; // 1..12
        int day = 1;   // 1..31
        int hour = 0;
        int minute = 0;
        int second = 0;
        int32_t ticks = 0; // within the second, 0..9,999,999

        bool operator==(const Date&) const = default;
    };
    static Date ToDate(int64_t ticks);
    // The ticks of a date of years 1 to 9999, each field within its range.
    static int64_t TicksOf(const Date& date);
};

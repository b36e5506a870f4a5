/*
 * Packs a moment into one signed 64-bit stamp and unpacks it again as local ticks or calendar
 * fields. Writing clamps the ticks and sets the mark bit; reading strips the upper two bits,
 * clamps again and adds the device's offset to marked values, so comparisons run on local ticks.
 * The calendar conversions go through day numbers counted from 1970, shifted by a constant to the
 * ticks' own epoch.
 */
#include "persistence/save/SaveStamp.h"

#include <algorithm>

namespace
{
int64_t Clamped(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, SaveStamp::kMaxTicks); }

// Days between 0001-01-01 and 1970-01-01, the epoch of the calendar arithmetic below.
constexpr int64_t kDaysToUnixEpoch = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12), and back.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    // Years start in March here, so a leap day falls at the year's end: 1970-01-01 becomes year
    // 1969, era 4, day-of-year 306, and the result is 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + doe - 719'468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day)
{
    z += 719'468;
    const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const int64_t doe = z - era * 146'097;
    // The corrections take out leap days; without them the era's last day, 146,096, would give
    // year 400 instead of 399.
    const int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}
} // namespace

int64_t SaveStamp::FromUtcTicks(int64_t utcTicks)
{
    return static_cast<int64_t>(static_cast<uint64_t>(Clamped(utcTicks)) | kLocalMark);
}

int64_t SaveStamp::Now(const DeviceClock& clock) { return FromUtcTicks(clock.UtcNowTicks()); }

int64_t SaveStamp::ToLocalTicks(int64_t stamp, const DeviceClock& clock)
{
    int64_t ticks = Clamped(stamp & kTicksMask);
    if ((static_cast<uint64_t>(stamp) & kLocalMark) == 0)
        return ticks;
    // The offset can push a moment near either end out of range, hence the second clamp.
    return Clamped(ticks + clock.UtcOffsetTicks(ticks));
}

bool SaveStamp::IsLater(int64_t a, int64_t b, const DeviceClock& clock)
{
    return ToLocalTicks(a, clock) > ToLocalTicks(b, clock);
}

SaveStamp::Date SaveStamp::ToDate(int64_t ticks)
{
    // With no negative ticks, division and remainder split into day and time of day. Ticks 0 give
    // day -719,162, which is 0001-01-01.
    ticks = Clamped(ticks);
    Date d;
    CivilFromDays(ticks / kTicksPerDay - kDaysToUnixEpoch, d.year, d.month, d.day);
    int64_t inDay = ticks % kTicksPerDay;
    d.hour = static_cast<int>(inDay / (3600 * kTicksPerSecond));
    d.minute = static_cast<int>(inDay / (60 * kTicksPerSecond) % 60);
    d.second = static_cast<int>(inDay / kTicksPerSecond % 60);
    d.ticks = static_cast<int32_t>(inDay % kTicksPerSecond);
    return d;
}

int64_t SaveStamp::TicksOf(const Date& date)
{
    int64_t days = DaysFromCivil(date.year, date.month, date.day) + kDaysToUnixEpoch;
    int64_t seconds = (int64_t{date.hour} * 60 + date.minute) * 60 + date.second;
    return Clamped(days * kTicksPerDay + seconds * kTicksPerSecond + date.ticks);
}

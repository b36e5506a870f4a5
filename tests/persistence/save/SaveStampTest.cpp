// Save stamps: universal ticks with the local-time mark, read back into the device's zone, compared on
// local ticks; the stamps of the .NET-written slot index are the moments it describes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "persistence/save/SaveStamp.h"
#include "tests/engine/serialization/NrbfTestFiles.h"
#include "tests/persistence/save/SaveRecordStandIns.h"

namespace
{
using Date = SaveStamp::Date;
constexpr int64_t kHour = 3600 * SaveStamp::kTicksPerSecond;

// A device whose clock stands at `now` and whose zone gives `offset` for each universal moment.
class FakeClock final : public DeviceClock
{
public:
    FakeClock(int64_t now, std::function<int64_t(int64_t)> offset) : _now(now), _offset(std::move(offset)) {}
    int64_t UtcNowTicks() const override { return _now; }
    int64_t UtcOffsetTicks(int64_t utcTicks) const override { return _offset(utcTicks); }

private:
    int64_t _now;
    std::function<int64_t(int64_t)> _offset;
};

FakeClock Zone(int64_t offset) { return FakeClock(0, [offset](int64_t) { return offset; }); }

const int64_t kFixtureMoment = SaveStamp::TicksOf({2025, 3, 14, 18, 22, 5, 1234567});

TEST(SaveStamp, TheSlotIndexDotNetWroteHoldsTheStampsOfItsMoments)
{
    auto f = NrbfSaveFormat::ForSlotIndex(save_test::StreamNames());
    auto bytes = nrbf_test::ReadBytes(nrbf_test::FixturePath("index-typical.wemosaves"));
    auto index = NrbfSaveFormat::Decode(f, bytes, engine::TypeOf<std::shared_ptr<save_test::SavesData>>(), "index")
                     .Get<std::shared_ptr<save_test::SavesData>>();
    ASSERT_TRUE(index);
    struct Case
    {
        size_t slot;
        Date utc;
    };
    const Case cases[] = {
        {0, {2025, 3, 14, 18, 22, 5, 1234567}}, {1, {2025, 3, 10, 9, 0, 0, 0}},
        {2, {2024, 12, 31, 23, 59, 59, 9999999}}, {5, {2025, 1, 1, 0, 0, 0, 0}},
        {17, {2023, 7, 4, 12, 30, 15, 5000000}},
    };
    FakeClock utc = Zone(0);
    for (const Case& c : cases)
    {
        int64_t id = index->Saves[c.slot]->ID;
        EXPECT_LT(id, 0) << c.slot;
        EXPECT_EQ(SaveStamp::FromUtcTicks(SaveStamp::TicksOf(c.utc)), id) << c.slot;
        EXPECT_EQ(SaveStamp::ToDate(SaveStamp::ToLocalTicks(id, utc)), c.utc) << c.slot;
    }
}

TEST(SaveStamp, NowIsTheUniversalMomentMarkedLocal)
{
    EXPECT_EQ(SaveStamp::Now(FakeClock(kFixtureMoment, [](int64_t) { return 9 * kHour; })), -8584596303603541241);
    // Every moment of the calendar, its first and last included, gives a negative stamp with bit 62 clear.
    for (int64_t utc : {int64_t{0}, kFixtureMoment, SaveStamp::kMaxTicks})
    {
        int64_t stamp = SaveStamp::FromUtcTicks(utc);
        EXPECT_LT(stamp, 0) << utc;
        EXPECT_EQ(stamp & (int64_t{1} << 62), 0) << utc;
        EXPECT_EQ(stamp & SaveStamp::kTicksMask, utc);
    }
    int64_t now = SaveStamp::Now();
    EXPECT_LT(now, 0);
    EXPECT_GE(SaveStamp::ToDate(now & SaveStamp::kTicksMask).year, 2024);
}

TEST(SaveStamp, ReadingShowsTheSameMomentInTheDevicesZone)
{
    const int64_t stamp = SaveStamp::FromUtcTicks(kFixtureMoment);
    struct Case
    {
        const char* zone;
        int64_t offset;
        Date local;
    };
    const Case cases[] = {
        {"UTC", 0, {2025, 3, 14, 18, 22, 5, 1234567}},
        {"UTC+9", 9 * kHour, {2025, 3, 15, 3, 22, 5, 1234567}},
        {"UTC-5", -5 * kHour, {2025, 3, 14, 13, 22, 5, 1234567}},
        {"UTC+5:45", 5 * kHour + 45 * 60 * SaveStamp::kTicksPerSecond, {2025, 3, 15, 0, 7, 5, 1234567}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveStamp::ToDate(SaveStamp::ToLocalTicks(stamp, Zone(c.offset))), c.local) << c.zone;
}

// The device's zone as the C library sees it, set through TZ for one test and put back after.
class SaveStampInSystemZone : public testing::Test
{
protected:
    void TearDown() override
    {
        if (_saved)
            setenv("TZ", _saved->c_str(), 1);
        else
            unsetenv("TZ");
    }
    void Set(const char* zone) { setenv("TZ", zone, 1); }

private:
    std::optional<std::string> _saved = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

TEST_F(SaveStampInSystemZone, FollowsTheProcessZoneWithDaylightSavingTime)
{
    const DeviceClock& clock = DeviceClock::System();
    Set("JST-9");
    EXPECT_EQ(clock.UtcOffsetTicks(kFixtureMoment), 9 * kHour);
    // Posix rules, so that no zone database is needed: US Eastern with its 2007 rules.
    Set("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(clock.UtcOffsetTicks(SaveStamp::TicksOf({2025, 1, 1, 0, 0, 0, 0})), -5 * kHour);
    EXPECT_EQ(clock.UtcOffsetTicks(kFixtureMoment), -4 * kHour) << "after the second Sunday of March";
    EXPECT_EQ(SaveStamp::ToDate(SaveStamp::ToLocalTicks(SaveStamp::FromUtcTicks(kFixtureMoment))),
              (Date{2025, 3, 14, 14, 22, 5, 1234567}));
    // A moment before 1970 and the first moment of the calendar are placed too.
    EXPECT_EQ(clock.UtcOffsetTicks(SaveStamp::TicksOf({1969, 12, 31, 23, 59, 59, 5000000})), -5 * kHour);
    EXPECT_EQ(SaveStamp::ToLocalTicks(SaveStamp::FromUtcTicks(0)), 0) << "held at the calendar's start";
}

TEST(SaveStamp, ValuesWithoutTheLocalMarkAreTheirPlainTicks)
{
    FakeClock tokyo = Zone(9 * kHour);
    struct Case
    {
        const char* name;
        int64_t value;
        int64_t ticks;
    };
    const Case cases[] = {
        {"empty slot", 0, 0},
        {"plain ticks", kFixtureMoment, kFixtureMoment},
        {"universal-time mark (bit 62)", kFixtureMoment | (int64_t{1} << 62), kFixtureMoment},
        {"past the calendar's end", SaveStamp::kTicksMask, SaveStamp::kMaxTicks},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveStamp::ToLocalTicks(c.value, tokyo), c.ticks) << c.name;
}

TEST(SaveStamp, MarkedValuesOutsideTheCalendarAreHeldAtItsEnds)
{
    // Bits 0 to 61 all set: far past year 9999. Read in any zone, not a failure.
    const int64_t beyond = static_cast<int64_t>(SaveStamp::kLocalMark | static_cast<uint64_t>(SaveStamp::kTicksMask));
    EXPECT_EQ(SaveStamp::ToLocalTicks(beyond, Zone(9 * kHour)), SaveStamp::kMaxTicks);
    EXPECT_EQ(SaveStamp::ToLocalTicks(beyond, Zone(-5 * kHour)), SaveStamp::kMaxTicks - 5 * kHour);
    EXPECT_EQ(SaveStamp::ToLocalTicks(SaveStamp::FromUtcTicks(kHour), Zone(-5 * kHour)), 0);
    EXPECT_EQ(SaveStamp::FromUtcTicks(-1), SaveStamp::FromUtcTicks(0));
    EXPECT_EQ(SaveStamp::ToDate(SaveStamp::kMaxTicks), (Date{9999, 12, 31, 23, 59, 59, 9999999}));
}

TEST(SaveStamp, SlotsCompareOnLocalTicks)
{
    FakeClock utc = Zone(0);
    const int64_t earlier = SaveStamp::FromUtcTicks(kFixtureMoment);
    const int64_t later = SaveStamp::FromUtcTicks(kFixtureMoment + 1);
    EXPECT_TRUE(SaveStamp::IsLater(later, earlier, utc));
    EXPECT_FALSE(SaveStamp::IsLater(earlier, later, utc));
    EXPECT_FALSE(SaveStamp::IsLater(earlier, earlier, utc)) << "equal moments: neither is later";
    EXPECT_TRUE(SaveStamp::IsLater(earlier, 0, utc)) << "an empty slot is the earliest";
    EXPECT_FALSE(SaveStamp::IsLater(0, SaveStamp::FromUtcTicks(0), utc));

    // A plain value from another writer is compared as the local ticks it states.
    FakeClock tokyo = Zone(9 * kHour);
    EXPECT_FALSE(SaveStamp::IsLater(kFixtureMoment + 9 * kHour, earlier, tokyo));
    EXPECT_TRUE(SaveStamp::IsLater(kFixtureMoment + 9 * kHour + 1, earlier, tokyo));

    // Across the autumn change the clock goes back an hour: a save 40 minutes later in universal time
    // shows an earlier local time, and comparing local ticks follows what the player sees.
    const int64_t change = SaveStamp::TicksOf({2025, 11, 2, 6, 0, 0, 0});
    FakeClock eastern(0, [change](int64_t t) { return t < change ? -4 * kHour : -5 * kHour; });
    const int64_t before = SaveStamp::FromUtcTicks(SaveStamp::TicksOf({2025, 11, 2, 5, 30, 0, 0})); // 01:30 EDT
    const int64_t after = SaveStamp::FromUtcTicks(SaveStamp::TicksOf({2025, 11, 2, 6, 10, 0, 0}));  // 01:10 EST
    EXPECT_TRUE(SaveStamp::IsLater(before, after, eastern));
}

TEST(SaveStamp, DatesAndTicksConvertBothWays)
{
    const std::pair<Date, int64_t> cases[] = {
        {{1, 1, 1, 0, 0, 0, 0}, 0},
        {{1970, 1, 1, 0, 0, 0, 0}, 621355968000000000},
        {{2024, 2, 29, 12, 0, 0, 0}, 638448048000000000},
        {{1600, 3, 1, 0, 0, 0, 1}, 504646848000000001},
        {{9999, 12, 31, 23, 59, 59, 9999999}, SaveStamp::kMaxTicks},
    };
    for (const auto& [date, ticks] : cases)
    {
        EXPECT_EQ(SaveStamp::TicksOf(date), ticks) << date.year;
        EXPECT_EQ(SaveStamp::ToDate(ticks), date) << date.year;
    }
}

} // namespace

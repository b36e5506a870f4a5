#include "persistence/save/DeviceClock.h"

#include <chrono>
#include <ctime>

namespace
{
constexpr int64_t kTicksPerSecond = 10'000'000;
// 1970-01-01 00:00:00, the system clock's epoch, in ticks since year 1.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

class SystemClock final : public DeviceClock
{
public:
    int64_t UtcNowTicks() const override
    {
        auto since = std::chrono::system_clock::now().time_since_epoch();
        return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    }

    int64_t UtcOffsetTicks(int64_t utcTicks) const override
    {
        // Floor division, so moments before 1970 land in the right second.
        int64_t ticks = utcTicks - kUnixEpochTicks;
        int64_t seconds = ticks / kTicksPerSecond - (ticks % kTicksPerSecond < 0 ? 1 : 0);
        std::time_t t = static_cast<std::time_t>(seconds);
        std::tm local{};
        tzset(); // pick up a zone changed while running
        if (!localtime_r(&t, &local))
            return 0; // a moment the C library cannot place: universal time
        return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
    }
};
} // namespace

const DeviceClock& DeviceClock::System()
{
    static const SystemClock clock;
    return clock;
}

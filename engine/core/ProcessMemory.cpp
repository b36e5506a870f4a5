/*
 * Asks getrusage for the peak resident size of this process and converts it to bytes.
 */
#include "engine/core/ProcessMemory.h"

#include <sys/resource.h>

namespace engine
{

size_t PeakResidentBytes()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    // Linux reports kilobytes.
    return static_cast<size_t>(usage.ru_maxrss) * 1024u;
}

} // namespace engine

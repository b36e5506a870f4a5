#pragma once
// What the running process holds in memory, as the operating system counts it.

#include <cstddef>

namespace engine
{

// The most resident memory the process has held so far, in bytes (0 where it cannot be read).
size_t PeakResidentBytes();

} // namespace engine

#pragma once
// Decodes MS-NRBF bytes into the neutral tree. Every input is treated as hostile: lengths and counts
// are checked against what the remaining bytes can hold, nesting and the total number of array
// elements are bounded, and a truncated stream, an unknown record type, a duplicate or dangling
// object id or a missing root gives an error naming the byte offset. Nothing of any class runs.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/serialization/NrbfDocument.h"
#include "engine/serialization/NrbfResult.h"

namespace engine
{

struct NrbfReadLimits
{
    // Records written inside records (value types, inline objects and arrays).
    size_t maxNesting = 64;
    // Array elements over the whole stream; 0: one million plus 64 per input byte. Runs of nulls
    // (ObjectNullMultiple) let a few bytes declare many elements, so this is what bounds memory.
    size_t maxElements = 0;
};

class NrbfReader
{
public:
    static NrbfResult<NrbfDocument> Read(std::span<const uint8_t> bytes, const NrbfReadLimits& limits = {});
};

} // namespace engine

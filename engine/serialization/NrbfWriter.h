#pragma once
// Encodes the neutral tree as MS-NRBF bytes, laid out the way .NET's own writer lays them out, since
// stock readers depend on parts of that layout:
// - objects are written breadth-first from the root; a class instance or array met as a member or
//   element is a member reference there and its own top-level record later (a stock reader reads an
//   array written inline as a member value as null);
// - strings and value-type instances are written inline where first met, value types with negative ids;
// - the first object of a class carries the full class record, later ones refer to it;
// - a library record comes right before the first record that needs it;
// - runs of nulls in arrays use the null-multiple records.
// Ids are counted as .NET counts them, so a document read from a .NET file is written back to the
// same bytes.

#include <cstdint>
#include <vector>

#include "engine/serialization/NrbfDocument.h"
#include "engine/serialization/NrbfResult.h"

namespace engine
{

class NrbfWriter
{
public:
    static NrbfResult<std::vector<uint8_t>> Write(const NrbfDocument& document);
};

} // namespace engine

#pragma once
// Encodes graphs of the engine's values (records, structures, enumerations, lists, pairs, arrays,
// strings, numbers and surrogate-written engine types) as MS-NRBF and decodes them back.
//
// Encoding writes an object reached twice once and refers to it afterwards; decoding gives one shared
// object again. Decoding goes through the neutral tree (NrbfReader) and creates values only for
// types the game declares. A value of a class it does not know, where any value may stand, decodes
// as an NrbfUnknownClass naming that class; a class it does not know elsewhere, a root of another
// class than expected, a value of the wrong kind, a reference loop through value types and anything
// the reader rejects give an error result, never a crash.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/reflect/Value.h"
#include "engine/serialization/NrbfDocument.h"
#include "engine/serialization/NrbfDump.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfResult.h"
#include "engine/serialization/NrbfSurrogateSelector.h"
#include "engine/serialization/NrbfTypeNames.h"

namespace engine
{

class NrbfEncodeCache;

class NrbfFormatter
{
public:
    NrbfFormatter(NrbfNames names, NrbfSurrogateSelector selector, NrbfStreamingContext context = {});

    NrbfResult<std::vector<uint8_t>> Serialize(const Value& root) const;
    // `rootType` is the type the stream's root must have (a record type, typically).
    NrbfResult<Value> Deserialize(std::span<const uint8_t> bytes, const TypeInfo& rootType,
                                  const NrbfReadLimits& limits = {}) const;

    // For tools that work on the neutral tree: the tree of the bytes Serialize writes (encoding
    // itself writes bytes straight from the values), and the second half of Deserialize.
    NrbfResult<NrbfDocument> ToDocument(const Value& root) const;
    NrbfResult<Value> FromDocument(const NrbfDocument& document, const TypeInfo& rootType) const;

    // Member names of the enumerations the game declares, for dumps.
    NrbfDump::EnumNamer EnumNames() const;

    const NrbfSurrogateSelector& Selector() const { return *_selector; }
    const NrbfTypeNames& TypeNames() const { return *_typeNames; }
    NrbfStreamingContext Context() const { return _context; }

private:
    static std::shared_ptr<NrbfEncodeCache> NewEncodeCache();

    // Shared, so that copies of a formatter stay valid: the type names refer to the selector.
    std::shared_ptr<const NrbfSurrogateSelector> _selector;
    NrbfStreamingContext _context;
    std::shared_ptr<NrbfTypeNames> _typeNames;
    // What encoding learns of the types, once for all the streams (and copies) of this formatter.
    std::shared_ptr<NrbfEncodeCache> _encodeCache;
};

} // namespace engine

#pragma once
// A substitute encoder for a type that cannot describe itself in a stream (engine values and engine
// objects): it says which members to write for a value and builds a value back from them.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/serialization/NrbfSerializationInfo.h"

namespace engine
{

class NrbfSurrogateSelector;

// A member that a surrogate writes for every value of its type, stored in the value itself.
struct NrbfFixedMember
{
    std::string name;
    const TypeInfo* type = nullptr; // a number type
    size_t offset = 0;              // of the member's storage in the value's
};

class NrbfSurrogate
{
public:
    virtual ~NrbfSurrogate() = default;
    // Adds the members of `value` to the record being written.
    virtual void GetObjectData(const Value& value, NrbfSerializationInfo& info, NrbfStreamingContext context) const = 0;
    // Builds the value from the members of the record being read; `value` is a default value of the
    // registered type.
    virtual Value SetObjectData(const Value& value, const NrbfSerializationInfo& info, NrbfStreamingContext context,
                                const NrbfSurrogateSelector* selector) const = 0;

    // For a value type written as the same numbers every time: those members in order, exactly what
    // GetObjectData adds and SetObjectData reads (missing or non-number members read as 0), so that
    // a formatter can write and read them where the value stores them. Empty (the default) for a
    // surrogate that decides per value.
    virtual const std::vector<NrbfFixedMember>& FixedMembers() const
    {
        static const std::vector<NrbfFixedMember> none;
        return none;
    }
};

} // namespace engine

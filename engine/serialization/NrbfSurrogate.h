#pragma once
// A substitute encoder for a type that cannot describe itself in a stream (engine values and engine
// objects): it says which members to write for a value and builds a value back from them.

#include "engine/serialization/NrbfSerializationInfo.h"

namespace engine
{

class NrbfSurrogateSelector;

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
};

} // namespace engine

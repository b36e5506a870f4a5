#pragma once
// The encoder of an engine object that a save file only marks as present: it writes a record with no
// members, and reading gives back a blank that compares equal to no object, so the owner of the
// reference rebuilds it.

#include "engine/serialization/NrbfSurrogate.h"

class NrbfBlankSurrogate : public engine::NrbfSurrogate
{
public:
    void GetObjectData(const engine::Value&, engine::NrbfSerializationInfo&, engine::NrbfStreamingContext) const override {}
    engine::Value SetObjectData(const engine::Value& value, const engine::NrbfSerializationInfo&, engine::NrbfStreamingContext,
                                const engine::NrbfSurrogateSelector*) const override
    {
        return value; // the default of the registered type: no object
    }
};

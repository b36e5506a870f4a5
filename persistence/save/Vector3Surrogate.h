#pragma once
// Writes a 3-vector as its members x, y and z (Single) and builds the vector back from them.

#include "engine/serialization/NrbfSurrogate.h"

class Vector3Surrogate final : public engine::NrbfSurrogate
{
public:
    void GetObjectData(const engine::Value& value, engine::NrbfSerializationInfo& info,
                       engine::NrbfStreamingContext context) const override;
    engine::Value SetObjectData(const engine::Value& value, const engine::NrbfSerializationInfo& info,
                                engine::NrbfStreamingContext context,
                                const engine::NrbfSurrogateSelector* selector) const override;
    const std::vector<engine::NrbfFixedMember>& FixedMembers() const override;
};

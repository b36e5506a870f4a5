#pragma once
// Writes a rotation as its members x, y, z and w (Single) and builds the rotation back from them.

#include "engine/serialization/NrbfSurrogate.h"

class QuaternionSurrogate final : public engine::NrbfSurrogate
{
public:
    void GetObjectData(const engine::Value& value, engine::NrbfSerializationInfo& info,
                       engine::NrbfStreamingContext context) const override;
    engine::Value SetObjectData(const engine::Value& value, const engine::NrbfSerializationInfo& info,
                                engine::NrbfStreamingContext context,
                                const engine::NrbfSurrogateSelector* selector) const override;
    const std::vector<engine::NrbfFixedMember>& FixedMembers() const override;
};

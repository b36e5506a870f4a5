#pragma once
// Writes a colour as its members r, g, b and a (Single) and builds the colour back from them.

#include "engine/serialization/NrbfSurrogate.h"

class ColorSurrogate final : public engine::NrbfSurrogate
{
public:
    void GetObjectData(const engine::Value& value, engine::NrbfSerializationInfo& info,
                       engine::NrbfStreamingContext context) const override;
    engine::Value SetObjectData(const engine::Value& value, const engine::NrbfSerializationInfo& info,
                                engine::NrbfStreamingContext context,
                                const engine::NrbfSurrogateSelector* selector) const override;
    const std::vector<engine::NrbfFixedMember>& FixedMembers() const override;
};

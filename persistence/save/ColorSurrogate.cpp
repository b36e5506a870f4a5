/*
 * Converts a colour to four named single-precision values and back. GetObjectData and
 * SetObjectData must agree on the names, since the values are read back by name, and FixedMembers
 * describes the same four members by type and offset.
 */
#include "persistence/save/ColorSurrogate.h"

#include <cstddef>

#include "engine/math/MathTypes.h"

void ColorSurrogate::GetObjectData(const engine::Value& value, engine::NrbfSerializationInfo& info,
                                   engine::NrbfStreamingContext) const
{
    engine::Color c = value.Get<engine::Color>();
    info.AddValue("r", c.r);
    info.AddValue("g", c.g);
    info.AddValue("b", c.b);
    info.AddValue("a", c.a);
}

engine::Value ColorSurrogate::SetObjectData(const engine::Value&, const engine::NrbfSerializationInfo& info,
                                            engine::NrbfStreamingContext, const engine::NrbfSurrogateSelector*) const
{
    engine::Color c;
    c.r = info.GetSingle("r");
    c.g = info.GetSingle("g");
    c.b = info.GetSingle("b");
    c.a = info.GetSingle("a");
    return engine::Value::From(c);
}

const std::vector<engine::NrbfFixedMember>& ColorSurrogate::FixedMembers() const
{
    // Names, order and types match GetObjectData, and each offset locates the float inside Color.
    // The list is static, so the returned reference stays valid after the call.
    static const std::vector<engine::NrbfFixedMember> members{
        {"r", &engine::TypeOf<float>(), offsetof(engine::Color, r)},
        {"g", &engine::TypeOf<float>(), offsetof(engine::Color, g)},
        {"b", &engine::TypeOf<float>(), offsetof(engine::Color, b)},
        {"a", &engine::TypeOf<float>(), offsetof(engine::Color, a)},
    };
    return members;
}

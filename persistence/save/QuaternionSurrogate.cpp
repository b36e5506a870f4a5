/*
 * Moves a rotation between its value form and four named floats. GetObjectData adds them one by
 * one, SetObjectData reads them back by the same names, and FixedMembers describes the same four
 * by type and byte offset, so a change to a name or type has to be made in all three.
 */
#include "persistence/save/QuaternionSurrogate.h"

#include <cstddef>

#include "engine/math/MathTypes.h"

void QuaternionSurrogate::GetObjectData(const engine::Value& value, engine::NrbfSerializationInfo& info,
                                        engine::NrbfStreamingContext) const
{
    engine::Quaternion q = value.Get<engine::Quaternion>();
    info.AddValue("x", q.x);
    info.AddValue("y", q.y);
    info.AddValue("z", q.z);
    info.AddValue("w", q.w);
}

// Ignores the value passed in and builds a new quaternion from the stored numbers, without
// normalising them.
engine::Value QuaternionSurrogate::SetObjectData(const engine::Value&, const engine::NrbfSerializationInfo& info,
                                                 engine::NrbfStreamingContext, const engine::NrbfSurrogateSelector*) const
{
    engine::Quaternion q;
    q.x = info.GetSingle("x");
    q.y = info.GetSingle("y");
    q.z = info.GetSingle("z");
    q.w = info.GetSingle("w");
    return engine::Value::From(q);
}

const std::vector<engine::NrbfFixedMember>& QuaternionSurrogate::FixedMembers() const
{
    // Built on the first call and kept from then on, so the returned reference stays valid.
    static const std::vector<engine::NrbfFixedMember> members{
        {"x", &engine::TypeOf<float>(), offsetof(engine::Quaternion, x)},
        {"y", &engine::TypeOf<float>(), offsetof(engine::Quaternion, y)},
        {"z", &engine::TypeOf<float>(), offsetof(engine::Quaternion, z)},
        {"w", &engine::TypeOf<float>(), offsetof(engine::Quaternion, w)},
    };
    return members;
}

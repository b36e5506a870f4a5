/*
 * Converts a vector to three named floats and back. The fixed member list describes the same three
 * by type and byte offset, so its names and order have to stay in step with what GetObjectData
 * adds.
 */
#include "persistence/save/Vector3Surrogate.h"

#include <cstddef>

#include "engine/math/MathTypes.h"

void Vector3Surrogate::GetObjectData(const engine::Value& value, engine::NrbfSerializationInfo& info,
                                     engine::NrbfStreamingContext) const
{
    engine::Vector3 v = value.Get<engine::Vector3>();
    info.AddValue("x", v.x);
    info.AddValue("y", v.y);
    info.AddValue("z", v.z);
}

engine::Value Vector3Surrogate::SetObjectData(const engine::Value&, const engine::NrbfSerializationInfo& info,
                                              engine::NrbfStreamingContext, const engine::NrbfSurrogateSelector*) const
{
    // The incoming value is ignored; the result is built only from the stored members.
    return engine::Value::From(engine::Vector3{info.GetSingle("x"), info.GetSingle("y"), info.GetSingle("z")});
}

const std::vector<engine::NrbfFixedMember>& Vector3Surrogate::FixedMembers() const
{
    // Static because the method returns a reference, which must outlive the call.
    static const std::vector<engine::NrbfFixedMember> members{
        {"x", &engine::TypeOf<float>(), offsetof(engine::Vector3, x)},
        {"y", &engine::TypeOf<float>(), offsetof(engine::Vector3, y)},
        {"z", &engine::TypeOf<float>(), offsetof(engine::Vector3, z)},
    };
    return members;
}

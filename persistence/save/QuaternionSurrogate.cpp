#include "persistence/save/QuaternionSurrogate.h"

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

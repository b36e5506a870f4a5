#include "persistence/save/Vector3Surrogate.h"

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
    return engine::Value::From(engine::Vector3{info.GetSingle("x"), info.GetSingle("y"), info.GetSingle("z")});
}

#pragma once
// The root object type: a slot declared to hold a value of any type, such as the value of a saved
// field ("Pulls" -> 3, "Hint" -> "pull me"). Such a slot is an engine::Value that boxes the value
// itself; an empty Value is a null reference.

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

namespace engine
{

template <>
struct TypeOfImpl<Value>
{
    static const TypeInfo& Get();
};

class ObjectType final : public TypeInfo
{
public:
    ObjectType() : TypeInfo(TypeKind::Object, "System.Object") {}
    Value Default() const override { return Value::From<Value>(Value{}); }
    bool IsNullValue(const Value& v) const override
    {
        const Value* inner = v.As<Value>();
        return !inner || inner->IsNull();
    }
    const void* Identity(const Value& v) const override
    {
        const Value* inner = v.As<Value>();
        return inner ? inner->Identity() : nullptr;
    }
};

inline const TypeInfo& TypeOfImpl<Value>::Get()
{
    static ObjectType type;
    return type;
}

} // namespace engine

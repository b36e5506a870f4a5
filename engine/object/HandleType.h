/*
 * Lets reflection code read, compare and load Handle fields without knowing what they point to.
 * TypeOfImpl hands out one shared HandleType for each target type; callers holding only a Value
 * work through ObjectRefTypeBase, which exchanges plain Object pointers. References in JSON are
 * resolved by the DataContext, and a target of the wrong type ends up as a null handle.
 */
#pragma once
// Type descriptor of Handle<T> fields: references to scene objects and components. Scene data
// writes them as {"ref": "<object id or path>"} with an optional "component": "<class>".

#include <nlohmann/json.hpp>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/DataContext.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

namespace engine
{

class ObjectRefTypeBase : public TypeInfo
{
public:
    using TypeInfo::TypeInfo;
    virtual Object* GetObject(const Value& v) const = 0;
    virtual Value FromObject(Object* o) const = 0;
};

template <class T>
class HandleType final : public ObjectRefTypeBase
{
public:
    HandleType() : ObjectRefTypeBase(TypeKind::ObjectRef, "") {}
    std::string ComputeName() const override { return TypeName(); }

    static std::string TypeName()
    {
        if constexpr (std::is_same_v<T, GameObject>)
            return "Engine.GameObject";
        else
            return T::StaticClass().FullName();
    }
    // Null stands for GameObject, which has no class record, so callers must allow for it.
    const ClassInfo* Class() const override
    {
        if constexpr (std::is_same_v<T, GameObject>)
            return nullptr;
        else
            return &T::StaticClass();
    }
    Value Default() const override { return Value::From<Handle<T>>({}); }
    // Identity is the target's address, so two handles to one object match, and a handle whose
    // object was destroyed has the same identity as an empty one.
    const void* Identity(const Value& v) const override { return GetObject(v); }
    bool IsNullValue(const Value& v) const override { return GetObject(v) == nullptr; }
    Object* GetObject(const Value& v) const override
    {
        const Handle<T>* h = v.As<Handle<T>>();
        return h ? h->Get() : nullptr;
    }
    // The cast is checked: an object that isn't a T gives a null handle instead of a mistyped
    // pointer.
    Value FromObject(Object* o) const override { return Value::From<Handle<T>>(Handle<T>(dynamic_cast<T*>(o))); }
    Value FromJson(const nlohmann::json& data, DataContext& context) const override
    {
        if (data.is_null())
            return Default();
        if constexpr (std::is_same_v<T, GameObject>)
            return Value::From<Handle<T>>(Handle<T>(context.ResolveObject(data)));
        else
        {
            Component* c = context.ResolveComponent(data, T::StaticClass());
            return Value::From<Handle<T>>(Handle<T>(dynamic_cast<T*>(c)));
        }
    }
};

// GameObject is named separately because it derives from Object, not from Component.
template <class T>
    requires std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>
struct TypeOfImpl<Handle<T>>
{
    static const TypeInfo& Get()
    {
        // Built on first use and kept, so each call for the same T returns the same address.
        static HandleType<T> type;
        return type;
    }
};

} // namespace engine

#pragma once
// What a class's Reflect body uses to declare its fields and operations, and the type descriptors of
// records and structures. Include this in the .cpp file that holds ENGINE_DEFINE_CLASS.

#include <cstring>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/DataContext.h"

namespace engine
{

template <class T>
concept ReflectedClass = requires { T::StaticClass(); };

namespace detail
{
template <class T>
T* SelfAs(void* self)
{
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(static_cast<Component*>(self));
    else
        return static_cast<T*>(self);
}
template <class T>
const T* SelfAs(const void* self)
{
    return SelfAs<T>(const_cast<void*>(self));
}
// One per (class, member type), not per field: the member pointer comes as bytes.
template <class T, class M>
void* MemberAddress(void* self, const FieldInfo::MemberBytes& member)
{
    M T::*inClass;
    std::memcpy(&inClass, member.bytes, sizeof(inClass));
    return &(SelfAs<T>(self)->*inClass);
}
// Reads the members of a record or structure from a JSON object by name.
void ReadMembersFromJson(const ClassInfo& cls, void* self, const nlohmann::json& data, DataContext& context);
} // namespace detail

class FieldBuilder
{
public:
    FieldBuilder(ClassInfo& cls, size_t index) : _cls(cls), _index(index) {}
    // Keeps the field out of saves.
    FieldBuilder& DontSave();

private:
    ClassInfo& _cls;
    size_t _index;
};

template <class T>
class ClassBuilder
{
public:
    explicit ClassBuilder(ClassInfo& info) : _info(info) {}

    template <class M, class Owner>
    FieldBuilder Field(std::string name, M Owner::*member, Access access = Access::Public)
    {
        static_assert(std::is_base_of_v<Owner, T>, "the member must belong to the class");
        FieldInfo f;
        f.name = std::move(name);
        f.type = &TypeOf<M>();
        f.access = access;
        f.owner = &_info;
        M T::*inClass = member;
        static_assert(sizeof(inClass) <= sizeof(f.member.bytes), "a member pointer that does not fit");
        std::memcpy(f.member.bytes, &inClass, sizeof(inClass));
        f.address = &detail::MemberAddress<T, M>;
        f.values = &kValueAccess<M>;
        _info._fields.push_back(std::move(f));
        return FieldBuilder(_info, _info._fields.size() - 1);
    }
    template <class M, class Owner>
    FieldBuilder Protected(std::string name, M Owner::*member)
    {
        return Field(std::move(name), member, Access::Protected);
    }
    template <class M, class Owner>
    FieldBuilder Private(std::string name, M Owner::*member)
    {
        return Field(std::move(name), member, Access::Private);
    }

    // An operation without arguments, or with one argument of a reflected type. Return values are dropped.
    template <class R, class Owner>
    void Method(std::string name, R (Owner::*fn)())
    {
        AddMethod(std::move(name), nullptr, [fn](void* self, const Value&) { (detail::SelfAs<T>(self)->*fn)(); });
    }
    template <class R, class Owner, class A>
    void Method(std::string name, R (Owner::*fn)(A))
    {
        using Arg = std::remove_cvref_t<A>;
        AddMethod(std::move(name), &TypeOf<Arg>(), [fn](void* self, const Value& arg) {
            Value v = ConvertValue(arg, TypeOf<Arg>());
            const Arg* a = v.As<Arg>();
            Arg fallback{};
            (detail::SelfAs<T>(self)->*fn)(a ? *a : fallback);
        });
    }

    // Lower runs earlier in each frame phase; 0 for most classes (then scene order decides).
    void ExecutionOrder(int order) { _info._executionOrder = order; }

private:
    void AddMethod(std::string name, const TypeInfo* arg, std::function<void(void*, const Value&)> fn)
    {
        MethodInfo m;
        m.name = std::move(name);
        m.argType = arg;
        m.owner = &_info;
        m.invoke = std::move(fn);
        _info._methods.push_back(std::move(m));
    }

    ClassInfo& _info;
};

template <class T>
const ClassInfo& ClassRegistry::Define(const char* fullName)
{
    const ClassInfo* base = nullptr;
    if constexpr (!std::is_void_v<typename T::BaseClass>)
        base = &T::BaseClass::StaticClass();
    constexpr bool isComponent = std::is_base_of_v<Component, T>;
    auto info = std::make_unique<ClassInfo>(fullName, base, isComponent);
    info->_cppType = &typeid(T);
    info->_abstract = std::is_abstract_v<T>;
    if (base)
    {
        info->_flags = base->_flags;
        info->_executionOrder = base->_executionOrder;
    }
    if constexpr (isComponent)
    {
        // A class that overrides a per-frame hook joins that hook's list; the others cost nothing per frame.
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            info->_flags |= ClassHasUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            info->_flags |= ClassHasLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            info->_flags |= ClassHasFixedUpdate;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->_createComponent = [] { return std::unique_ptr<Component>(new T()); };
    }
    else if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    {
        info->_createRecord = [] { return Value::From<std::shared_ptr<T>>(std::make_shared<T>()); };
    }
    ClassInfo& stored = Insert(std::move(info));
    ClassBuilder<T> builder(stored);
    T::Reflect(builder);
    return stored;
}

// A serialisable class held by reference (std::shared_ptr<R>): shared and nullable.
template <class R>
class RecordType final : public TypeInfo
{
public:
    RecordType() : TypeInfo(TypeKind::Record, "") {}
    std::string ComputeName() const override { return R::StaticClass().FullName(); }
    const ClassInfo* Class() const override { return &R::StaticClass(); }
    Value Default() const override { return Value::From<std::shared_ptr<R>>(nullptr); }
    const void* Identity(const Value& v) const override
    {
        const auto* p = v.As<std::shared_ptr<R>>();
        return p ? p->get() : nullptr;
    }
    const void* IdentityAt(const void* at) const override { return static_cast<const std::shared_ptr<R>*>(at)->get(); }
    bool IsNullValue(const Value& v) const override { return Identity(v) == nullptr; }
    Value FromJson(const nlohmann::json& data, DataContext& context) const override
    {
        if (data.is_null())
            return Default();
        if (!data.is_object())
        {
            context.Error(Str("expected an object for ", Name(), ", found ", data.dump()));
            return Default();
        }
        auto record = std::make_shared<R>();
        detail::ReadMembersFromJson(R::StaticClass(), record.get(), data, context);
        return Value::From<std::shared_ptr<R>>(record);
    }
};

// A serialisable structure held by value.
template <class S>
class StructType final : public TypeInfo
{
public:
    StructType() : TypeInfo(TypeKind::Struct, "") {}
    std::string ComputeName() const override { return S::StaticClass().FullName(); }
    const ClassInfo* Class() const override { return &S::StaticClass(); }
    Value Default() const override { return Value::From<S>(S{}); }
    Value FromJson(const nlohmann::json& data, DataContext& context) const override
    {
        if (!data.is_object())
        {
            context.Error(Str("expected an object for ", Name(), ", found ", data.dump()));
            return Default();
        }
        S s{};
        detail::ReadMembersFromJson(S::StaticClass(), &s, data, context);
        return Value::From<S>(s);
    }
};

// Written with enable_if, not a requires clause: GCC 12 gives the members of two partial
// specializations that differ only in their constraints (this one and the assets' one) internal
// linkage, and each source file would then have a TypeInfo of its own for the same record.
template <class R>
struct TypeOfImpl<std::shared_ptr<R>, std::enable_if_t<ReflectedClass<R> && !std::is_base_of_v<Component, R>>>
{
    static const TypeInfo& Get()
    {
        static RecordType<R> type;
        return type;
    }
};

template <class S>
struct TypeOfImpl<S, std::enable_if_t<ReflectedClass<S> && !std::is_base_of_v<Component, S> && std::is_class_v<S>>>
{
    static const TypeInfo& Get()
    {
        static StructType<S> type;
        return type;
    }
};

} // namespace engine

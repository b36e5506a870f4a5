#pragma once
// The field registry: one ClassInfo per reflected class (components and serialisable records),
// declared once beside the class (see ClassRegistry.h). Scene data sets fields by name through it,
// the checkpoint captures and restores fields by name, and scene-bound events call operations by name.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/reflect/Value.h"

namespace engine
{

class Component;

enum class Access
{
    Public,
    Protected,
    Private,
};

struct FieldInfo
{
    std::string name;
    const TypeInfo* type = nullptr;
    Access access = Access::Public;
    bool dontSave = false;
    const ClassInfo* owner = nullptr;
    // How values of the member's type are read and written where the member is.
    const ValueAccess* values = nullptr;

    // `self` is the object: a Component* for component classes, the record itself otherwise.
    // The member inside it, to be read or written in place as a value of `type`.
    void* Address(void* self) const { return address(self, member); }
    const void* Address(const void* self) const { return address(const_cast<void*>(self), member); }

    Value Get(const void* self) const { return values->load(Address(self)); }
    // Sets the field; a value of another type is converted where that keeps its meaning
    // (numbers, enumerations), otherwise refused with false.
    bool Set(void* self, const Value& v) const;

    // The member pointer's bytes and the function of the declaring class and member type that
    // applies them to `self` (set by ClassBuilder).
    struct MemberBytes
    {
        alignas(std::max_align_t) unsigned char bytes[16];
    };
    MemberBytes member{};
    void* (*address)(void* self, const MemberBytes& member) = nullptr;
};

// A public operation that scene data may bind (button clicks, slider changes) or a message target.
struct MethodInfo
{
    std::string name;
    const TypeInfo* argType = nullptr; // null: no argument
    const ClassInfo* owner = nullptr;
    std::function<void(void* self, const Value& arg)> invoke;
};

enum ClassFlags : uint32_t
{
    ClassHasUpdate = 1u << 0,
    ClassHasLateUpdate = 1u << 1,
    ClassHasFixedUpdate = 1u << 2,
};

class ClassInfo
{
public:
    ClassInfo(std::string fullName, const ClassInfo* base, bool isComponent);

    // Namespace with dots, then the class name ("InteractableObjects.Location3.Trader").
    const std::string& FullName() const { return _fullName; }
    // The part after the last dot.
    std::string_view Name() const;
    const ClassInfo* Base() const { return _base; }
    bool IsComponent() const { return _isComponent; }
    bool IsAbstract() const { return _abstract; }
    bool IsSubclassOf(const ClassInfo& other) const; // true for the class itself too
    uint32_t Flags() const { return _flags; }
    int ExecutionOrder() const { return _executionOrder; }
    const std::type_info* CppType() const { return _cppType; }

    // Fields this class itself declares, in declaration order.
    const std::vector<FieldInfo>& DeclaredFields() const { return _fields; }
    // The instance fields reflection reports for this class: every field it declares, in order, then
    // the non-private fields of its bases, nearest base first (private base fields are not included).
    std::vector<const FieldInfo*> InstanceFields() const;
    // Any field of the class or its bases by name, private base fields included (scene data sets those).
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    const std::vector<MethodInfo>& DeclaredMethods() const { return _methods; }

    // A new component of this class; null for abstract classes and records.
    std::unique_ptr<Component> CreateComponent() const { return _createComponent ? _createComponent() : nullptr; }
    // A new record of this class, boxed as the shared value that fields hold; empty for components.
    Value CreateRecord() const { return _createRecord ? _createRecord() : Value{}; }

private:
    template <class T>
    friend class ClassBuilder;
    friend class ClassRegistry;
    friend class FieldBuilder;

    std::string _fullName;
    const ClassInfo* _base;
    std::vector<const ClassInfo*> _lineage; // the root class first, this class last
    bool _isComponent;
    bool _abstract = false;
    uint32_t _flags = 0;
    int _executionOrder = 0;
    const std::type_info* _cppType = nullptr;
    std::vector<FieldInfo> _fields;
    std::vector<MethodInfo> _methods;
    std::function<std::unique_ptr<Component>()> _createComponent;
    std::function<Value()> _createRecord;
};

} // namespace engine

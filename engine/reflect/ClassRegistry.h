/*
 * Provides the lookup interface for reflected classes and the macros that tie a C++ class to its
 * ClassInfo. The in-class macros declare StaticClass() and Reflect(); ENGINE_DEFINE_CLASS defines
 * StaticClass() and opens the body of Reflect(). The first StaticClass() call runs
 * ClassRegistry::Define, and a namespace-scope reference makes that call during static
 * initialisation. Lookups by name can therefore miss classes until static initialisation has
 * finished.
 */
#pragma once
// Declaring a reflected class takes two lines and a body:
//
//   // Foo.h
//   class Foo : public engine::Behaviour
//   {
//       ENGINE_CLASS(Foo, engine::Behaviour)
//   public:
//       int Count = 0;
//   private:
//       float _timer = 0;
//   };
//
//   // Foo.cpp
//   ENGINE_DEFINE_CLASS(Foo, "Namespace.Foo")
//   {
//       builder.Field("Count", &Foo::Count);
//       builder.Private("_timer", &Foo::_timer).DontSave();
//       builder.Method("Reset", &Foo::Reset);
//   }
//
// Serialisable records (held by fields as std::shared_ptr<Record>) and structures use ENGINE_RECORD
// and ENGINE_STRUCT in place of ENGINE_CLASS, with the same ENGINE_DEFINE_CLASS.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/ClassInfo.h"

namespace engine
{

// Declared only, since the macros name it just as a reference parameter; a file that uses
// ENGINE_DEFINE_CLASS needs ClassBuilder.h for the full type and for Define().
template <class T>
class ClassBuilder;

class ClassRegistry
{
public:
    static const ClassInfo* Find(std::string_view fullName);
    // Also accepts the short name (after the last dot) when exactly one class has it.
    static const ClassInfo* FindLoose(std::string_view name);
    // In order of full name, since the table is a sorted map; a class refused as a duplicate is
    // left out.
    static std::vector<const ClassInfo*> All();

    template <class T>
    static const ClassInfo& Define(const char* fullName); // in ClassBuilder.h

private:
    // Takes ownership and returns the object to go on filling in, which for a repeated full name
    // is not the one that lookups give.
    static ClassInfo& Insert(std::unique_ptr<ClassInfo> info);
};

} // namespace engine

// The extra step is needed because ## does not expand its operands: ENGINE_CONCAT(x_, __COUNTER__)
// gives x_7 when the counter is 7, where ## applied directly would give x___COUNTER__.
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

// GetClass() is virtual, so a call through a base pointer gives the object's own class; override
// makes the build fail if BaseType has none. Reflect() is a member, so it can take pointers to
// private fields. The macro ends in private:, which applies to what follows until another label.
#define ENGINE_CLASS(Class, BaseType)                                                                       \
public:                                                                                                     \
    using BaseClass = BaseType;                                                                             \
    using SelfClass = Class;                                                                                \
    static const ::engine::ClassInfo& StaticClass();                                                        \
    const ::engine::ClassInfo& GetClass() const override { return StaticClass(); }                          \
    static void Reflect(::engine::ClassBuilder<Class>& builder);                                            \
    friend class ::engine::ClassRegistry;                                                                   \
                                                                                                            \
private:

// The root of the component hierarchy declares itself with this form.
#define ENGINE_ROOT_CLASS(Class)                                                                            \
public:                                                                                                     \
    using BaseClass = void;                                                                                 \
    using SelfClass = Class;                                                                                \
    static const ::engine::ClassInfo& StaticClass();                                                        \
    virtual const ::engine::ClassInfo& GetClass() const { return StaticClass(); }                           \
    static void Reflect(::engine::ClassBuilder<Class>& builder);                                            \
    friend class ::engine::ClassRegistry;                                                                   \
                                                                                                            \
private:

// Adds no virtual GetClass(), so a record gains no vtable from it and its class is known from the
// static type. Unlike ENGINE_CLASS it leaves the access public.
#define ENGINE_RECORD_BASE(Class, BaseType)                                                                 \
public:                                                                                                     \
    using BaseClass = BaseType;                                                                             \
    static const ::engine::ClassInfo& StaticClass();                                                        \
    static void Reflect(::engine::ClassBuilder<Class>& builder);                                            \
    friend class ::engine::ClassRegistry;

#define ENGINE_RECORD(Class) ENGINE_RECORD_BASE(Class, void)
#define ENGINE_STRUCT(Class) ENGINE_RECORD_BASE(Class, void)

// The static local makes Define() run once, on the first call, so another file can ask for this
// class before this file's own initialisers have run. __COUNTER__ gives each registration in a
// file its own name. The last line has no body: the braces written after the macro become that of
// Reflect().
#define ENGINE_DEFINE_CLASS(Class, FullName)                                                                \
    const ::engine::ClassInfo& Class::StaticClass()                                                         \
    {                                                                                                       \
        static const ::engine::ClassInfo& info = ::engine::ClassRegistry::Define<Class>(FullName);          \
        return info;                                                                                        \
    }                                                                                                       \
    namespace                                                                                               \
    {                                                                                                       \
    [[maybe_unused]] const ::engine::ClassInfo& ENGINE_CONCAT(engineClassRegistration_, __COUNTER__) =      \
        Class::StaticClass();                                                                               \
    }                                                                                                       \
    void Class::Reflect([[maybe_unused]] ::engine::ClassBuilder<Class>& builder)

#pragma once
// A designer-bound list of calls: a button's click, a slider's value change, an animation-table
// entry. Scene data names each call's target and a public operation by name; the operation must be
// declared in the target class's Reflect body (builder.Method), which is how scene data reaches it.
//
//   "onClick": [
//     {"target": {"ref": "Panel", "component": "AimingPanel"}, "method": "Shoot"},
//     {"target": {"ref": "Dial"}, "method": "SetState", "argument": 2},
//     {"target": {"ref": "Hint"}, "method": "SetActive", "argument": false}
//   ]
//
// Without "component" the target is the object itself: "SetActive" (bool) acts on the object, any
// other name goes to the first of its components whose class declares that operation. A component
// target also takes "SetEnabled" (bool). A call's argument is the fixed "argument" when given, otherwise the
// value the event is invoked with (converted to the operation's argument type where numbers allow),
// otherwise the type's default. Calls run in list order, then the listeners code added at run time.
// A call whose target is gone is skipped; a name the target lacks is reported once, when the scene
// data is read, and that call is dropped.

#include <functional>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

namespace engine
{

class Component;
class DataContext;
class GameObject;

class EventListBase
{
public:
    size_t GetPersistentEventCount() const { return _calls.size(); }
    const std::string& GetPersistentMethodName(size_t index) const;
    // The target (a Component or a GameObject); null when gone or out of range.
    Object* GetPersistentTarget(size_t index) const;

    // Adds a designer-style call; false with one error line when the target has no such operation.
    bool AddPersistentCall(Component* target, const std::string& method, Value argument = {});
    bool AddPersistentCall(GameObject* target, const std::string& method, Value argument = {});
    void RemovePersistentCalls() { _calls.clear(); }

    // Reads the call list of scene data (see above), replacing the current calls.
    void ReadFromJson(const nlohmann::json& data, DataContext& context);

protected:
    void InvokePersistent(const Value& dynamicArgument) const;

private:
    enum class CallKind
    {
        Method,       // a reflected operation of a component
        SetActive,    // GameObject::SetActive(bool)
        SetEnabled,   // Component::SetEnabled(bool)
    };
    struct Call
    {
        Handle<Object> target;
        std::string method;
        CallKind kind = CallKind::Method;
        const MethodInfo* info = nullptr;
        bool hasArgument = false;
        Value argument;
    };
    // Resolves `method` on `target`; false when it names nothing. `onObject`: the target is an object.
    static bool Resolve(Object* target, bool onObject, const std::string& method, Call& out);
    // The type a call's fixed argument must have.
    static const TypeInfo* ArgumentType(const Call& call);

    std::vector<Call> _calls;
};

template <class... Args>
class EventList;

// An event without an argument.
template <>
class EventList<> : public EventListBase
{
public:
    using Token = Event<>::Token;
    Token AddListener(std::function<void()> f) { return _runtime.Add(std::move(f)); }
    bool RemoveListener(Token t) { return _runtime.Remove(t); }
    void RemoveAllListeners() { _runtime.Clear(); }
    size_t ListenerCount() const { return _runtime.Count(); }

    void Invoke() const
    {
        InvokePersistent({});
        _runtime.Invoke();
    }

private:
    Event<> _runtime;
};

// An event with one argument (a slider's value, a track entry...).
template <class T>
class EventList<T> : public EventListBase
{
public:
    using Token = typename Event<T>::Token;
    Token AddListener(std::function<void(T)> f) { return _runtime.Add(std::move(f)); }
    bool RemoveListener(Token t) { return _runtime.Remove(t); }
    void RemoveAllListeners() { _runtime.Clear(); }
    size_t ListenerCount() const { return _runtime.Count(); }

    void Invoke(T arg) const
    {
        // A type the field registry does not know reaches bound calls as their argument's default.
        if constexpr (Reflectable<T>)
            InvokePersistent(Value::From<T>(arg));
        else
            InvokePersistent({});
        _runtime.Invoke(arg);
    }

private:
    Event<T> _runtime;
};

template <class E>
class EventListType final : public TypeInfo
{
public:
    explicit EventListType(std::string name) : TypeInfo(TypeKind::EventList, std::move(name)) {}
    Value Default() const override { return Value::From<E>(E{}); }
    Value FromJson(const nlohmann::json& data, DataContext& context) const override
    {
        E e;
        e.ReadFromJson(data, context);
        return Value::From<E>(std::move(e));
    }
};

template <class... Args>
struct TypeOfImpl<EventList<Args...>>
{
    static const TypeInfo& Get()
    {
        static EventListType<EventList<Args...>> type(Name());
        return type;
    }
    static std::string Name()
    {
        std::string n = "Engine.EventList";
        if constexpr (sizeof...(Args) == 1)
        {
            using T = std::tuple_element_t<0, std::tuple<Args...>>;
            if constexpr (Reflectable<T>)
                n += "<" + TypeOf<T>().Name() + ">";
            else
                n += "<?>";
        }
        return n;
    }
};

} // namespace engine

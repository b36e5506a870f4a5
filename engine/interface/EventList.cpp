/*
 * Binds calls named in scene data or added by code to live targets, and runs them when the event
 * fires. ReadFromJson and both AddPersistentCall overloads go through Resolve, which looks the
 * name up once and leaves the target, the kind and the MethodInfo in a Call. An entry that does
 * not resolve is reported and not stored, so InvokePersistent can rely on `kind` and `info`
 * without a second lookup. Targets are held by handle, so each one is checked again when its turn
 * comes.
 */
#include "engine/interface/EventList.h"

#include <nlohmann/json.hpp>

#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/DataContext.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

const std::string& EventListBase::GetPersistentMethodName(size_t index) const
{
    // The result is a reference, so the out-of-range case needs an object that outlives the call.
    static const std::string none;
    return index < _calls.size() ? _calls[index].method : none;
}

Object* EventListBase::GetPersistentTarget(size_t index) const
{
    return index < _calls.size() ? _calls[index].target.Get() : nullptr;
}

// `target` must not be null, and `onObject` must match its real type, because the casts below are
// unchecked. On failure `out` holds only the method name.
bool EventListBase::Resolve(Object* target, bool onObject, const std::string& method, Call& out)
{
    out.method = method;
    if (onObject)
    {
        auto* o = static_cast<GameObject*>(target);
        // Tested before the components, so on an object target this name always means the object's
        // own switch.
        if (method == "SetActive")
        {
            out.target = o;
            out.kind = CallKind::SetActive;
            return true;
        }
        // The first match in component order wins, and the call is bound to that component, not
        // the object. It is therefore skipped once the component is gone, even if the object lives
        // on.
        for (size_t i = 0; i < o->ComponentCount(); ++i)
            if (const MethodInfo* m = o->ComponentAt(i)->GetClass().FindMethod(method))
            {
                out.target = o->ComponentAt(i);
                out.kind = CallKind::Method;
                out.info = m;
                return true;
            }
        return false;
    }
    auto* c = static_cast<Component*>(target);
    // A reflected operation comes before the built-in name, so a class that declares its own
    // "SetEnabled" gets that one called.
    if (const MethodInfo* m = c->GetClass().FindMethod(method))
    {
        out.target = c;
        out.kind = CallKind::Method;
        out.info = m;
        return true;
    }
    if (method == "SetEnabled")
    {
        out.target = c;
        out.kind = CallKind::SetEnabled;
        return true;
    }
    return false;
}

// Null means that the operation takes no argument.
const TypeInfo* EventListBase::ArgumentType(const Call& call)
{
    if (call.kind == CallKind::Method)
        return call.info ? call.info->argType : nullptr;
    return &TypeOf<bool>();
}

namespace
{
std::string TargetName(Object* target, bool onObject)
{
    if (onObject)
        return Str("'", static_cast<GameObject*>(target)->Path(), "'");
    auto* c = static_cast<Component*>(target);
    return Str(c->GetClass().FullName(), " on '", c->GetGameObject()->Path(), "'");
}
} // namespace

bool EventListBase::AddPersistentCall(Component* target, const std::string& method, Value argument)
{
    Call call;
    if (!target || !Resolve(target, false, method, call))
    {
        Log::Error(Str("event call: ", target ? TargetName(target, false) : "a missing target", " has no operation '",
                       method, "'"));
        return false;
    }
    // Must be read before the move below. An empty value means no fixed argument, so the call will
    // take whatever the event is invoked with.
    call.hasArgument = argument.HasValue();
    call.argument = std::move(argument);
    _calls.push_back(std::move(call));
    return true;
}

bool EventListBase::AddPersistentCall(GameObject* target, const std::string& method, Value argument)
{
    Call call;
    if (!target || !Resolve(target, true, method, call))
    {
        Log::Error(Str("event call: ", target ? TargetName(target, true) : "a missing target", " has no operation '",
                       method, "'"));
        return false;
    }
    call.hasArgument = argument.HasValue();
    call.argument = std::move(argument);
    _calls.push_back(std::move(call));
    return true;
}

void EventListBase::ReadFromJson(const nlohmann::json& data, DataContext& context)
{
    // Cleared before the data is checked, so null or malformed data leaves an empty list, not the
    // old calls.
    _calls.clear();
    if (data.is_null())
        return;
    if (!data.is_array())
    {
        context.Error(Str("an event list must be a list of calls, found ", JsonSummary(data)));
        return;
    }
    for (const nlohmann::json& item : data)
    {
        if (!item.is_object() || !item.contains("target") || !item.contains("method") || !item["method"].is_string())
        {
            context.Error(Str("an event call needs a \"target\" and a \"method\", found ", JsonSummary(item)));
            continue;
        }
        const nlohmann::json& ref = item["target"];
        std::string method = item["method"].get<std::string>();
        Object* target = nullptr;
        // {"ref": "Dial"} targets the object; {"ref": "Panel", "component": "AimingPanel"} targets
        // the component.
        bool onObject = !(ref.is_object() && ref.contains("component"));
        if (onObject)
            target = context.ResolveObject(ref);
        else
            target = context.ResolveComponent(ref, Component::StaticClass());
        if (!target)
            continue; // the context has reported the broken reference
        Call call;
        if (!Resolve(target, onObject, method, call))
        {
            context.Error(Str("event call: ", TargetName(target, onObject), " has no operation '", method, "'"));
            continue;
        }
        if (item.contains("argument"))
        {
            // An argument given to an operation without one is dropped, but the call itself is
            // still added.
            const TypeInfo* type = ArgumentType(call);
            if (!type)
                context.Error(Str("event call '", method, "' takes no argument; the argument is ignored"));
            else
            {
                call.hasArgument = true;
                call.argument = type->FromJson(item["argument"], context);
            }
        }
        _calls.push_back(std::move(call));
    }
}

void EventListBase::InvokePersistent(const Value& dynamicArgument) const
{
    // A call may change this list (or destroy its owner); run over a copy.
    std::vector<Call> calls = _calls;
    for (const Call& call : calls)
    {
        // Looked up inside the loop because an earlier call may have destroyed this target.
        Object* target = call.target.Get();
        if (!target)
            continue;
        // The fixed argument wins: a call bound with 2 gets 2 even when the event is invoked with
        // 0.7.
        const Value& arg = call.hasArgument ? call.argument : dynamicArgument;
        switch (call.kind)
        {
        case CallKind::Method:
            // The cast holds because Resolve stores a component for every Method call.
            call.info->invoke(static_cast<Component*>(target), arg);
            break;
        case CallKind::SetActive:
        case CallKind::SetEnabled:
        {
            // Without a value `b` stays empty and the fallback is false, so a "SetActive" call
            // with no argument on an event without one switches its object off.
            Value b = arg.HasValue() ? ConvertValue(arg, TypeOf<bool>()) : Value{};
            bool on = b.Get<bool>(false);
            if (call.kind == CallKind::SetActive)
                static_cast<GameObject*>(target)->SetActive(on);
            else
                static_cast<Component*>(target)->SetEnabled(on);
            break;
        }
        }
    }
}

} // namespace engine

/*
 * Switches a single component on and off and passes its routine requests to the engine's routine
 * runner, with the component as owner. Enabling goes through Awake, registration with the engine,
 * OnEnable and the queue for Start; disabling undoes the registration before OnDisable. The flags
 * _awoken and _enabledCalled are shared with GameObject, which runs the same steps when a whole
 * object is activated, so whichever side comes first does the work and the other skips it.
 */
#include "engine/object/Component.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine
{

ENGINE_DEFINE_CLASS(Component, "Engine.Component") {}

Component::~Component() = default;

const std::string& Component::Name() const
{
    static const std::string none;
    return _gameObject ? _gameObject->Name() : none;
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Without an object only the flag is stored; GameObject reads it when the component is added,
    // so one disabled beforehand gets Awake but no OnEnable.
    if (!_gameObject || IsDestroyPending())
        return;
    if (enabled)
    {
        if (_gameObject->ActiveInHierarchy())
        {
            if (!_awoken)
            {
                _awoken = true;
                Awake();
            }
            // Tested again because Awake may itself call SetEnabled: if it disables the component,
            // OnEnable must not follow, and if it disables and re-enables it, the inner call has
            // already run OnEnable.
            if (_enabled && !_enabledCalled)
            {
                _enabledCalled = true;
                Engine::Current().ComponentEnabled(this);
                OnEnable();
                if (!_started)
                    Engine::Current().QueueStart(this);
            }
        }
    }
    else if (_enabledCalled)
    {
        _enabledCalled = false;
        Engine::Current().ComponentDisabled(this);
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && _gameObject && !IsDestroyPending() && _gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) { return StartRoutine("", std::move(routine)); }

RoutineHandle Component::StartRoutine(std::string_view name, Routine routine)
{
    if (!routine.Valid())
        return {};
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || IsDestroyPending())
    {
        Log::Warning(Str("Routine '", name, "' couldn't be started because the game object '", Name(),
                         "' is inactive"));
        return {};
    }
    return Engine::Current().Routines().Start(this, name, routine.Release());
}

void Component::StopRoutine(std::string_view name) { Engine::Current().Routines().StopByName(this, name); }

void Component::StopRoutine(const RoutineHandle& routine)
{
    if (routine.Valid())
        Engine::Current().Routines().Stop(routine.State());
}

void Component::StopAllRoutines() { Engine::Current().Routines().StopAll(this); }

ENGINE_DEFINE_CLASS(Behaviour, "Engine.Behaviour") {}

} // namespace engine

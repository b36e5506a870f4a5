/*
 * Runs the clock of one state at a time, sends the state's timed events as messages to the game
 * object and raises StateEnded. Enabling registers with the render system and enters the default
 * state; from then on Advance moves `_time`, has FireEvents send what lies in the interval just
 * passed, and calls Enter for a following state. Messages and handlers may call back into Play or
 * SetController in mid-step, so the code compares `_state` with a copy taken beforehand before it
 * goes on.
 */
#include "engine/render/Animator.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/RenderSystem.h"

namespace engine
{

ENGINE_DEFINE_CLASS(Animator, "Engine.Animator")
{
    builder.Field("controller", &Animator::_controller);
    builder.Field("speed", &Animator::_speed);
    builder.Field("updateMode", &Animator::_updateMode);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller)
{
    // Stored before Enter, whose FireEvents looks the state up through `_controller`.
    _controller = std::move(controller);
    Enter(_controller ? _controller->DefaultState() : nullptr, 0.0f);
}

bool Animator::HasState(std::string_view state) const { return _controller && _controller->FindState(state); }

void Animator::Play(std::string_view state)
{
    // A one-shot that has ended stays at its end here as well; restarting it takes the overload
    // with a time of 0. A current name the controller lacks falls through, so that it is logged.
    if (state == _state && HasState(state))
        return;
    Play(state, 0, 0.0f);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime)
{
    // NaN and minus infinity count as "no time given" and keep the current state's time.
    if (std::isnan(normalizedTime) || normalizedTime == -std::numeric_limits<float>::infinity())
    {
        Play(state);
        return;
    }
    const AnimatorState* s = _controller ? _controller->FindState(state) : nullptr;
    if (!s)
    {
        Log::Error(Str("animator on '", Name(), "': no state '", state, "'",
                       _controller ? Str(" in '", _controller->Name(), "'") : std::string(" (no controller)")));
        return;
    }
    if (layer > 0)
        Log::Warning(Str("animator on '", Name(), "': only layer 0 exists; playing '", state, "' there"));
    // 0.25 of a 2 second state enters at 0.5 s; events before that point are not sent.
    Enter(s, normalizedTime * s->length);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const
{
    AnimatorStateInfo info;
    const AnimatorState* s = _controller ? _controller->FindState(_state) : nullptr;
    if (!s)
        return info;
    info.name = s->name;
    info.length = s->length;
    info.loop = s->loop;
    // A 2 second loop at `_time` 5 gives 2.5; a state without length counts as finished.
    info.normalizedTime = s->length > 0.0f ? _time / s->length : 1.0f;
    return info;
}

void Animator::Enter(const AnimatorState* state, float seconds)
{
    _state = state ? state->name : std::string();
    _time = seconds < 0.0f ? 0.0f : seconds;
    _endReported = false;
    // The interval excludes its lower edge, so -1 lets events at 0 through. The next Advance
    // starts from 0 and does not repeat them.
    if (state && _time == 0.0f)
        FireEvents(-1.0f, 0.0f); // events at the very start of the state
}

void Animator::FireEvents(float from, float to)
{
    const AnimatorState* s = _controller ? _controller->FindState(_state) : nullptr;
    if (!s || s->events.empty() || !GetGameObject())
        return;
    // Copies: a message may switch the state or the controller.
    std::vector<AnimatorStateEvent> events = s->events;
    std::string state = _state;
    for (const auto& e : events)
        if (e.time > from && e.time <= to)
        {
            GetGameObject()->SendMessage(e.function);
            if (_state != state)
                return;
        }
}

void Animator::Advance(float seconds)
{
    const AnimatorState* s = _controller ? _controller->FindState(_state) : nullptr;
    if (!s)
        return;
    // A negative product becomes 0: states do not run backwards.
    float step = seconds * _speed * s->speed;
    if (step < 0.0f)
        step = 0.0f;
    std::string state = _state;
    std::string next = s->next;
    // A state without length ends on its first Advance, whatever its loop flag says, and is
    // reported once.
    if (s->length <= 0.0f)
    {
        if (_endReported)
            return;
        _endReported = true;
        StateEnded.Invoke(state);
    }
    else if (s->loop)
    {
        // With length 1, `_time` 0.75 and step 1.5 the intervals are (0.75, 1], (-1, 1] and (-1,
        // 0.25], with two ends reported.
        float from = _time;
        _time += step;
        float len = s->length;
        // Cycle by cycle, so each pass fires its events and its end.
        for (float cycleStart = std::floor(from / len) * len; cycleStart < _time && _state == state; cycleStart += len)
        {
            float a = std::max(from, cycleStart) - cycleStart;
            float b = std::min(_time, cycleStart + len) - cycleStart;
            // A later cycle sends its events at 0 again; in the first cycle Enter has already sent
            // them.
            FireEvents(a == 0.0f && from > 0.0f ? -1.0f : a, b);
            if (_state == state && cycleStart + len <= _time)
                StateEnded.Invoke(state);
        }
        // A loop does not go on to `next`.
        return;
    }
    else
    {
        if (_endReported)
            return;
        float from = _time;
        // Time beyond the end is dropped: 0.4 plus 0.3 in a 0.5 second state stops at 0.5, and the
        // following state starts at 0.
        _time = std::min(_time + step, s->length);
        FireEvents(from, _time);
        if (_state != state || _time < s->length)
            return;
        // Set before the call, so a handler that advances the animator does not report the same
        // end twice.
        _endReported = true;
        StateEnded.Invoke(state);
    }
    // A handler that played another state has the last word.
    if (_state == state && !next.empty())
        Enter(_controller ? _controller->FindState(next) : nullptr, 0.0f);
}

float Animator::FrameDelta() const
{
    return _updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}


void Animator::OnEnable()
{
    if (RenderSystem* s = RenderSystem::Get())
        s->AddAnimator(this);
    Enter(_controller ? _controller->DefaultState() : nullptr, 0.0f);
}

void Animator::OnDisable()
{
    if (RenderSystem* s = RenderSystem::Get())
        s->RemoveAnimator(this);
}

} // namespace engine

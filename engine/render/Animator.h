#pragma once
// A small state animator: plays the named states of its controller, one at a time, and reports
// each time a state ends (a looping state at the end of every cycle). A state that ends and names a
// following state goes on to it; otherwise it holds its last moment. Enabling the animator (its
// object becoming active) starts the default state from the beginning. Advances after the routines,
// by scaled time (UnscaledTime mode: real time); a disabled animator holds still.
//
// Scene data fields: "controller" (name), "speed", "updateMode".

#include <memory>
#include <string>
#include <string_view>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/render/AnimatorController.h"

namespace engine
{

enum class AnimatorUpdateMode : int32_t
{
    Normal,
    UnscaledTime,
};
ENGINE_ENUM(AnimatorUpdateMode, "Engine.AnimatorUpdateMode", Normal, UnscaledTime)

struct AnimatorStateInfo
{
    std::string name;
    float length = 0.0f;
    // Cycles played: 0 at the start, 1 at the end of the first pass, growing past 1 while a loop runs.
    float normalizedTime = 0.0f;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component
{
    ENGINE_CLASS(Animator, Component)

public:
    const std::shared_ptr<AnimatorController>& controller() const { return _controller; }
    // A new controller starts its default state.
    void SetController(std::shared_ptr<AnimatorController> controller);
    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    AnimatorUpdateMode updateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

    // Switches to the state; playing the current state again keeps its time.
    void Play(std::string_view state);
    // Switches to the state at `normalizedTime` (0: its start), also when it is the current one.
    void Play(std::string_view state, int layer, float normalizedTime);
    bool HasState(std::string_view state) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // Advances by `seconds` now (as the frame step does).
    void Update(float seconds) { Advance(seconds); }

    // A state ended (its name): once at the end of a one-shot, at every cycle end of a loop.
    Event<const std::string&> StateEnded;

    // ---- render system use ----
    void OnEnable() override;
    void OnDisable() override;
    void Advance(float seconds);
    float FrameDelta() const;

private:
    void Enter(const AnimatorState* state, float seconds);
    void FireEvents(float from, float to);

    std::shared_ptr<AnimatorController> _controller;
    float _speed = 1.0f;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;

    std::string _state; // by name: the controller may be replaced
    float _time = 0.0f; // seconds into the state (growing across loop cycles)
    bool _endReported = false;
};

} // namespace engine

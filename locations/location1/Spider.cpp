/*
 * Moves the spider along a spline by changing CurrentI, the curve parameter, and placing the
 * transform at that point. Update drives a two-state machine: one state walks back to 0.5, the
 * other flees from the pointer. Both states share CurrentI and the Idle flag, which says whether
 * the run animation and its sound are off; it is separate from the machine's state, since the
 * spider can stand still while in the fleeing state.
 */
#include "locations/location1/Spider.h"

#include <cmath>

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "core/movement/BezierSpline.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/MathTypes.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Spider, "InteractableObjects.Location1.Spider")
{
    builder.Field("Animator", &Spider::Animator);
    builder.Field("Transform", &Spider::Transform);
    builder.Field("RunSpeed", &Spider::RunSpeed);
    builder.Field("ReactRange", &Spider::ReactRange);
    builder.Field("ComeBackRange", &Spider::ComeBackRange);
    builder.Field("ConnectedToSpline", &Spider::ConnectedToSpline);
    builder.Field("CurrentI", &Spider::CurrentI);
    builder.Field("Idle", &Spider::Idle);
    builder.Field("SoundHelper", &Spider::SoundHelper);
}

class Spider::SpiderIdleState : public FSMState
{
public:
    explicit SpiderIdleState(Spider& s) : _spider(s)
    {
        stateID = StateID::PlayerIdle;
        AddTransition(Transition::PlayerMove, StateID::PlayerMove);
        engine::Vector3 p = s.Moved()->position();
        _initialPosition = {p.x, p.y};
    }
    // Within 0.02 of the middle counts as home: at 0.51 the spider stays, at 0.55 it walks back.
    void DoBeforeEntering() override { _needBack = std::fabs(_spider.CurrentI - 0.5f) > 0.02f; }
    void Reason() override
    {
        if (_spider.PointerDistance() < _spider.ReactRange)
            _spider._fsm->PerformTransition(Transition::PlayerMove);
    }
    void Act() override
    {
        if (!_needBack)
        {
            if (!_spider.Idle)
                _spider.StopRunning();
            return;
        }
        // The step is in curve parameter, not world units: at RunSpeed 1 a 0.02 s frame moves
        // CurrentI by 0.02.
        float dt = engine::Time::deltaTime() * _spider.RunSpeed;
        // The side is judged by world x but arrival by CurrentI, so the walk back relies on a
        // curve whose x grows with its parameter.
        bool left = _spider.Moved()->position().x > _spider.PointAt(0.5f).x;
        // A run left over from the flight simply continues; a fresh start here makes no growl.
        if (_spider.Idle)
            _spider.StartRunning(false);
        _spider.Face(left ? 1.0f : -1.0f);
        _spider.CurrentI += left ? -dt : dt;
        _spider.PlaceAt(_spider.CurrentI);
        // The crossing step is not snapped to 0.5: from 0.51 a step of 0.02 ends at 0.49. The next
        // Act then stops the run.
        if (left ? _spider.CurrentI < 0.5f : _spider.CurrentI > 0.5f)
            _needBack = false;
    }

private:
    Spider& _spider;
    engine::Vector2 _initialPosition;
    bool _needBack = false;
};

class Spider::SpiderRunningState : public FSMState
{
public:
    explicit SpiderRunningState(Spider& s) : _spider(s)
    {
        stateID = StateID::PlayerMove;
        AddTransition(Transition::PlayerIdle, StateID::PlayerIdle);
    }
    void Reason() override
    {
        if (_spider.PointerDistance() > _spider.ComeBackRange)
            _spider._fsm->PerformTransition(Transition::PlayerIdle);
    }
    void Act() override
    {
        // With the default ranges, a pointer at distance 2 is outside 1.5 but inside 2.5: the
        // spider stands still without leaving this state, which prevents flickering between the
        // two states at one boundary.
        bool near = _spider.PointerDistance() < _spider.ReactRange;
        float dx = _spider.PointerDx();
        float dt = engine::Time::deltaTime() * _spider.RunSpeed;
        // A negative dx means the pointer is to the right, so the flight goes towards 0; otherwise
        // it goes towards 1. At the end it flees to, neither branch applies and the run stops.
        if (near && dx < 0.0f && _spider.CurrentI > 0.0f)
            Flee(1.0f, -dt);
        else if (near && dx >= 0.0f && _spider.CurrentI < 1.0f)
            Flee(-1.0f, dt);
        else if (!_spider.Idle)
            _spider.StopRunning();
    }

private:
    void Flee(float facing, float step)
    {
        // Face is called before the test so the scale is set even when Idle is already true. A
        // turn in mid-run restarts the run and growls again.
        bool turned = _spider.Face(facing);
        if (_spider.Idle || turned)
            _spider.StartRunning(true);
        _spider.CurrentI += step;
        _spider.PlaceAt(_spider.CurrentI);
    }

    Spider& _spider;
};

// The explicit Transform wins; without one the spider moves its own object.
engine::Transform* Spider::Moved() const { return Transform.Get() ? Transform.Get() : GetTransform(); }

engine::Vector3 Spider::PointAt(float t) const
{
    BezierSpline* s = ConnectedToSpline.Get();
    return s ? s->GetPoint(t) : Moved()->position();
}

void Spider::PlaceAt(float t) { Moved()->SetPosition(PointAt(t)); }

// Positive when the spider is to the right of the pointer. Without an input controller the pointer
// counts as being at x 0.
float Spider::PointerDx() const
{
    InputController* input = InputController::Instance();
    float px = input ? input->CurrentCursorPosition.x : 0.0f;
    return Moved()->position().x - px;
}

float Spider::PointerDistance() const
{
    InputController* input = InputController::Instance();
    engine::Vector2 pointer = input ? input->CurrentCursorPosition : engine::Vector2{};
    engine::Vector3 p = Moved()->position();
    return std::hypot(p.x - pointer.x, p.y - pointer.y);
}

bool Spider::Face(float x)
{
    engine::Vector3 wanted{x, 1.0f, 1.0f};
    bool changed = !(Moved()->localScale() == wanted);
    Moved()->SetLocalScale(wanted);
    return changed;
}

void Spider::StartRunning(bool growl)
{
    skeleton::Play(Animator.Get(), 0, "run", true);
    if (SoundHelperObject* s = SoundHelper.Get())
    {
        s->OnSoundLoopEvent("reaction" + std::to_string(engine::Random::Range(1, 3)), true);
        if (growl)
            s->OnSoundEvent("growl", true, 1, 3);
    }
    Idle = false;
}

void Spider::StopRunning()
{
    if (SoundHelperObject* s = SoundHelper.Get())
    {
        // The randomly chosen loop is not remembered, so both are switched off.
        s->OnSoundLoopEvent("reaction1", false);
        s->OnSoundLoopEvent("reaction2", false);
    }
    // Idle has to be true before OnComplete is called, because that handler returns early while
    // the spider runs and the run clip would stay on.
    Idle = true;
    OnComplete(nullptr);
}

void Spider::Start()
{
    PlaceAt(CurrentI);
    // The idle state's constructor reads the position, so the spider is placed on the curve first.
    MakeFSM();
    ListenComplete(Animator.Get(), this, &Spider::OnComplete);
    OnComplete(nullptr);
}

void Spider::MakeFSM()
{
    _fsm = std::make_unique<FSMSystem>();
    _fsm->AddState(std::make_unique<SpiderIdleState>(*this));
    _fsm->AddState(std::make_unique<SpiderRunningState>(*this));
}

// Chains one-shot idles: each completion while idle draws the next clip. A roll of 10 still gives
// idle2, 11 gives idle. The entry is ignored, so callers may pass null to start the chain.
void Spider::OnComplete(engine::TrackEntry*)
{
    if (!Idle)
        return;
    int r = engine::Random::Range(0, 100);
    skeleton::Play(Animator.Get(), 0, r > 10 ? "idle" : "idle2", false);
}

void Spider::Update()
{
    if (!_fsm)
        return;
    // The current state is fetched again for Act because Reason may have performed a transition.
    _fsm->CurrentState()->Reason();
    _fsm->CurrentState()->Act();
}

} // namespace location1

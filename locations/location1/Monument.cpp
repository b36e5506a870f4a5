/*
 * Drives a cannon through three states: asleep, active and finished. Activation wakes it, and
 * OnUse then opens the panel that controls it. SetAngle starts a routine that turns _currentAngle
 * over time and moves TargetingTransform with it, and Shoot fires along the line from the pivot to
 * that target. LastFlyRegistered ends the play: it makes a last turn, waits for _angling to drop,
 * then plays the closing animation. _angling is thus the signal between the turning routine and
 * those who wait for it.
 */
#include "locations/location1/Monument.h"

#include <cmath>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/fsm/FSMOwner.h"
#include "core/input/InputController.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/Instance.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/MonumentFakedAnimation.h"
#include "locations/location1/Muchocopter.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Monument, "InteractableObjects.Location1.Monument")
{
    builder.Field("RotationSpeed", &Monument::RotationSpeed);
    builder.Field("MinPower", &Monument::MinPower);
    builder.Field("MaxPower", &Monument::MaxPower);
    builder.Field("Animator", &Monument::Animator).DontSave();
    builder.Field("TargetingTransform", &Monument::TargetingTransform).DontSave();
    builder.Field("CountAngleFromTransform", &Monument::CountAngleFromTransform).DontSave();
    builder.Field("RotationHelper", &Monument::RotationHelper).DontSave();
    builder.Field("ModalUI", &Monument::ModalUI).DontSave();
    builder.Field("BulletPrefab", &Monument::BulletPrefab).DontSave();
    builder.Field("VerticeCollider", &Monument::VerticeCollider).DontSave();
    builder.Field("SoundHelper", &Monument::SoundHelper).DontSave();
    builder.Field("Muchocopter", &Monument::Muchocopter).DontSave();
    builder.Field("CurrentState", &Monument::CurrentState);
    builder.Field("AnimationsCompleted", &Monument::AnimationsCompleted);
    builder.Private("_currentAngle", &Monument::_currentAngle).DontSave();
    builder.Private("_Power", &Monument::_Power).DontSave();
    builder.Private("_lastShootTime", &Monument::_lastShootTime).DontSave();
    builder.Private("_angling", &Monument::_angling);
    builder.Method("Shoot", &Monument::Shoot);
    builder.Method("Activation", &Monument::Activation);
    builder.Method("LastFlyRegistered", &Monument::LastFlyRegistered);
}

// The sleeping state. It may go straight to the finished state as well as to the active one, so
// the ending does not depend on the cannon having been woken.
class Monument::MonumentInitialState : public FSMState
{
public:
    explicit MonumentInitialState(Monument& m) : _monument(m)
    {
        stateID = StateID::ObjectInitial;
        AddTransition(Transition::ObjectInteracted1, StateID::ObjectInteracted1);
        AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
    }
    void Reason() override {}
    void Act() override {}
    // Frozen in the first pose of the waking animation.
    void ClearState() override { _monument.PlayActivation(0.0f, 0.0f); }

private:
    Monument& _monument;
};

class Monument::MonumentActiveState : public FSMState
{
public:
    explicit MonumentActiveState(Monument& m) : _monument(m)
    {
        stateID = StateID::ObjectInteracted1;
        AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
    }
    void Reason() override {}
    void Act() override {}
    void ClearState() override
    {
        // Starts the waking animation 10 s in instead of from its beginning, and sets the speed to
        // 1, since the sleeping state leaves it at 0.
        _monument.PlayActivation(10.0f, 1.0f);
        // Set directly, without waiting for OnComplete to report the end of "activation".
        _monument.Active = true;
    }

private:
    Monument& _monument;
};

// The finished state, which sets the end result directly: no collider, "turn" moved to 10 s, and
// completion reported without the delay of WaitForAngleToComplete.
class Monument::MonumentDisabledState : public FSMState
{
public:
    explicit MonumentDisabledState(Monument& m) : _monument(m)
    {
        stateID = StateID::ObjectInteracted2;
        AddTransition(Transition::ObjectInitial, StateID::ObjectInitial);
    }
    void Reason() override {}
    void Act() override {}
    void ClearState() override
    {
        // LastFlyRegistered also destroys this collider, so it may already be gone.
        if (auto* c = _monument.GetComponent<engine::Collider2D>())
            engine::Engine::Destroy(c);
        if (engine::TrackEntry* e = skeleton::Play(_monument.Animator.Get(), 0, "turn", false))
            e->SetTrackTime(10.0f);
        if (location1::Muchocopter* copter = _monument.Muchocopter.Get())
            copter->EdgeT = 1.0f;
        _monument.AnimationsCompleted = true;
    }

private:
    Monument& _monument;
};

void Monument::Start()
{
    InteractableObject::Start();
    // Registered before the machine is built, so that completions of animations its states start
    // can reach OnComplete.
    ListenComplete(Animator.Get(), this, &Monument::OnComplete);
    MakeFSM();
}

void Monument::MakeFSM()
{
    // The states keep a reference to this monument, so they must not outlive it.
    FSMOwner::MakeFSMKeepRequest(Fsm, CurrentState, std::make_unique<MonumentInitialState>(*this),
                                 std::make_unique<MonumentActiveState>(*this), std::make_unique<MonumentDisabledState>(*this));
}

// Stored even when the machine refuses it.
void Monument::SetTransition(Transition t) { FSMOwner::SetTransitionKeepRequest(Fsm.get(), CurrentState, t); }

void Monument::PlayActivation(float trackTime, float timeScale)
{
    // The scale belongs to the whole animation state, not to one entry, so it also governs later
    // animations until it is set again.
    if (engine::AnimationState* st = skeleton::State(Animator.Get()))
        st->SetTimeScale(timeScale);
    // A trackTime of 0 leaves the new entry at its start.
    if (engine::TrackEntry* e = skeleton::Play(Animator.Get(), 0, "activation", false); e && trackTime > 0.0f)
        e->SetTrackTime(trackTime);
}

void Monument::Sound(const char* name) const
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(name);
}

void Monument::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    if (entry->AnimationName() == "turn")
    {
        // This collider is switched on when the closing turn has played out, apart from the timer
        // that sets AnimationsCompleted.
        if (engine::Collider2D* c = VerticeCollider.Get())
            c->SetEnabled(true);
    }
    else if (entry->AnimationName() == "activation")
        Active = true;
}

void Monument::Activation()
{
    // Plays from the start at normal speed, which also lifts the freeze of the sleeping state.
    PlayActivation(0.0f, 1.0f);
    Sound("activation");
    SetTransition(Transition::ObjectInteracted1);
}

void Monument::OnMouseClick()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    // A player holding an item is ignored unless IgnoreHands is set.
    if (!Usable || !p || (p->ObjectInHands.Get() && !IgnoreHands))
        return;
    StateID state = p->CurrentStateID();
    if (Active)
    {
        // Once active, the monument can be chosen as a target from standing, long idling or
        // walking. While inactive, a walking player is still redirected, but an idle one just
        // thinks and a long-idling one does not react.
        if (state == StateID::PlayerIdle || state == StateID::PlayerLongIdle || state == StateID::PlayerMove)
            p->SetTarget(this, false);
        return;
    }
    if (state == StateID::PlayerMove)
        p->SetTarget(this, false);
    else if (state == StateID::PlayerIdle)
        p->AnimationCall.Invoke("thinking", true, 0.0f);
}

void Monument::OnUse()
{
    if (!Active)
    {
        if (PlayerCharacter* p = PlayerCharacter::Instance())
            p->AnimationCall.Invoke("false", true, 0.0f);
    }
    else if (Usable)
        OpenModalUI();
}

void Monument::OpenModalUI()
{
    // This class raises Blocked but does not lower it again.
    if (InputController* input = InputController::Instance())
        input->Blocked = true;
    if (engine::GameObject* ui = ModalUI.Get())
        ui->SetActive(true);
}

bool Monument::CanShoot() const { return engine::Time::time() - _lastShootTime > 0.5f; }

void Monument::SetAngle(float angle)
{
    // Angles of 90 degrees or more to either side are dropped, and a turn already under way goes
    // on.
    if (std::fabs(angle) >= 90.0f)
        return;
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundLoopEvent("rotate", true);
    // Two turning routines would both write _currentAngle, so the old one is stopped first. It is
    // cut off before its own ending, and the new routine takes over clearing _angling and the
    // looped sound.
    StopRoutine("Angling");
    StartRoutine("Angling", AnglingTo(angle));
}

engine::Routine Monument::AnglingTo(float angle)
{
    _angling = true;
    // Turns at a constant RotationSpeed in degrees per second, which must be above zero. From 40
    // to -20 at 30 it takes 2 s, and after 0.5 s the angle is 25. If the angle is already reached,
    // timing is 0 and the loop is skipped.
    float timing = std::fabs(angle - _currentAngle) / RotationSpeed;
    float start = _currentAngle;
    float t = 0.0f;
    while (t < timing)
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
        // Within 1.5 degrees the angle snaps to its goal and stays there for the remaining frames.
        if (std::fabs(_currentAngle - angle) < 1.5f)
            _currentAngle = angle;
        else
            _currentAngle = engine::Mathf::Lerp(start, angle, t / timing);
        engine::Transform* helper = RotationHelper.Get();
        engine::Transform* pivot = CountAngleFromTransform.Get();
        if (!helper || !pivot)
            continue;
        // The helper is put back on the pivot each frame, because the step below moves it 5 units
        // along its own up direction. With an unrotated parent, angle 0 puts the target 5 above
        // the pivot and angle 90 puts it 5 to the left.
        helper->SetPosition(pivot->position());
        helper->SetLocalEulerAngles({0.0f, 0.0f, _currentAngle});
        helper->SetPosition(helper->position() + helper->TransformDirection(engine::Vector3::Up()) * 5.0f);
        if (engine::Transform* aim = TargetingTransform.Get())
            aim->SetPosition(helper->position());
    }
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundLoopEvent("rotate", false);
    // Lets WaitForAngleToComplete go on and ends the arrow's mirroring.
    _angling = false;
}

engine::Vector2 Monument::ShotImpulse() const
{
    engine::Transform* pivot = CountAngleFromTransform.Get();
    engine::Transform* aim = TargetingTransform.Get();
    if (!pivot || !aim)
        return {};
    // Normalising removes the distance to the target, so strength comes from power alone: limits
    // of 4 and 12 with power 0.5 give 8. A missing transform gives a zero impulse.
    engine::Vector3 impulse = (aim->position() - pivot->position()).Normalized() * engine::Mathf::Lerp(MinPower, MaxPower, _Power);
    return {impulse.x, impulse.y};
}

void Monument::Shoot()
{
    if (!CanShoot())
        return;
    Sound("shoot");
    // The pause starts here, so it counts even if no pivot or bullet is found below.
    _lastShootTime = engine::Time::time();
    skeleton::Play(Animator.Get(), 0, "shot", false);
    engine::Transform* pivot = CountAngleFromTransform.Get();
    if (!pivot)
        return;
    engine::GameObject* bullet = engine::SceneManager::Get().Instantiate(BulletPrefab);
    if (!bullet)
        return;
    bullet->GetTransform()->SetPosition(pivot->position());
    bullet->GetTransform()->SetRotation(engine::Quaternion::Identity());
    if (auto* body = bullet->GetComponent<engine::Rigidbody2D>())
        body->AddForce(ShotImpulse(), engine::ForceMode2D::Impulse);
    // Fired bullets are removed after 8 s, so they do not pile up.
    engine::Engine::Destroy(bullet, 8.0f);
    StartRoutine("BulletFront", BulletFront(bullet));
}

engine::Routine Monument::BulletFront(engine::Handle<engine::GameObject> bullet)
{
    co_await engine::WaitForSeconds(0.2);
    // The bullet may vanish during the wait, hence the handle. Its position is read after the
    // wait, so x and y keep their flight and just z changes.
    if (engine::GameObject* b = bullet.Get())
    {
        engine::Vector3 p = b->GetTransform()->position();
        b->GetTransform()->SetPosition({p.x, p.y, -9.0f});
    }
}

void Monument::LastFlyRegistered()
{
    // SetTransition stores the requested state even on refusal, so a repeated call ends here.
    if (CurrentState == StateID::ObjectInteracted2)
        return;
    if (auto* c = GetComponent<engine::Collider2D>())
        engine::Engine::Destroy(c);
    SetTransition(Transition::ObjectInteracted2);
    if (auto* panel = engine::FindObjectOfType<MonumentFakedAnimation>())
        panel->Hide();
    // Just under the limit of 90 that SetAngle accepts. The turn must begin before the waiting
    // routine, which waits only if _angling is already set.
    SetAngle(89.2775f);
    StartRoutine("WaitForAngleToComplete", WaitForAngleToComplete());
}

engine::Routine Monument::WaitForAngleToComplete()
{
    auto turned = [this] { return !_angling; };
    if (_angling)
        co_await engine::WaitUntil(turned);
    skeleton::Play(Animator.Get(), 0, "turn", false);
    Sound("complete");
    // A fixed delay counted from the start of "turn", not tied to that animation's completion
    // event.
    co_await engine::WaitForSeconds(6.2);
    AnimationsCompleted = true;
}

} // namespace location1

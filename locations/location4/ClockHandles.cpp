/*
 * Turns a drag on the dial into travel between periods. A press stores the pointer angle, Update
 * adds the angle moved per frame to both hands, and once the big hand passes ToRotateAngle, Travel
 * steps CurrentTime and starts the transition. A release short of that winds the hands back
 * through JumpBack. TransitionEffect blocks input, starts Handles to fade the hands, and two
 * seconds later has MoveForward switch window, map, camera and player. CurrentTime must hold its
 * new value before MoveForward runs, since it indexes both Windows and Maps.
 */
#include "locations/location4/ClockHandles.h"

#include <cmath>
#include <string>

#include "core/audio/SoundHelperObject.h"
#include "core/camera/CameraSizer.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/interaction/Utils.h"
#include "core/movement/BezierSpline.h"
#include "core/movement/Edge.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonUtilityBone.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location4/Services.h"
#include "locations/location4/Skeletons.h"
#include "persistence/services/AchievementsBase.h"

namespace location4
{

// CurrentTime, _prevT and _sinceTravel go into a save; the other fields carry DontSave.
// _timeTravelled is therefore false again in a new run, and the first travel repeats the UI switch
// and the hint.
ENGINE_DEFINE_CLASS(ClockHandles, "InteractableObjects.Location4.ClockHandles")
{
    builder.Field("soundHelper", &ClockHandles::soundHelper).DontSave();
    builder.Field("ToRotateAngle", &ClockHandles::ToRotateAngle).DontSave();
    builder.Field("Transform", &ClockHandles::Transform).DontSave();
    builder.Field("Camera", &ClockHandles::Camera).DontSave();
    builder.Field("CurrentTime", &ClockHandles::CurrentTime);
    builder.Field("Windows", &ClockHandles::Windows).DontSave();
    builder.Field("Maps", &ClockHandles::Maps).DontSave();
    builder.Field("TransitionAnimation", &ClockHandles::TransitionAnimation).DontSave();
    builder.Field("ParticleEffect", &ClockHandles::ParticleEffect).DontSave();
    builder.Field("Handle1", &ClockHandles::Handle1).DontSave();
    builder.Field("Handle2", &ClockHandles::Handle2).DontSave();
    builder.Field("HandleSprites", &ClockHandles::HandleSprites).DontSave();
    builder.Private("_lastAngle", &ClockHandles::_lastAngle).DontSave();
    builder.Private("_clicked", &ClockHandles::_clicked).DontSave();
    builder.Private("_freeRotation", &ClockHandles::_freeRotation).DontSave();
    builder.Private("_timeTravelled", &ClockHandles::_timeTravelled).DontSave();
    builder.Field("UIToActivateOnCompletion", &ClockHandles::UIToActivateOnCompletion).DontSave();
    builder.Field("UIToActivateOnCompletion2", &ClockHandles::UIToActivateOnCompletion2).DontSave();
    builder.Field("UIToDeactivateOnCompletion", &ClockHandles::UIToDeactivateOnCompletion).DontSave();
    builder.Field("BigHandle", &ClockHandles::BigHandle).DontSave();
    builder.Private("_bigHandleRot", &ClockHandles::_bigHandleRot).DontSave();
    builder.Private("_smallHandleRot", &ClockHandles::_smallHandleRot).DontSave();
    builder.Private("_usable", &ClockHandles::_usable).DontSave();
    builder.Field("Curve", &ClockHandles::Curve).DontSave();
    builder.Field("BackTime", &ClockHandles::BackTime).DontSave();
    builder.Private("_prevT", &ClockHandles::_prevT);
    builder.Private("_sinceTravel", &ClockHandles::_sinceTravel);
    builder.Private("_chainOpen", &ClockHandles::_chainOpen).DontSave();
}

namespace
{

// The big hand turns a twelfth of the small hand's way.
constexpr float BigHandRatio = 0.083333f;
// The quick past-present-future chain must take less than this many seconds of game time.
constexpr float ChainSeconds = 30.0f;
const engine::Vector3 HandsLocalPosition{1.685854f, 3.013777f, 48.60125f};

bool PlayerIdle()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->CurrentStateID() == StateID::PlayerIdle;
}

void SetZ(engine::Transform* t, float z)
{
    if (t)
        t->SetLocalEulerAngles({0.0f, 0.0f, z});
}

} // namespace

void ClockHandles::Start()
{
    // The number indexes Windows and Maps, so it is brought into range first: a saved -1 becomes
    // Past, and one above Future becomes Future.
    int saved = static_cast<int>(CurrentTime);
    if (saved < 0 || saved > static_cast<int>(TimeType::Future))
    {
        CurrentTime = saved < 0 ? TimeType::Past : TimeType::Future;
        engine::Log::Warning(GetGameObject()->Path() + ": ClockHandles: saved CurrentTime " + std::to_string(saved) +
                             " is no period; using " + std::to_string(static_cast<int>(CurrentTime)));
    }
    // A stamp from an earlier run (or a fresh start's 0) must not complete the quick chain; the saved
    // stamp itself stays as it was restored.
    _chainOpen = false;
    // The camera is no saved object: a load into another period brings it to that period's window.
    CameraToWindow();
    // Has to follow CameraToWindow, since the dial is placed from the camera's position.
    FollowCamera();
}

void ClockHandles::CameraToWindow()
{
    const size_t now = static_cast<size_t>(CurrentTime);
    engine::Camera* cam = Camera.Get();
    if (cam && now < Windows.Length() && Windows[now])
    {
        engine::Vector3 w = Windows[now]->GetTransform()->position();
        cam->GetTransform()->SetPosition({w.x, w.y, -100.0f});
    }
}

void ClockHandles::FollowCamera()
{
    // A camera at x 10, y 5 puts the dial at about x 8.55, y 4.23. Without a camera the offsets
    // count from the world origin.
    engine::Vector3 cam = Camera.Get() ? Camera->GetTransform()->position() : engine::Vector3{};
    ResetPos({cam.x + DialOffsetX, cam.y + DialOffsetY, DialZ});
}

void ClockHandles::ResetPos(engine::Vector3 newPos)
{
    engine::Transform* self = GetTransform();
    self->SetLocalPosition(HandsLocalPosition);
    if (engine::Transform* dial = self->parent())
        dial->SetPosition(newPos);
}

void ClockHandles::SetState(bool state)
{
    if (auto* c = GetGameObject()->GetComponent<engine::Collider2D>())
        c->SetEnabled(state);
    for (auto& s : HandleSprites)
        if (s)
            s->SetEnabled(state);
}

// Degrees from straight up, between -180 and 180: a pointer to the right of the centre gives -90,
// one to the left 90. Clockwise is negative, which is why forward travel tests for a negative big
// hand.
float ClockHandles::PointerAngle() const
{
    engine::Vector3 p = Utils::GetMousePositionDueToCamera(Camera.Get());
    engine::Vector3 c = Transform.Get() ? Transform->position() : GetTransform()->position();
    return engine::Vector2::SignedAngle({0.0f, 1.0f}, {p.x - c.x, p.y - c.y});
}

void ClockHandles::SetHandRotations(float smallHand, float bigHand)
{
    SetZ(Transform.Get(), smallHand);
    SetZ(BigHandle.Get(), bigHand);
}

void ClockHandles::OnPointerDown(engine::PointerEventData&)
{
    if (!PlayerIdle())
        return;
    _clicked = true;
    _lastAngle = PointerAngle();
    if (InputController* input = InputController::Instance())
        input->Dragging = true;
}

void ClockHandles::OnPointerUp(engine::PointerEventData&)
{
    _freeRotation = false;
    InputController* input = InputController::Instance();
    // While a transition blocks input, Handles resets the hands itself, so a release then must not
    // start JumpBack as well.
    if (!input || !input->GlobalBlocked)
    {
        // A stopped JumpBack leaves _usable false and the angles unreset; the new run begins from
        // the same angles and restores both at its end.
        StopRoutine("JumpBack");
        StartRoutine("JumpBack", JumpBack());
    }
    if (input)
        input->Dragging = false;
    _clicked = false;
}

void ClockHandles::Update()
{
    InputController* input = InputController::Instance();
    if (!PlayerIdle() || (input && input->GlobalBlocked) || !_usable || !_clicked)
        return;
    float angle = PointerAngle();
    float delta = angle - _lastAngle;
    _lastAngle = angle;
    // Crossing the bottom from 170 to -170 gives a delta of -340. The small hand may add it, since
    // -340 looks the same as 20, but the big hand would swing by about -28 degrees.
    _smallHandleRot += delta;
    // The pointer angle wraps at the bottom of the dial; that jump is not the big hand's.
    if (std::fabs(delta) < 180.0f)
        _bigHandleRot += delta * BigHandRatio;
    SetHandRotations(_smallHandleRot, _bigHandleRot);
    // Leaving after the hands have moved lets them follow the pointer without sound or travel
    // until the release clears the flag.
    if (_freeRotation)
        return;
    if (std::fabs(delta) > 9.0f)
        if (SoundHelperObject* s = soundHelper.Get())
            s->OnSoundEvent("clock", true, 1, 3, 0.0f);
    // At the default 30 degrees this takes just over one clockwise turn of the small hand: 360 *
    // 0.083333 is about 30. In the last period there is nowhere to go, so the hands turn freely
    // instead.
    if (_bigHandleRot < -ToRotateAngle)
    {
        if (CurrentTime < TimeType::Future)
        {
            Travel(+1);
            return;
        }
        _freeRotation = true;
    }
    if (_bigHandleRot > ToRotateAngle)
    {
        if (CurrentTime > TimeType::Past)
            Travel(-1);
        else
            _freeRotation = true;
    }
}

// Clearing _clicked ends the drag, so Update cannot travel again while the pointer is still down.
// Update keeps the step within the enum: it asks for +1 below Future and -1 above Past.
void ClockHandles::Travel(int direction)
{
    _clicked = false;
    TimeType old = CurrentTime;
    // The old period and stamp are used before they are overwritten. Past to Present at 100
    // seconds and on to Future at 120 makes 20, under ChainSeconds, and unlocks; at 130 the gap is
    // 30 and does not.
    TimeType oldPrev = _prevT;
    CurrentTime = static_cast<TimeType>(static_cast<int>(old) + direction);
    _prevT = old;
    float now = engine::Time::time();
    if (direction > 0 && old == TimeType::Present && oldPrev == TimeType::Past && _chainOpen &&
        now - _sinceTravel < ChainSeconds)
        AchievementsBase::Instance()->UnlockAchievement(AchievementsBase::AchievementsEnum::WENT_FROM_PAST_TO_FUTE_L4);
    _sinceTravel = now;
    _chainOpen = true;
    // The transition blocks input first, so the checkpoint of the player's idle waits until the new
    // period's window is shown; taken before, it would save the new period with the old window.
    StartRoutine("TransitionEffect", TransitionEffect(direction > 0));
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTransition(Transition::PlayerIdle);
}

engine::Routine ClockHandles::JumpBack()
{
    _usable = false;
    float t = 0.0f;
    // The small hand's start is worked out from the big hand, because _smallHandleRot can hold
    // whole-turn jumps from crossing the bottom. A big hand at -20 gives a small hand at -240,
    // which unwinds the way it was dragged.
    float startRot = _bigHandleRot / BigHandRatio;
    while (t < BackTime)
    {
        t += engine::Time::deltaTime();
        float k = Curve.Evaluate(t / BackTime);
        SetHandRotations(engine::Mathf::Lerp(startRot, 0.0f, k), engine::Mathf::Lerp(_bigHandleRot, 0.0f, k));
        co_await engine::NextFrame();
    }
    // The last step can overshoot BackTime, so exact zero is set here. The angles are cleared
    // after the loop because it interpolates from _bigHandleRot. A BackTime of 0 skips the loop
    // and lands here at once.
    SetHandRotations(0.0f, 0.0f);
    _bigHandleRot = _smallHandleRot = 0.0f;
    _usable = true;
}

engine::Routine ClockHandles::TransitionEffect(bool forward)
{
    if (!_timeTravelled)
    {
        SetActive(UIToActivateOnCompletion.Get(), true);
        SetActive(UIToActivateOnCompletion2.Get(), true);
        SetActive(UIToDeactivateOnCompletion.Get(), false);
        if (HintWindowController* hints = HintWindowController::Instance())
            hints->NewMessage();
        _timeTravelled = true;
    }
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = true;
    // Handles takes about 4.5 seconds, longer than input stays blocked, so a new travel can find
    // the old one running; two at once would write the same alphas.
    StopRoutine("Handles");
    StartRoutine("Handles", Handles());
    Play(TransitionAnimation.Get(), forward ? "Transition_clockwise" : "Transition_counterclockwise", false);
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("Transition");
    if (engine::GameObject* particles = ParticleEffect.Get())
    {
        particles->SetActive(true);
        if (auto* ps = particles->GetComponent<engine::ParticleSystem>())
            ps->Play();
    }
    // By two seconds Handles has made the hand sprites transparent and is waiting, so their jump
    // to the new window is not seen.
    co_await engine::WaitForSeconds(2.0);
    MoveForward();
    co_await engine::WaitForSeconds(2.0);
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = false;
}

void ClockHandles::MoveForward()
{
    const size_t now = static_cast<size_t>(CurrentTime);
    OnTimeChanged.Invoke(CurrentTime);
    for (size_t i = 0; i < Windows.Length(); ++i)
        SetActive(Windows[i].Get(), i == now);
    InputController* input = InputController::Instance();
    // Without a map for this period the player and the input controller keep what they had, while
    // window, camera and dial still change.
    VerticeMovementMap* map = now < Maps.Length() ? Maps[now].Get() : nullptr;
    if (input && map)
        input->CurrentMap = map;
    CameraToWindow();
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p && map)
    {
        p->SetTarget(map->CurrentPlayerEdge, map->PlayerCurrentT);
        // The player leans with the ground she stands on in the new period.
        Edge* edge = map->EdgeAt(map->CurrentPlayerEdge);
        if (edge && edge->Line && p->Transform)
        {
            engine::Vector3 dir = edge->Line->GetDirection(map->PlayerCurrentT);
            // Measured from the left, then folded into -90 to 90 so that a line gives the same
            // lean from either end: direction (1, 1) gives -135 and becomes 45, while (-1, -1)
            // gives 45 directly.
            float a = engine::Vector2::SignedAngle({-1.0f, 0.0f}, {dir.x, dir.y});
            if (a < -90.0f)
                a += 180.0f;
            if (a > 90.0f)
                a -= 180.0f;
            p->Transform->SetLocalEulerAngles({0.0f, 0.0f, a});
        }
    }
    if (p)
        p->SetTransition(Transition::PlayerIdle);
    if (CameraSizer* sizer = CameraSizer::Instance())
        sizer->ResetDefaults();
    FollowCamera();
    if (input)
    {
        input->GlobalBlocked = false;
        input->DontContinue = false;
    }
}

engine::Routine ClockHandles::Handles()
{
    float t = 0.0f;
    engine::SkeletonUtilityBone* bones[2] = {Handle1.Get(), Handle2.Get()};
    engine::Transform* hands[2] = {Transform.Get(), BigHandle.Get()};
    for (int i = 0; i < 2; ++i)
        if (bones[i])
        {
            // The bones start at the angles where the drag left the hands, so the animation can
            // take over without a jump as OverrideAlpha falls from 1 to 0.
            if (hands[i])
                bones[i]->GetTransform()->SetLocalRotation(hands[i]->localRotation());
            bones[i]->OverrideAlpha = 1.0f;
        }
    auto fade = [this](float alpha) {
        for (auto& s : HandleSprites)
            if (s)
                s->SetColor(engine::Color::White().WithAlpha(engine::Mathf::Clamp01(alpha)));
    };
    while (t < 1.0f)
    {
        t += engine::Time::deltaTime();
        for (engine::SkeletonUtilityBone* b : {Handle1.Get(), Handle2.Get()})
            if (b)
                b->OverrideAlpha = engine::Mathf::Clamp01(1.0f - t);
        // Falls twice as fast as the bones' override: at t 0.5 the sprites are fully transparent,
        // and fade clamps the negative values after that.
        fade(1.0f - 2.0f * t);
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(2.5);
    // Reset about 3.5 seconds in, while the sprites are transparent; they fade back in at angle
    // zero and the next drag starts from there.
    SetHandRotations(0.0f, 0.0f);
    _bigHandleRot = _smallHandleRot = 0.0f;
    t = 0.0f;
    while (t < 1.0f)
    {
        t += engine::Time::deltaTime();
        fade(t);
        co_await engine::NextFrame();
    }
}

} // namespace location4

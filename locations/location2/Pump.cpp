/*
 * Turns downward strokes of a dragged handle into a charge that lights a row of bulbs and finally
 * solves the pump. The pointer events only open and close a drag; Update moves the handle, adds
 * the charge, lights the bulbs, tests for the end and then lets some charge leak away. The spike
 * decides what a charge above the cap does: sparks without the flower, electricity with it. Once
 * solved, the pump ignores both pointer events and updates.
 */
#include "locations/location2/Pump.h"

#include <algorithm>
#include <cmath>

#include "core/input/InputController.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Players.h"
#include "locations/location2/Spike.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Pump, "InteractableObjects.Location2.Pump")
{
    using P = Pump;
    builder.Field("Spike", &P::Spike).DontSave();
    builder.Field("LightBulbs", &P::LightBulbs).DontSave();
    builder.Field("LastBulbBeforeSpike", &P::LastBulbBeforeSpike).DontSave();
    // Kept in the save, unlike the charge, so Start can switch the collider off again for a pump
    // that was solved earlier.
    builder.Private("_solved", &P::_solved);
    builder.Private("_dragging", &P::_dragging).DontSave();
    builder.Private("_startY", &P::_startY).DontSave();
    builder.Field("YOffsetPossible", &P::YOffsetPossible).DontSave();
    builder.Field("YUpOffsetPossible", &P::YUpOffsetPossible).DontSave();
    builder.Field("AmountMax", &P::AmountMax).DontSave();
    builder.Field("AmountPerCycle", &P::AmountPerCycle).DontSave();
    builder.Field("HardenCoefficient", &P::HardenCoefficient).DontSave();
    builder.Field("StartingHardenCoefficient", &P::StartingHardenCoefficient).DontSave();
    builder.Field("CollectedLooseAmount", &P::CollectedLooseAmount).DontSave();
    builder.Field("BackUpSpeed", &P::BackUpSpeed).DontSave();
    builder.Field("SoundHelper", &P::SoundHelper).DontSave();
    builder.Private("_amountCollected", &P::_amountCollected).DontSave();
    builder.Private("_offset", &P::_offset).DontSave();
    builder.Private("_playSound", &P::_playSound);
    builder.Private("_lastMousePos", &P::_lastMousePos).DontSave();
}

namespace
{
engine::Vector2 Pointer()
{
    const InputController* input = InputController::Instance();
    return input ? input->CurrentCursorPosition : engine::Vector2();
}

void SetDragging(bool on)
{
    if (InputController* input = InputController::Instance())
        input->Dragging = on;
}
} // namespace

// The cap is a share of the full row: with five bulbs and LastBulbBeforeSpike at 2 it is 2 / 4 =
// 0.5. The -1 for a short row avoids a division by zero and makes Update return early.
float Pump::Cap() const
{
    const size_t bulbs = LightBulbs.Length();
    return bulbs < 2 ? -1.0f : static_cast<float>(LastBulbBeforeSpike) / static_cast<float>(bulbs - 1);
}

float Pump::HandleY() const { return GetTransform()->position().y; }

void Pump::SetHandleY(float y)
{
    engine::Vector3 p = GetTransform()->position();
    p.y = y;
    GetTransform()->SetPosition(p);
}

void Pump::Start()
{
    InteractableObject::Start();
    _startY = HandleY();
    if (_solved)
        SetOwnCollider(GetGameObject(), false);
    // The charge cap divides by the row's length less one.
    if (LightBulbs.Length() < 2 && !_reportedBulbs)
    {
        _reportedBulbs = true;
        engine::Log::Warning("Pump \"" + GetGameObject()->Name() + "\": " + std::to_string(LightBulbs.Length()) +
                             " bulbs; the pump needs at least two and stays still");
    }
}

void Pump::OnPointerDown(engine::PointerEventData&)
{
    if (_solved)
        return;
    _dragging = true;
    SetDragging(true);
    _lastMousePos = Pointer();
    const engine::Vector3 p = GetTransform()->position();
    // Remembers how far the handle was from the pointer when grabbed, so an upward move does not
    // make it jump to the pointer.
    _offset = {p.x - _lastMousePos.x, p.y - _lastMousePos.y, 0.0f};
}

void Pump::OnPointerUp(engine::PointerEventData&)
{
    if (_solved)
        return;
    SetDragging(false);
    _dragging = false;
}

// Update can ask for the same state frame after frame, so the sounds depend on the state before
// SetActive: the spark sound and its loop start on the change to on, and the loop stops on the
// change to off.
void Pump::Sparks(bool on)
{
    location2::Spike* spike = Spike.Get();
    engine::GameObject* sparks = spike ? spike->Sparks.Get() : nullptr;
    if (!sparks)
        return;
    SoundHelperObject* s = SoundHelper.Get();
    if (on)
    {
        if (!sparks->ActiveSelf())
        {
            PlayClip(s, "sparkles");
            if (s)
                s->OnSoundLoopEvent("sparkles_idle", true);
        }
        sparks->SetActive(true);
    }
    else
    {
        if (sparks->ActiveSelf() && s)
            s->OnSoundLoopEvent("sparkles_idle", false);
        sparks->SetActive(false);
    }
}

void Pump::SpikeTest(float c)
{
    location2::Spike* spike = Spike.Get();
    const float cap = Cap();
    // With the flower on, electricity follows the cap exactly. Without it, sparks start above the
    // cap and stop below 0.05; in between they keep their state, which prevents flicker as the
    // charge leaks.
    if (spike && spike->FlowerOn())
    {
        const bool on = c > cap;
        if (engine::GameObject* e = spike->Electricity.Get())
            e->SetActive(on);
        spike->ElectricityActive = on;
    }
    else if (c > cap)
        Sparks(true);
    else if (c < 0.05f)
        Sparks(false);
}

// Leaving a stop arms the sound and reaching one plays it once, so a handle resting at the end
// stays silent. Both ends share the flag, which starts unarmed.
void Pump::EndStop(bool atStop, const char* sound)
{
    if (!atStop)
    {
        _playSound = true;
        return;
    }
    if (_playSound)
        PlayClip(SoundHelper.Get(), sound);
    _playSound = false;
}

void Pump::Update()
{
    InteractableObject::Update();
    const float cap = Cap();
    if (_solved || engine::Time::timeScale() == 0.0f || cap < 0.0f)
        return;
    const float lo = _startY - YOffsetPossible;
    const float hi = _startY + YUpOffsetPossible;
    float& c = _amountCollected;
    const bool flower = Spike && Spike->FlowerOn();
    if (!_dragging)
    {
        // BackUpSpeed is a distance per frame, not per second. The upper bound is the start
        // height, so a handle released above it returns there at once.
        SetHandleY(std::clamp(HandleY() + BackUpSpeed, lo, std::max(lo, _startY)));
        EndStop(std::abs(HandleY() - _startY) < 0.1f, "up_medium");
    }
    else
    {
        const engine::Vector2 m = Pointer();
        // Moving up, or holding still, places the handle by the pointer and adds no charge.
        if (m.y >= _lastMousePos.y)
            SetHandleY(std::clamp(m.y + _offset.y, lo, hi));
        else
        {
            const float target = std::clamp(HandleY() + (m.y - _lastMousePos.y), lo, hi);
            // The handle gets harder to push as the charge grows. With the default values, no
            // flower and a charge of 0.5, k is halfway from 1 to 0.5, or 0.75; a pointer drop of
            // 0.4 then moves the handle 0.3 and adds 0.03 charge.
            const float k = engine::Mathf::Lerp(flower ? StartingHardenCoefficient : 1.0f, HardenCoefficient,
                                                AmountMax > 0.0f ? c / AmountMax : 1.0f);
            const float step = (HandleY() - target) * k;
            SetHandleY(HandleY() - step);
            c += std::abs(step) * AmountPerCycle;
            EndStop(std::abs(HandleY() - lo) < 0.1f, "down_medium");
            if (!flower && c > cap)
            {
                c = cap;
                Sparks(true);
            }
            else
                SpikeTest(c);
        }
        _lastMousePos = m;
    }
    const size_t bulbs = LightBulbs.Length();
    // Bulb i lights once the charge passes i / (bulbs - 1). Five bulbs have thresholds 0, 0.25,
    // 0.5, 0.75 and 1, so a charge of 0.6 lights the first three. The early return above ensures
    // at least two bulbs here.
    for (size_t i = 0; i < bulbs; ++i)
        if (engine::GameObject* b = LightBulbs[i].Get())
            b->SetActive(static_cast<float>(i) / static_cast<float>(bulbs - 1) < c);
    SpikeTest(c);
    if (c >= 1.0f)
    {
        // The shared drag flag has to be cleared here, because OnPointerUp returns early once
        // _solved is set and would leave it on.
        SetDragging(false);
        _solved = true;
        _dragging = false;
        if (location2::Spike* spike = Spike.Get())
            spike->PumpActivated = true;
        SetOwnCollider(GetGameObject(), false);
        PlayClip(SoundHelper.Get(), "power_on");
        if (SoundHelperObject* s = SoundHelper.Get())
            s->OnSoundLoopEvent("sparkles_pump", false);
    }
    // The leak comes after the test for a full charge, so a stroke that reaches 1 counts before
    // any is lost. It runs during a drag too, and stops at zero.
    c = std::max(0.0f, c - CollectedLooseAmount * engine::Time::deltaTime());
}

} // namespace location2

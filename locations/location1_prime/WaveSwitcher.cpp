/*
 * Turns each button press into the next wave setting and hands it to the skeleton, the looping
 * sound and the water. OnUse starts the press, AwaitUse moves _currentState on after a delay and
 * plays the button animation, and the end of that animation brings OnComplete in to show the new
 * setting. The setting therefore changes before the picture does. Start rebuilds the matching
 * picture from the saved fields without a press.
 */
#include "locations/location1_prime/WaveSwitcher.h"

#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Spine.h"
#include "locations/location1_prime/Water.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(WaveSwitcher, "Location1_.WaveSwitcher")
{
    builder.Field("Water", &WaveSwitcher::Water);
    builder.Field("Animator", &WaveSwitcher::Animator);
    builder.Field("SoundHelper", &WaveSwitcher::SoundHelper);
    // Not saved: only the end of a running button animation clears this flag, so a loaded true
    // would leave OnUse ignoring presses.
    builder.Private("_waveSwitching", &WaveSwitcher::_waveSwitching).DontSave();
    builder.Private("_currentState", &WaveSwitcher::_currentState);
    builder.Private("_blocked", &WaveSwitcher::_blocked);
}

namespace
{
// The machine's looping sound by setting.
constexpr const char* kLoops[4] = {nullptr, "bulb1", "wave_2", "wave_3"};
} // namespace

void WaveSwitcher::Start()
{
    InteractableObject::Start();
    spine::OnComplete(Animator.Get(), this, &WaveSwitcher::OnComplete);
    Location1_::Water* water = Water.Get();
    // The range test also guards the kLoops index below, whose last valid value is 3. A blocked
    // machine takes this way whatever setting was saved with it.
    if (_blocked || _currentState <= 0 || _currentState > 3)
    {
        if (_blocked)
            SwitchColliders(false);
        spine::Set(Animator.Get(), 0, "idle", true);
        if (water)
            water->LoadState(Water::WaterState::Default);
        return;
    }
    const std::string n = std::to_string(_currentState);
    spine::Set(Animator.Get(), 0, "wave_" + n, true);
    spine::Set(Animator.Get(), 1, "bulb" + n, false);
    calls::Loop(SoundHelper.Get(), kLoops[_currentState], true);
    if (water)
        water->LoadState(static_cast<Water::WaterState>(_currentState));
}

// Switches the machine's collider and the pond's together, so a blocked machine also stops taps on
// the water.
void WaveSwitcher::SwitchColliders(bool on)
{
    if (auto* c = GetComponent<engine::Collider2D>())
        c->SetEnabled(on);
    if (Location1_::Water* w = Water.Get())
        if (auto* c = w->GetComponent<engine::Collider2D>())
            c->SetEnabled(on);
}

void WaveSwitcher::OnMouseClick()
{
    // Set anew on each click and before the base handles it, since the character may have changed
    // since the last one.
    NeedsPlayerRotation = calls::IsGirl();
    InteractableObject::OnMouseClick();
}

void WaveSwitcher::OnUse()
{
    if (!_waveSwitching)
        SwitchState();
    InteractableObject::OnUse();
}

void WaveSwitcher::SwitchState()
{
    const bool girl = calls::IsGirl();
    calls::Body("radio_click", true);
    calls::Sound(SoundHelper.Get(), girl ? "push_button_girl" : "push_button_cube");
    StartRoutine(AwaitUse());
}

engine::Routine WaveSwitcher::AwaitUse()
{
    // The girl's press takes twice as long as the cube's, 0.866 s against 0.433 s; the setting
    // moves only after it. From 2 it goes to 3, from 3 back to 0.
    co_await engine::WaitForSeconds{calls::IsGirl() ? 0.866 : 0.433};
    _currentState = _currentState >= 3 ? 0 : _currentState + 1;
    _waveSwitching = true;
    spine::Set(Animator.Get(), 2, "press_button", false);
}

void WaveSwitcher::OnComplete(engine::TrackEntry* entry)
{
    // Completions of the wave and bulb animations may arrive here too; only the button's may apply
    // a setting.
    if (entry->AnimationName() != "press_button")
        return;
    Location1_::Water* water = Water.Get();
    SoundHelperObject* sounds = SoundHelper.Get();
    switch (_currentState)
    {
    // Setting 0 is reached only from 3, so the loop to stop is wave_3. Likewise each later case
    // stops the loop of the setting before it.
    case 0:
        spine::Set(Animator.Get(), 0, "idle", true);
        spine::Empty(Animator.Get(), 1, 1.0f);
        calls::Loop(sounds, "wave_3", false);
        break;
    case 1:
        spine::Set(Animator.Get(), 0, "wave_1", true);
        spine::Set(Animator.Get(), 1, "bulb1", false);
        calls::Loop(sounds, "bulb1", true);
        break;
    case 2:
        spine::Set(Animator.Get(), 0, "wave_2", true);
        spine::Set(Animator.Get(), 1, "bulb2", false);
        calls::Loop(sounds, "bulb1", false);
        calls::Loop(sounds, "wave_2", true);
        break;
    default:
        spine::Set(Animator.Get(), 0, "wave_3", true);
        spine::Set(Animator.Get(), 1, "bulb3", false);
        calls::Loop(sounds, "wave_2", false);
        calls::Loop(sounds, "wave_3", true);
        break;
    }
    if (water)
        water->SwitchState(static_cast<Water::WaterState>(_currentState));
    _waveSwitching = false;
}

// Stops only the wave_3 loop, so it relies on being called at setting 3. _currentState keeps its
// value; _blocked is what makes Start choose the idle picture after a load.
void WaveSwitcher::Block()
{
    spine::Empty(Animator.Get(), 1, 1.0f);
    spine::Set(Animator.Get(), 0, "idle", true);
    calls::Loop(SoundHelper.Get(), "wave_3", false);
    _blocked = true;
    SwitchColliders(false);
}

} // namespace Location1_

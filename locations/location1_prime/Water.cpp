/*
 * Plays a chain of wave animations and gives out a full mug that depends on the current wave.
 * SwitchState starts a transition and OnComplete carries it on through kSteps until a loop is
 * reached, switching the wave sounds on the way; LoadState enters a loop directly. When a mug
 * reaches the water, OnDropReached swaps it for the one at the state's index, and in State3 it
 * also blocks the wave switcher and sends the water back to Default.
 */
#include "locations/location1_prime/Water.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/BodyWaits.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Spine.h"
#include "locations/location1_prime/WaveSwitcher.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Water, "Location1_.Water")
{
    builder.Field("WaveSwitcher", &Water::WaveSwitcher);
    builder.Field("MugsFull", &Water::MugsFull);
    builder.Field("Animator", &Water::Animator);
    builder.Field("CurrentState", &Water::CurrentState);
    builder.Field("SoundHelper", &Water::SoundHelper);
}

namespace
{

struct Step
{
    const char* completed;
    const char* next;
    bool loop;
    const char* sound;
    bool soundOn;
};
// Maps a finished animation to its successor and to a looped sound to switch on or off. After
// "wave_1_OUT" the wave 1 sound stops and "wave_2_IN" plays once; when that ends, "wave_2_LOOP"
// and its sound begin.
constexpr Step kSteps[] = {
    {"wave_1_IN", "wave_1_LOOP", true, "wave_1", true},   {"wave_1_OUT", "wave_2_IN", false, "wave_1", false},
    {"wave_2_IN", "wave_2_LOOP", true, "wave_2", true},   {"wave_2_OUT", "wave_3_IN", false, "wave_2", false},
    {"wave_3_IN", "wave_3_LOOP", true, "wave_3", true},   {"wave_3_OUT", "water_idle", true, "wave_3", false},
};

int Number(Water::WaterState s) { return static_cast<int>(s); }

} // namespace

void Water::Start()
{
    InteractableObject::Start();
    spine::OnComplete(Animator.Get(), this, &Water::OnComplete);
}

bool Water::OnDropObject(InventoryObjectRef item)
{
    // Set before the base call, so the base class sees whether this item's key contains "Mug"; the
    // match is case-sensitive.
    DropActive = item && item->Key.find("Mug") != std::string::npos;
    return InteractableObject::OnDropObject(item);
}

void Water::OnDropReached(InventoryObjectRef item)
{
    if (!item)
        return;
    item->Destroy();
    calls::Body("scoop_water", true);
    calls::Sound(SoundHelper.Get(), calls::IsGirl() ? "fill_water_girl" : "fill_water_cube");
    const int state = Number(CurrentState);
    if (state >= 0 && static_cast<size_t>(state) < MugsFull.Length() && MugsFull[static_cast<size_t>(state)])
    {
        if (PlayerCharacter* p = PlayerCharacter::Instance(); p && p->PlayerInventory)
            p->PlayerInventory->AddObjectToInventory(MugsFull[static_cast<size_t>(state)], false);
    }
    else
        engine::Log::Warning("Location1_.Water: no full mug for wave state " + std::to_string(state));
    if (CurrentState == WaterState::State3)
    {
        if (Location1_::WaveSwitcher* w = WaveSwitcher.Get())
            w->Block();
        const std::string scoop = CharacterUtils::GetValueFromDictionary("scoop_water");
        // The water calms only once the body's scoop animation completes; completions of other
        // animations return false and the wait goes on.
        body::CompletionUntil(this, [scoop](Water& w, engine::TrackEntry* e) {
            if (e->AnimationName() != scoop)
                return false;
            w.SwitchState(WaterState::Default);
            return true;
        });
    }
    InteractableObject::OnDropReached(item);
}

void Water::SwitchState(WaterState state)
{
    CurrentState = state;
    // Indexed by the target state, yet mostly naming the exit of the wave before it: entry 2 plays
    // "wave_1_OUT", and kSteps then leads to wave 2. Entry 0 lets wave 3 run out into
    // "water_idle".
    const char* into[4] = {"wave_3_OUT", "wave_1_IN", "wave_1_OUT", "wave_2_OUT"};
    const int n = Number(state);
    if (n >= 0 && n < 4)
        spine::Set(Animator.Get(), 0, into[n], false);
}

void Water::LoadState(WaterState state)
{
    CurrentState = state;
    const int n = Number(state);
    if (n <= 0 || n > 3)
    {
        spine::Set(Animator.Get(), 0, "water_idle", true);
        return;
    }
    spine::Set(Animator.Get(), 0, "wave_" + std::to_string(n) + "_LOOP", true);
    // No "_IN" animation completes on this path, so the loop sound that OnComplete would switch on
    // is started here.
    calls::Loop(SoundHelper.Get(), "wave_" + std::to_string(n), true);
}

void Water::OnComplete(engine::TrackEntry* entry)
{
    for (const Step& s : kSteps)
    {
        // The wave loops and "water_idle" are not in the table, so their completions change
        // nothing.
        if (entry->AnimationName() != s.completed)
            continue;
        spine::Set(Animator.Get(), 0, s.next, s.loop);
        calls::Loop(SoundHelper.Get(), s.sound, s.soundOn);
        if (std::string_view(s.completed) == "wave_3_OUT")
            calls::Sound(SoundHelper.Get(), "wave_3_out");
        return;
    }
}

} // namespace Location1_

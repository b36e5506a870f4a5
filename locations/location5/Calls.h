#pragma once
// Null-safe shorthands for the mountain's skeleton, sound and player calls, and one-shot listeners
// that unhook themselves once their handler reports that it is done. A missing skeleton, sound
// player or player does nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/TrackEntry.h"

namespace InteractableObjects::Location5
{

inline engine::AnimationState* StateOf(const engine::SkeletonComponent* s)
{
    return s ? s->GetAnimationState() : nullptr;
}

// Plays `name` on `track`; mix < 0 keeps the entry's own mix duration.
inline engine::TrackEntry* Play(const engine::SkeletonComponent* s, int track, std::string_view name, bool loop,
                                float mix = -1.0f)
{
    engine::AnimationState* st = StateOf(s);
    if (!st)
        return nullptr;
    engine::TrackEntry* e = st->SetAnimation(track, name, loop);
    if (e && mix >= 0.0f)
        e->SetMixDuration(mix);
    return e;
}

// Plays `name` once and shows its last frame at once.
inline engine::TrackEntry* PlayAtEnd(const engine::SkeletonComponent* s, int track, std::string_view name,
                                     float mix = -1.0f)
{
    engine::TrackEntry* e = Play(s, track, name, false, mix);
    if (e)
        e->SetTrackTime(e->AnimationDuration());
    return e;
}

// The animation on `track` ("" when none).
inline std::string Current(const engine::SkeletonComponent* s, int track = 0)
{
    engine::AnimationState* st = StateOf(s);
    engine::TrackEntry* e = st ? st->GetCurrent(track) : nullptr;
    return e ? e->AnimationName() : std::string();
}

// Duration of the animation on `track` (0 when none).
inline float CurrentDuration(const engine::SkeletonComponent* s, int track = 0)
{
    engine::AnimationState* st = StateOf(s);
    engine::TrackEntry* e = st ? st->GetCurrent(track) : nullptr;
    return e ? e->AnimationDuration() : 0.0f;
}

inline void Sound(SoundHelperObject* s, const std::string& name)
{
    if (s)
        s->OnSoundEvent(name);
}
inline void SoundRange(SoundHelperObject* s, const std::string& name, int min, int max)
{
    if (s)
        s->OnSoundEvent(name, true, min, max);
}
inline void Loop(SoundHelperObject* s, const std::string& name, bool on)
{
    if (s)
        s->OnSoundLoopEvent(name, on);
}

inline void SetActive(engine::GameObject* o, bool on)
{
    if (o)
        o->SetActive(on);
}
inline void SetActive(const engine::Handle<engine::GameObject>& o, bool on) { SetActive(o.Get(), on); }
template <class C>
void SetObjectActive(const engine::Handle<C>& c, bool on)
{
    if (C* p = c.Get())
        p->GetGameObject()->SetActive(on);
}

// Broadcasts an abstract body key to both bodies.
inline void BodyKey(const std::string& key, bool toAnimator)
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke(key, toAnimator, 0.0f);
}

inline bool IsCube()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->CurrentPlayerState() == PlayerState::CubeHead;
}

inline void GlobalBlock(bool on)
{
    if (InputController* i = InputController::Instance())
        i->GlobalBlocked = on;
}

inline bool PlayerIn(StateID state)
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->CurrentStateID() == state;
}

// Hooks `fn` to the skeleton's named events until it returns true; it is skipped (and dropped)
// once `owner` is gone.
template <class Owner>
void UntilEvent(const engine::SkeletonComponent* s, Owner* owner,
                std::function<bool(Owner&, engine::TrackEntry*, const engine::SkeletonEvent&)> fn)
{
    engine::AnimationState* st = StateOf(s);
    if (!st)
        return;
    auto token = std::make_shared<engine::Event<engine::TrackEntry*, const engine::SkeletonEvent&>::Token>(0);
    std::weak_ptr<engine::AnimationState> weak = st->weak_from_this();
    engine::Handle<Owner> self(owner);
    *token = st->OnEvent.Add([self, fn, token, weak](engine::TrackEntry* e, const engine::SkeletonEvent& ev) {
        Owner* o = self.Get();
        if (!o || fn(*o, e, ev))
            if (auto state = weak.lock())
                state->OnEvent.Remove(*token);
    });
}

// Hooks `fn` to the skeleton's completions until it returns true (dropped once `owner` is gone).
template <class Owner>
void UntilComplete(const engine::SkeletonComponent* s, Owner* owner, std::function<bool(Owner&, engine::TrackEntry*)> fn)
{
    engine::AnimationState* st = StateOf(s);
    if (!st)
        return;
    auto token = std::make_shared<engine::Event<engine::TrackEntry*>::Token>(0);
    std::weak_ptr<engine::AnimationState> weak = st->weak_from_this();
    engine::Handle<Owner> self(owner);
    *token = st->OnComplete.Add([self, fn, token, weak](engine::TrackEntry* e) {
        Owner* o = self.Get();
        if (!o || fn(*o, e))
            if (auto state = weak.lock())
                state->OnComplete.Remove(*token);
    });
}

// Hooks a member handler to every completion of the skeleton while the owner lives.
template <class Owner>
void OnEveryComplete(const engine::SkeletonComponent* s, Owner* owner, void (Owner::*handler)(engine::TrackEntry*))
{
    UntilComplete<Owner>(s, owner, [handler](Owner& o, engine::TrackEntry* e) {
        (o.*handler)(e);
        return false;
    });
}

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
inline bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A saved index outside [min, max] is answered with `fallback` and one log line naming the object.
int CheckedIndex(const engine::Component& owner, const char* field, int value, int min, int max, int fallback);
// A saved array of the wrong length (or none) is made anew with `length` entries of `fill`; a
// wrong length gets one log line naming the object.
void LogArrayRemade(const engine::Component& owner, const char* field, size_t had, size_t length);

template <class A, class V = bool>
void CheckedArray(const engine::Component& owner, const char* field, A& array, size_t length, V fill = V{})
{
    if (!array.IsNull() && array.Length() == length)
        return;
    if (!array.IsNull())
        LogArrayRemade(owner, field, array.Length(), length);
    array = A::New(length);
    for (size_t i = 0; i < length; ++i)
        array[i] = fill;
}

// Entry `index` of a designer table of names ("" when the table is short).
template <class A>
std::string NameAt(const A& names, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= names.Length())
        return {};
    return names[static_cast<size_t>(index)];
}

} // namespace InteractableObjects::Location5

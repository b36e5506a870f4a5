#pragma once
// The last location's shorthands for skeletons, sounds, the player, the input locks and one-shot
// listeners. Every call accepts a missing skeleton, sound player, player or input controller and
// then does nothing (a getter answers a neutral value).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/TrackEntry.h"

namespace location1pp
{

// ---- skeletons ----

// Sets `name` on `track`; a mix below 0 keeps the entry's default mix.
engine::TrackEntry* Anim(const engine::SkeletonComponent* skeleton, int track, std::string_view name, bool loop,
                         float mix = -1.0f);
// Sets `name` once on `track` and jumps it to its last frame.
engine::TrackEntry* AnimAtEnd(const engine::SkeletonComponent* skeleton, int track, std::string_view name);
// The animation playing on `track`, "" when none.
std::string AnimOn(const engine::SkeletonComponent* skeleton, int track = 0);
// Its duration, 0 when none.
float AnimLength(const engine::SkeletonComponent* skeleton, int track = 0);
void EmptyTrack(const engine::SkeletonComponent* skeleton, int track, float mix);

// ---- sounds, objects ----

void Sfx(SoundHelperObject* sound, const std::string& name);
void SfxLoop(SoundHelperObject* sound, const std::string& name, bool on);
void Show(engine::GameObject* object, bool on);
template <class C>
void ShowOwner(const engine::Handle<C>& component, bool on)
{
    if (C* c = component.Get())
        c->GetGameObject()->SetActive(on);
}
bool Contains(std::string_view text, std::string_view part);

// ---- player, input, saves ----

void BodyCall(const std::string& key, bool toAnimator);
bool IsCubeForm();
bool IsGirlForm();
bool PlayerIs(StateID state);
engine::Transform* PlayerTransform();
void SetGlobalBlocked(bool on);
void SetBlockSaves(bool on);
// Blocked and Dragging together, as an open panel holds them.
void SetPanelLocks(bool on);
bool GlobalBlockedNow();
void Checkpoint();
// The current body's skeleton name for an abstract key matches the entry.
bool IsBodyKey(const engine::TrackEntry* entry, const std::string& key);

// ---- one-shot listeners ----
// A listener runs until its handler returns true (then it removes itself) or until `owner` is
// gone. Returns a remover for early removal (a no-op once it is gone).

using Remover = std::function<void()>;
Remover OnCompleteUntil(const engine::SkeletonComponent* skeleton, const engine::Component* owner,
                        std::function<bool(engine::TrackEntry*)> handler);
Remover OnStartUntil(const engine::SkeletonComponent* skeleton, const engine::Component* owner,
                     std::function<bool(engine::TrackEntry*)> handler);
Remover OnEventUntil(const engine::SkeletonComponent* skeleton, const engine::Component* owner,
                     std::function<bool(engine::TrackEntry*, const engine::SkeletonEvent&)> handler);

// ---- saved numbers ----

// A saved index outside [min, max] logs one line naming the owner and field and answers `fallback`.
int ValidIndex(const engine::Component& owner, const char* field, int value, int min, int max, int fallback);
// A saved array that is not of `length` logs one line (when it is there at all) and is made anew
// from `fallback` (the scene's value) or, when that does not fit either, filled with `fill`.
void LogBadArray(const engine::Component& owner, const char* field, size_t had, size_t length);
template <class A, class V>
void ValidArray(const engine::Component& owner, const char* field, A& array, const A& fallback, size_t length, V fill)
{
    if (!array.IsNull() && array.Length() == length)
        return;
    if (!array.IsNull())
        LogBadArray(owner, field, array.Length(), length);
    array = A::New(length);
    for (size_t i = 0; i < length; ++i)
        array[i] = (!fallback.IsNull() && fallback.Length() == length) ? fallback[i] : fill;
}

} // namespace location1pp

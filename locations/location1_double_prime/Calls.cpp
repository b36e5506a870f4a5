/*
 * Gives the location null-tolerant free functions for animation, sound, player, input and save
 * calls, so a caller can hand over whatever its handle yields without checking it first. Skeleton
 * calls reach the animation state through StateOf, and the three listener functions pass a
 * different event to the one template, ListenUntil. Nothing is kept here between calls: a
 * listener's bookkeeping lives in the closures it registers, and the singletons are looked up
 * afresh on each call.
 */
#include "locations/location1_double_prime/Calls.h"

#include "core/interaction/CharacterUtils.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "persistence/save/SaveLoadMenu.h"

namespace location1pp
{

namespace
{

engine::AnimationState* StateOf(const engine::SkeletonComponent* skeleton)
{
    return skeleton ? skeleton->GetAnimationState() : nullptr;
}

engine::TrackEntry* CurrentEntry(const engine::SkeletonComponent* skeleton, int track)
{
    engine::AnimationState* state = StateOf(skeleton);
    return state ? state->GetCurrent(track) : nullptr;
}

// Registers `handler` on one of the state's events; it is dropped once it reports done or its
// owner is gone.
template <class... Args>
Remover ListenUntil(const engine::SkeletonComponent* skeleton, const engine::Component* owner,
                    engine::Event<Args...> engine::AnimationState::*event, std::function<bool(Args...)> handler)
{
    engine::AnimationState* state = StateOf(skeleton);
    if (!state || !handler)
        return [] {};
    // Held weakly, so a kept remover does not prolong the state's life and does nothing once the
    // state is gone.
    std::weak_ptr<engine::AnimationState> weak = state->weak_from_this();
    // The drop closure is built before Add has returned an id, so both closures share this heap
    // cell and Add's result is written into it afterwards.
    auto token = std::make_shared<uint64_t>(0);
    // A handle lets the listener notice that the owner has gone. Removal is therefore lazy: it
    // happens at the next event, not at the moment the owner dies.
    engine::Handle<engine::Component> alive(const_cast<engine::Component*>(owner));
    auto drop = [weak, token, event] {
        if (auto s = weak.lock())
            (s.get()->*event).Remove(*token);
    };
    *token = (state->*event).Add([alive, handler, drop](Args... args) {
        // The owner is tested first, so a handler that captured the owner's raw pointer is not run
        // after the owner is gone.
        if (!alive.Get() || handler(args...))
            drop();
    });
    return drop;
}

} // namespace

// Returns the new entry for further tuning, or null when there is no state, so callers must test
// it before use.
engine::TrackEntry* Anim(const engine::SkeletonComponent* skeleton, int track, std::string_view name, bool loop,
                         float mix)
{
    engine::AnimationState* state = StateOf(skeleton);
    if (!state)
        return nullptr;
    engine::TrackEntry* entry = state->SetAnimation(track, name, loop);
    // Zero is a real setting here, a cut without blending; only a negative mix leaves the entry's
    // default alone.
    if (entry && mix >= 0.0f)
        entry->SetMixDuration(mix);
    return entry;
}

engine::TrackEntry* AnimAtEnd(const engine::SkeletonComponent* skeleton, int track, std::string_view name)
{
    engine::TrackEntry* entry = Anim(skeleton, track, name, false);
    // The entry does not loop, so a track time equal to the duration lands on the final pose
    // instead of wrapping to the start. A 2 second animation is set to time 2.
    if (entry)
        entry->SetTrackTime(entry->AnimationDuration());
    return entry;
}

std::string AnimOn(const engine::SkeletonComponent* skeleton, int track)
{
    engine::TrackEntry* entry = CurrentEntry(skeleton, track);
    return entry ? entry->AnimationName() : std::string();
}

float AnimLength(const engine::SkeletonComponent* skeleton, int track)
{
    engine::TrackEntry* entry = CurrentEntry(skeleton, track);
    return entry ? entry->AnimationDuration() : 0.0f;
}

void EmptyTrack(const engine::SkeletonComponent* skeleton, int track, float mix)
{
    if (engine::AnimationState* state = StateOf(skeleton))
        state->SetEmptyAnimation(track, mix);
}

void Sfx(SoundHelperObject* sound, const std::string& name)
{
    if (sound)
        sound->OnSoundEvent(name);
}

void SfxLoop(SoundHelperObject* sound, const std::string& name, bool on)
{
    if (sound)
        sound->OnSoundLoopEvent(name, on);
}

void Show(engine::GameObject* object, bool on)
{
    if (object)
        object->SetActive(on);
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

void BodyCall(const std::string& key, bool toAnimator)
{
    if (PlayerCharacter* player = PlayerCharacter::Instance())
        player->AnimationCall.Invoke(key, toAnimator, 0.0f);
}

bool IsCubeForm()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    return player && player->CurrentPlayerState() == PlayerState::CubeHead;
}

bool IsGirlForm()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    return player && player->CurrentPlayerState() == PlayerState::Girl;
}

bool PlayerIs(StateID state)
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    return player && player->CurrentStateID() == state;
}

engine::Transform* PlayerTransform()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    return player ? player->GetTransform() : nullptr;
}

void SetGlobalBlocked(bool on)
{
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = on;
}

void SetBlockSaves(bool on)
{
    if (InputController* input = InputController::Instance())
        input->BlockSaves = on;
}

void SetPanelLocks(bool on)
{
    // Both flags take the same value, so releasing the panel also clears a Dragging flag that
    // something else had set.
    if (InputController* input = InputController::Instance())
        input->Blocked = input->Dragging = on;
}

bool GlobalBlockedNow()
{
    InputController* input = InputController::Instance();
    // A missing controller counts as blocked, so callers hold back when input cannot be queried,
    // whereas the setters above simply do nothing.
    return !input || input->GlobalBlocked;
}

void Checkpoint()
{
    if (SaveLoadMenu* saves = SaveLoadMenu::Instance())
        saves->CheckPointSave();
}

bool IsBodyKey(const engine::TrackEntry* entry, const std::string& key)
{
    if (!entry)
        return false;
    const std::string name = CharacterUtils::GetValueFromDictionary(key);
    // The empty check keeps a key that yields no name from matching an entry whose own name is
    // empty.
    return !name.empty() && entry->AnimationName() == name;
}

Remover OnCompleteUntil(const engine::SkeletonComponent* skeleton, const engine::Component* owner,
                        std::function<bool(engine::TrackEntry*)> handler)
{
    return ListenUntil(skeleton, owner, &engine::AnimationState::OnComplete, std::move(handler));
}

Remover OnStartUntil(const engine::SkeletonComponent* skeleton, const engine::Component* owner,
                     std::function<bool(engine::TrackEntry*)> handler)
{
    return ListenUntil(skeleton, owner, &engine::AnimationState::OnStart, std::move(handler));
}

Remover OnEventUntil(const engine::SkeletonComponent* skeleton, const engine::Component* owner,
                     std::function<bool(engine::TrackEntry*, const engine::SkeletonEvent&)> handler)
{
    return ListenUntil(skeleton, owner, &engine::AnimationState::OnEvent, std::move(handler));
}

// Both bounds are inclusive: with 0 to 6, a 6 passes and a 7 is logged and replaced. The fallback
// is returned unchecked, so the caller must pass one that is in range.
int ValidIndex(const engine::Component& owner, const char* field, int value, int min, int max, int fallback)
{
    if (value >= min && value <= max)
        return value;
    engine::Log::Warning(engine::Str(owner.GetClass().Name(), " on '", owner.GetGameObject()->Path(), "': saved ",
                                     field, " = ", value, " lies outside ", min, " to ", max, "; keeping ", fallback));
    return fallback;
}

// Only reports the mismatch; ValidArray does the replacing and calls this just for an array that
// exists but has the wrong length.
void LogBadArray(const engine::Component& owner, const char* field, size_t had, size_t length)
{
    engine::Log::Warning(engine::Str(owner.GetClass().Name(), " on '", owner.GetGameObject()->Path(), "': saved ",
                                     field, " has ", had, " entries, not ", length, "; keeping the scene's"));
}

} // namespace location1pp

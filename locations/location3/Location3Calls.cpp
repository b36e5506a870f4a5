/*
 * Wraps calls on skeletons, sound players, the player and scene objects so that a null argument
 * ends in no action or a neutral result. The animation helpers find the animation state through
 * one shared lookup, so a null skeleton and a skeleton without a state take the same path.
 * Removing a listener completes the pair begun by the header's Listen template and depends on the
 * skeleton, state, kind and token stored there.
 */
#include "locations/location3/Location3Calls.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerServices.h"
#include "core/input/InputController.h"
#include "core/interaction/CharacterUtils.h"
#include "engine/core/Random.h"
#include "frontend/hud/HintWindowController.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace InteractableObjects::Location3
{

engine::AnimationState* StateOf(engine::SkeletonComponent* s) { return s ? s->GetAnimationState() : nullptr; }

engine::TrackEntry* Play(engine::SkeletonComponent* s, int track, std::string_view name, bool loop, float mix)
{
    engine::AnimationState* st = StateOf(s);
    if (!st)
        return nullptr;
    engine::TrackEntry* e = st->SetAnimation(track, name, loop);
    // A negative mix keeps the entry's own blend; zero counts as a value and still overrides it.
    if (e && mix >= 0.0f)
        e->SetMixDuration(mix);
    return e;
}

engine::TrackEntry* Queue(engine::SkeletonComponent* s, int track, std::string_view name, bool loop, float delay,
                          float mix)
{
    engine::AnimationState* st = StateOf(s);
    if (!st)
        return nullptr;
    engine::TrackEntry* e = st->AddAnimation(track, name, loop, delay);
    if (e && mix >= 0.0f)
        e->SetMixDuration(mix);
    return e;
}

void PlayEmpty(engine::SkeletonComponent* s, int track, float mix)
{
    if (engine::AnimationState* st = StateOf(s))
        st->SetEmptyAnimation(track, mix);
}

void QueueEmpty(engine::SkeletonComponent* s, int track, float mix, float delay)
{
    if (engine::AnimationState* st = StateOf(s))
        st->AddEmptyAnimation(track, mix, delay);
}

void ToEnd(engine::TrackEntry* entry)
{
    if (entry)
        entry->SetTrackTime(entry->AnimationDuration());
}

void PlayAtEnd(engine::SkeletonComponent* s, int track, std::string_view name, float mix)
{
    // Not looped, because a looping entry set to its full length could wrap round to the first
    // frame. ToEnd accepts the null that Play returns without a state.
    ToEnd(Play(s, track, name, false, mix));
}

void ClearTrack(engine::SkeletonComponent* s, int track)
{
    if (engine::AnimationState* st = StateOf(s))
        st->ClearTrack(track);
}

void ClearTracks(engine::SkeletonComponent* s)
{
    if (engine::AnimationState* st = StateOf(s))
        st->ClearTracks();
}

void ResetSkeleton(engine::SkeletonComponent* s)
{
    // Tracks go first, so that no entry is left to pose the skeleton over the setup pose at the
    // next update.
    ClearTracks(s);
    if (s && s->GetSkeleton())
        s->GetSkeleton()->SetToSetupPose();
}

std::string Current(engine::SkeletonComponent* s, int track)
{
    engine::AnimationState* st = StateOf(s);
    engine::TrackEntry* e = st ? st->GetCurrent(track) : nullptr;
    return e ? e->AnimationName() : std::string();
}

float Length(engine::SkeletonComponent* s, std::string_view name)
{
    const engine::SkeletonData* data = s ? s->GetSkeletonData() : nullptr;
    const engine::SkeletalAnimation* a = data ? data->FindAnimation(name) : nullptr;
    return a ? a->Duration() : 0.0f;
}

float Remaining(engine::SkeletonComponent* s, int track)
{
    engine::AnimationState* st = StateOf(s);
    engine::TrackEntry* e = st ? st->GetCurrent(track) : nullptr;
    // The result is not clamped: a length of 2 with a track time of 5 gives -3, so callers must
    // expect values below zero.
    return e ? e->AnimationDuration() - e->TrackTime() : 0.0f;
}

float CurrentLength(engine::SkeletonComponent* s, int track)
{
    engine::AnimationState* st = StateOf(s);
    engine::TrackEntry* e = st ? st->GetCurrent(track) : nullptr;
    return e ? e->AnimationDuration() : 0.0f;
}

void HideSlot(engine::SkeletonComponent* s, std::string_view slot)
{
    if (s && s->GetSkeleton())
        s->GetSkeleton()->SetAttachment(slot, "");
}

bool CubeActive()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->CurrentPlayerState() == PlayerState::CubeHead;
}

// Without a player CubeActive is false, so "open" becomes "open_girl"; with the cube head it
// becomes "open_cube".
std::string ByForm(std::string_view base) { return std::string(base) + (CubeActive() ? "_cube" : "_girl"); }

namespace
{
// A sound player that is off (a hidden object, or a scene that is closing and resets its chase on
// the way) has nothing to be heard; it is not asked to start a sound.
bool CanSound(SoundHelperObject* s) { return s && s->IsActiveAndEnabled(); }
} // namespace

void Sound(SoundHelperObject* s, const std::string& name)
{
    if (CanSound(s))
        s->OnSoundEvent(name);
}

void Loop(SoundHelperObject* s, const std::string& name, bool on)
{
    // A stop request passes even to a disabled sound player, so a loop begun earlier can still be
    // ended; only a start needs CanSound.
    if (s && (!on || CanSound(s)))
        s->OnSoundLoopEvent(name, on);
}

void Call(const std::string& key, bool toAnimator)
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall(key, toAnimator, 0.0f);
}

void SetActive(engine::GameObject* o, bool on)
{
    if (o)
        o->SetActive(on);
}

void Enable(engine::Component* c, bool on)
{
    if (c)
        c->SetEnabled(on);
}

void CollectOnce(bool& collected, const std::string& picture, const char* id)
{
    if (collected)
        return;
    // The flag is the caller's own field, passed by reference; once set, later calls return early.
    collected = true;
    if (HintWindowController* hints = HintWindowController::Instance())
        hints->AddToCollection(picture, id, false);
}

bool InputBlocked()
{
    InputController* input = InputController::Instance();
    return input && input->Blocked;
}

// A test such as Percent() < 30 holds for the 30 values 0 to 29.
int Percent() { return engine::Random::Range(0, 100); }

void Checkpoint()
{
    // The hook may be unset, so it is tested before it is called.
    if (const auto& save = PlayerServices::CheckPointSave())
        save();
}

engine::SkeletonComponent* Body() { return PlayerCharacter::Instance() ? CharacterUtils::GetCurrentAnimator() : nullptr; }

void SkeletonListener::Remove()
{
    if (_token == 0)
        return;
    engine::SkeletonComponent* s = _skeleton.Get();
    // The skeleton may be gone or have another state since Listen. The stored pointer is then
    // compared only as an address and not followed.
    if (s && s->GetAnimationState() == _state)
    {
        // A token belongs to the signal that issued it, so the stored kind must select the same
        // one Listen used.
        if (_kind == Kind::Event)
            _state->OnEvent.Remove(_token);
        else
            (_kind == Kind::Start ? _state->OnStart : _state->OnComplete).Remove(_token);
    }
    // Cleared even when nothing was unsubscribed, so a second Remove, or the destructor, returns
    // at once and Active turns false.
    _token = 0;
    _state = nullptr;
}

} // namespace InteractableObjects::Location3

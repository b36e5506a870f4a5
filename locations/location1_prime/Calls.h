/*
 * The helpers keep no state of their own: the caller passes the sound helper, and the other
 * objects are looked up anew on every call. A missing target makes an action do nothing and a
 * query give a fixed answer.
 */
#pragma once
// Null-safe shorthands for what the location's objects ask of the player, the input locks, the
// sound players, the hint journal and the save manager.

#include <string>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerServices.h"
#include "core/input/InputController.h"
#include "frontend/hud/HintWindowController.h"

namespace Location1_::calls
{

inline void Sound(SoundHelperObject* s, const std::string& name)
{
    if (s)
        s->OnSoundEvent(name);
}

inline void Loop(SoundHelperObject* s, const std::string& name, bool on)
{
    if (s)
        s->OnSoundLoopEvent(name, on);
}

inline void StopSound(SoundHelperObject* s, const std::string& name)
{
    if (s)
        s->OnSoundStopEvent(name);
}

// The body's abstract animation request.
inline void Body(const std::string& key, bool toAnimator = false)
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke(key, toAnimator, 0.0f);
}

inline bool IsGirl()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    // Without a player the answer is true, so callers fall back to the girl's sounds and timings.
    return !p || p->CurrentPlayerState() != PlayerState::CubeHead;
}

inline StateID PlayerState()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p ? p->CurrentStateID() : StateID::NullStateID;
}

inline bool Blocked()
{
    InputController* in = InputController::Instance();
    return in && in->Blocked;
}

inline void SetBlocked(bool on)
{
    if (InputController* in = InputController::Instance())
        in->Blocked = on;
}

inline void SetGlobalBlocked(bool on)
{
    // This lock and Blocked are separate plain flags, not counters: a single release clears the
    // flag however many callers have set it.
    if (InputController* in = InputController::Instance())
        in->GlobalBlocked = on;
}

inline void Collect(const std::string& templatePath, const std::string& id)
{
    if (HintWindowController* h = HintWindowController::Instance())
        h->AddToCollection(templatePath, id, false);
}

inline void NewHint()
{
    if (HintWindowController* h = HintWindowController::Instance())
        h->NewMessage();
}

inline void CheckPoint()
{
    // The save is a callable that may be unset, hence the test before the call.
    if (const auto& save = PlayerServices::CheckPointSave())
        save();
}

} // namespace Location1_::calls

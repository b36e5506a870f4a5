/*
 * Runs a row of singers, where each tap moves one singer on and makes the row compare all of them.
 * A singer stores its new state, calls the row's OnSingerState, then uses the row's Animations
 * list for both its animation and its sound. The row reads the CurrentState of each singer, so a
 * singer must set that field before it calls. After a load, the singers rebuild their state in
 * Start and the row checks again one frame later.
 */
#include "core/audio/SoundHelperObject.h"
#include "engine/core/Random.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location5/Calls.h"
#include "locations/location5/Singer.h"
#include "locations/location5/SingersProcess.h"
#include "persistence/services/AchievementsBase.h"

namespace InteractableObjects::Location5
{

ENGINE_DEFINE_CLASS(Singer, "InteractableObjects.Location5.Singer")
{
    builder.Field("SingersProcess", &Singer::SingersProcess).DontSave();
    builder.Field("Animator", &Singer::Animator).DontSave();
    builder.Field("soundHelper", &Singer::soundHelper).DontSave();
    builder.Field("CurrentState", &Singer::CurrentState).DontSave();
    // This is the copy that is saved; CurrentState is left out of the save and rebuilt from it in
    // Start, so the two must change together.
    builder.Private("_state", &Singer::_state);
    builder.Field("lastsound", &Singer::lastsound).DontSave();
}

ENGINE_DEFINE_CLASS(SingersProcess, "InteractableObjects.Location5.SingersProcess")
{
    builder.Field("Singers", &SingersProcess::Singers).DontSave();
    builder.Field("Animations", &SingersProcess::Animations).DontSave();
    builder.Private("_statesCheck", &SingersProcess::_statesCheck);
    builder.Method("OnSingerState", &SingersProcess::OnSingerState);
}

// ---- Singer ----

void Singer::Start()
{
    // The restored number is checked against 0 to 3 before the cast, because CurrentState later
    // serves as an index into Animations.
    _state = CheckedIndex(*this, "_state", _state, 0, 3, 0);
    CurrentState = static_cast<SingerStates>(_state);
    soundHelper = GetComponent<SoundHelperObject>();
    OnEveryComplete(Animator.Get(), this, &Singer::OnComplete);
    InteractableObject::Start();
    StateStep();
}

void Singer::OnMouseClick() { Next(); }

void Singer::OnUse()
{
    Next();
    InteractableObject::OnUse();
}

void Singer::Next()
{
    // The remainder wraps the cycle: 0, 1, 2, 3, then (3 + 1) % 4 = 0, which is Silent again.
    CurrentState = static_cast<SingerStates>((static_cast<int>(CurrentState) + 1) % 4);
    _state = static_cast<int>(CurrentState);
    StateStep();
}

void Singer::StateStep()
{
    Location5::SingersProcess* row = SingersProcess.Get();
    if (row)
        row->OnSingerState();
    auto name = [row](int i) { return row ? row->AnimationAt(i) : std::string(); };
    if (CurrentState != SingerStates::Silent)
    {
        // The previous song's loop is stopped by its old name before lastsound is overwritten.
        // Going from Song1 to Song2 stops entry 1, then starts entry 2.
        if (lastsound >= 0)
            Loop(soundHelper.Get(), name(lastsound), false);
        lastsound = static_cast<int>(CurrentState);
        Play(Animator.Get(), 0, name(lastsound), true);
        Loop(soundHelper.Get(), name(lastsound), true);
        return;
    }
    if (lastsound >= 0)
        Loop(soundHelper.Get(), name(lastsound), false);
    SilentIdle(true);
}

// Resets lastsound to -1, so the next song finds no loop to stop. With idleSounds, the sound is
// "idle" or "idle2"; otherwise it carries the animation's own name.
void Singer::SilentIdle(bool idleSounds)
{
    Location5::SingersProcess* row = SingersProcess.Get();
    const bool first = engine::Random::Range(0, 51) > 20;
    const std::string animation = row ? row->AnimationAt(first ? 0 : 4) : std::string();
    Play(Animator.Get(), 0, animation, false);
    Sound(soundHelper.Get(), idleSounds ? (first ? "idle" : "idle2") : animation);
    lastsound = -1;
}

void Singer::OnComplete(engine::TrackEntry*)
{
    // Silent idles are played without looping, so each completion picks a new one. Songs loop by
    // themselves and are left alone.
    if (CurrentState == SingerStates::Silent)
        SilentIdle(false);
}

// ---- SingersProcess ----

std::string SingersProcess::AnimationAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= Animations.Length())
        return {};
    return Animations[static_cast<size_t>(index)];
}

void SingersProcess::Start()
{
    CheckedArray(*this, "_statesCheck", _statesCheck, 3);
    StartRoutine(AnnounceRestoredRow());
}

engine::Routine SingersProcess::AnnounceRestoredRow()
{
    // Singers start one by one, and those not yet started still read as Silent. Waiting a frame
    // lets the row be judged with the restored states.
    co_await engine::NextFrame();
    OnSingerState();
}

void SingersProcess::OnSingerState()
{
    SingerStates previous = SingerStates::Silent;
    for (size_t i = 0; i < Singers.Length(); ++i)
    {
        const Singer* s = Singers[i].Get();
        const SingerStates state = s ? s->CurrentState : SingerStates::Silent;
        // A missing singer counts as silent, and one silent or differing singer ends the check.
        // For example, songs 2, 2, 3 fail at the third singer and announce (false, 0).
        if (state == SingerStates::Silent || (i > 0 && state != previous))
        {
            OnStateChanged.Invoke(false, 0);
            return;
        }
        previous = state;
    }
    // With an empty row, previous is still Silent, and song - 1 below would give index -1.
    if (Singers.Length() == 0)
        return;
    const int song = static_cast<int>(previous);
    // Songs are numbered from 1 and the array from 0, so song 2 marks entry 1.
    _statesCheck[static_cast<size_t>(song - 1)] = true;
    if (_statesCheck[0] && _statesCheck[1] && _statesCheck[2])
        if (AchievementsBase* a = AchievementsBase::Instance())
            a->UnlockAchievement(AchievementsBase::AchievementsEnum::LISTENED_ALL_3_MUSIC_TRACKS_L5);
    OnStateChanged.Invoke(true, song);
}

} // namespace InteractableObjects::Location5

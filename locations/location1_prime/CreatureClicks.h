#pragma once
// What the tap-reactive creatures share: the idle loop at start, one click animation at a time
// behind a guard flag, and the idle loop again when the click animation has completed.

#include <string>

#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_::creature
{

// A creature's guard: the flag and the value it holds while the creature is busy.
struct Guard
{
    bool* flag;
    bool busy;
    bool Busy() const { return *flag == busy; }
    void Set(bool b) const { *flag = b ? busy : !busy; }
};

// Start: a saved busy guard would leave the creature dead after a load, so it opens here.
template <class C>
void Begin(C& c, Guard g, const char* idle)
{
    g.Set(false);
    spine::OnComplete(c.Animator.Get(), &c, &C::OnComplete);
    spine::Set(c.Animator.Get(), 0, idle, true);
}

// An accepted click closes the guard and plays the click animation and sound (nullptr: none).
inline bool Click(engine::SkeletonAnimation* animator, SoundHelperObject* sounds, Guard g, bool respectBlocked,
                  const char* animation, const char* sound)
{
    if (g.Busy() || (respectBlocked && calls::Blocked()))
        return false;
    g.Set(true);
    spine::Set(animator, 0, animation, false);
    if (sound)
        calls::Sound(sounds, sound);
    return true;
}

// The click animation's completion opens the guard and loops the idle again.
inline void Settle(engine::SkeletonAnimation* animator, Guard g, engine::TrackEntry* e, const char* click, const char* idle)
{
    if (e->AnimationName() != click)
        return;
    g.Set(false);
    spine::Set(animator, 0, idle, true);
}

inline void CollectOnce(bool& collected, const std::string& templatePath, const char* id)
{
    if (collected)
        return;
    collected = true;
    calls::Collect(templatePath, id);
}

} // namespace Location1_::creature

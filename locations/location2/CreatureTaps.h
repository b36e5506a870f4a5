#pragma once
// The tap rule the trimmer and the turtle share: the first tap enters the creature in the book,
// then each tap (not within 0.3 s of the last, not while one plays) starts the next reaction with
// its sound. Each creature derives directly from InteractableObjectMini so its saved fields are
// packed, hence a helper rather than a common base.

#include <string>

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "engine/core/Time.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

struct CreatureTaps
{
    static constexpr float kMinGap = 0.3f;

    // The index whose sound played, -1 when none did (also when no reaction started).
    template <class C>
    static int Tap(C& c, const char* bookId)
    {
        if (InputController* input = InputController::Instance(); input && input->Blocked)
            return -1;
        if (!c._collected)
        {
            c._collected = true;
            if (HintWindowController* hints = HintWindowController::Instance())
                hints->AddToCollection(c.CollectionPrefab, bookId, false);
        }
        const int count = static_cast<int>(c.Animations.Length());
        if (!c.Usable || count == 0 || engine::Time::time() - c._t <= kMinGap)
            return -1;
        c._t = engine::Time::time();
        const int i = c._currAnim % count;
        Play(c.Animator.Get(), c.Animations[static_cast<size_t>(i)], false);
        int sounded = -1;
        if (SoundHelperObject* s = c.SoundHelper.Get(); s && static_cast<size_t>(i) < c.Sounds.Length())
        {
            s->OnSoundEvent(c.Sounds[static_cast<size_t>(i)]);
            sounded = i;
        }
        c._currAnim = (i + 1) % count;
        c.Usable = false;
        return sounded;
    }

    template <class C>
    static void Completed(C& c, const std::string& idle)
    {
        if (c.NeedsIdle)
            Play(c.Animator.Get(), idle, true);
        c.Usable = true;
    }
};

} // namespace location2

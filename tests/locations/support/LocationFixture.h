#pragma once
// The fixture of a location's tests: the core's small gameplay scene with the player's two bodies
// (their templates, with the location's own animation keys added), the effects pool, the fader,
// the save manager and, on request, a dialogue box. A test names the keys its Part plays on the
// bodies (BodyAnimations) and the stand-in skeletons of its own objects (StandInSkeleton.h).

#include <memory>
#include <string>
#include <vector>

#include "core/effects/EffectsPool.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "frontend/cutscenes/SpeechBubbleBig.h"
#include "tests/core/character/BodiesFixture.h"
#include "tests/locations/support/StandInSkeleton.h"
#include "tests/persistence/save/SaveManagerFixture.h"

namespace location_tests
{

// An abstract animation key of the bodies and the animation both bodies play for it.
struct BodyKey
{
    std::string key;
    StandInAnimation animation;
};

class LocationFixture : public BodiesFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
    void BeforeBodies() override;

    // The keys the location adds to both bodies' tables (a small table: only what the test plays).
    virtual std::vector<BodyKey> BodyAnimations() const { return {}; }

    // A closed dialogue box of `lines` text lines; switching its object on opens it.
    SpeechBubbleBig* MakeDialogue(int lines = 1);
    // Clicks the open box line by line (its fades run on real time) until it closes; false when it
    // is still open after `clicks` clicks.
    bool ClickThroughDialogue(SpeechBubbleBig* box, int clicks = 20);
    // The checkpoints the player's save checks have taken through the save manager.
    int PlayerCheckpoints() const { return checkpoints; }

    std::unique_ptr<SaveHooksGuard> hooks;
    SaveLoadMenu* saves = nullptr;
    EffectsPool* effects = nullptr;
    FadeInOut* fader = nullptr;
};

} // namespace location_tests

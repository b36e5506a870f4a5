/*
 * Checks how small tappable creatures answer taps: a click animation plays, further taps are
 * dropped until it ends, and then the idle returns. A parameterized test runs over a table of
 * cases, where a factory puts the creature on its skeleton's object and the row's flags pick the
 * expected results. A saved guard has to be written before the first frames run, because the
 * creature's start is what reopens it. A creature with a two-part click gets a test of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/input/InputController.h"
#include "locations/location1_prime/BoltBug.h"
#include "locations/location1_prime/GearBug.h"
#include "locations/location1_prime/Jumper.h"
#include "locations/location1_prime/ShowerFly.h"
#include "locations/location1_prime/SnailClimber.h"
#include "locations/location1_prime/Snake.h"
#include "locations/location1_prime/Spider1.h"
#include "locations/location1_prime/Spider2.h"
#include "tests/locations/location1_prime/PrimeFixture.h"

namespace prime_tests
{
namespace
{

struct CreatureCase
{
    const char* cls;
    // Adds the creature with its skeleton and sounds; returns it.
    std::function<InteractableObjectMini*(engine::SkeletonAnimation*, SoundHelperObject*)> make;
    // True when a tap made under input->Blocked is dropped, false when it still plays the click.
    bool blockedStops;
    bool sounds;
    bool collects;
    // The saved guard and the value that leaves the creature dead after a load.
    const char* guard;
    // Depends on the guard's sense: false for "Usable", true for "_animating". It is ignored when
    // guard is null.
    bool deadValue;
};

template <class C>
std::function<InteractableObjectMini*(engine::SkeletonAnimation*, SoundHelperObject*)> Maker()
{
    return [](engine::SkeletonAnimation* a, SoundHelperObject* s) {
        C* c = a->GetGameObject()->AddComponent<C>();
        c->Animator = a;
        // The requires check drops this assignment for a creature without a SoundHelper member, so
        // the same factory compiles for it.
        if constexpr (requires { c->SoundHelper; })
            c->SoundHelper = s;
        return c;
    };
}

class CreaturesTest : public PrimeFixture, public ::testing::WithParamInterface<CreatureCase>
{
};

TEST_P(CreaturesTest, ATapPlaysOnceThenTheCreatureIdlesAndTakesTheNextTap)
{
    const CreatureCase& p = GetParam();
    auto* animator = Skel(p.cls, {A("idle", 1.0f, true), A("click", 0.3f)});
    SoundHelperObject* sounds = Sounds("Sounds");
    InteractableObjectMini* c = p.make(animator, sounds);
    // A save taken during a click animation: the guard comes back closed.
    if (p.guard)
        Put<bool>(c, p.cls, p.guard, p.deadValue);
    Frames(2);
    EXPECT_EQ(Now(animator), "idle");

    input->Blocked = true;
    c->OnMouseClick();
    EXPECT_EQ(Now(animator), p.blockedStops ? "idle" : "click");
    input->Blocked = false;
    // Outlasts the 0.3 s click that the blocked tap may have started, so the next tap meets an
    // idle creature in either case.
    Seconds(0.5);

    c->OnMouseClick();
    EXPECT_EQ(Now(animator), "click") << "a restored guard opens at start";
    c->OnMouseClick();
    Seconds(0.2);
    EXPECT_EQ(Now(animator), "click");
    Seconds(0.2);
    EXPECT_EQ(Now(animator), "idle");
    c->OnMouseClick();
    EXPECT_EQ(Now(animator), "click");
    // Of the four taps, the third falls inside a running click and never counts. The first counts
    // only if blocking does not stop it, which gives 2 or 3.
    const int taps = p.blockedStops ? 2 : 3;
    EXPECT_EQ(Count(sounds, "click"), p.sounds ? taps : 0);
    if (p.collects)
    {
        EXPECT_TRUE(Get<bool>(c, p.cls, "_collected"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Prime, CreaturesTest,
    ::testing::Values(CreatureCase{"ShowerFly", Maker<Location1_::ShowerFly>(), true, false, true, nullptr, false},
                      CreatureCase{"Jumper", Maker<Location1_::Jumper>(), true, true, true, "Usable", false},
                      CreatureCase{"SnailClimber", Maker<Location1_::SnailClimber>(), false, true, false, "_animating", true},
                      CreatureCase{"BoltBug", Maker<Location1_::BoltBug>(), false, true, false, "_animating", true},
                      CreatureCase{"Snake", Maker<Location1_::Snake>(), false, true, false, "Usable", false},
                      CreatureCase{"Spider1", Maker<Location1_::Spider1>(), false, true, false, "Usable", false},
                      CreatureCase{"Spider2", Maker<Location1_::Spider2>(), false, true, false, "Usable", false}),
    [](const ::testing::TestParamInfo<CreatureCase>& info) { return std::string(info.param.cls); });

// Shares the fixture but is no parameterized test, so GetParam must not be called here. Away and
// back take 0.3 s each: at 0.4 s the bug is still returning and drops the tap, at 0.7 s it idles
// again. Only the first and last taps sound, hence 2.
TEST_F(CreaturesTest, TheGearBugTakesATapOnlyOnceItHasComeBack)
{
    auto* animator = Skel("GearBug", {A("1 idle", 1.0f, true), A("2 running away on click", 0.3f), A("3 coming back", 0.3f)});
    SoundHelperObject* sounds = Sounds("Sounds");
    auto* bug = static_cast<Location1_::GearBug*>(Maker<Location1_::GearBug>()(animator, sounds));
    Put<bool>(bug, "GearBug", "_animating", true);
    Frames(2);
    bug->OnMouseClick();
    EXPECT_EQ(Now(animator), "2 running away on click");
    Seconds(0.4);
    EXPECT_EQ(Now(animator), "3 coming back");
    bug->OnMouseClick();
    EXPECT_EQ(Now(animator), "3 coming back");
    Seconds(0.3);
    EXPECT_EQ(Now(animator), "1 idle");
    bug->OnMouseClick();
    EXPECT_EQ(Count(sounds, "click"), 2);
}

} // namespace
} // namespace prime_tests

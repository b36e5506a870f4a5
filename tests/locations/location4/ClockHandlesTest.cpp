/*
 * Turns a clock's hands with a simulated pointer and checks how the turns move the player between
 * three periods. MakeClock gives a running dial, while SleepingDial gives an inactive one whose
 * saved fields can be written before it starts. Turn presses, moves the pointer a little per frame
 * and may release; the clock follows it frame by frame, so the size of a step matters as well as
 * the total. A turn past the limit changes the period at once, but the window, camera and dial
 * follow two seconds later, and several tests depend on that gap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/character/PlayerServices.h"
#include "core/input/InputController.h"
#include "engine/camera/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location4/ClockHandles.h"
#include "locations/location4/ClocksController.h"
#include "tests/locations/location4/Location4Fixture.h"

using engine::GameObject;
using location4::ClockHandles;
using location4::TimeType;

namespace
{

// PointerAt keeps the pointer at this distance from the origin, so a turn changes only its angle.
constexpr float Radius = 5.0f;

// The members point at the clock built last, and a second build in one test would overwrite them.
// A clock from SleepingDial fills in only the clock member; the rest stay null unless the test
// sets them.
class ClockHandlesTest : public location4_tests::Location4Fixture
{
protected:
    // A dial at the origin with the hands object on it; the small hand turns about the origin
    // (no camera: the pointer's pixels are world units). Three windows, one walk map.
    ClockHandles* MakeClock(TimeType start = TimeType::Present)
    {
        GameObject* dial = GameObject::Create("Dial");
        GameObject* hands = GameObject::Create("Hands");
        hands->GetTransform()->SetParent(dial->GetTransform());
        hands->AddComponent<engine::BoxCollider2D>();
        clock = hands->AddComponent<ClockHandles>();
        clock->CurrentTime = start;
        clock->soundHelper = sounds = Sounds("ClockSounds");
        GameObject* small = GameObject::Create("SmallHand");
        clock->Transform = small->GetTransform();
        clock->BigHandle = GameObject::Create("BigHand")->GetTransform();
        sprite = GameObject::Create("HandSprite")->AddComponent<engine::SpriteRenderer>();
        clock->HandleSprites = engine::Array<engine::Handle<engine::SpriteRenderer>>::Of({sprite});
        // Both transition clips last three seconds, so the window switch at two seconds falls
        // while one is still playing.
        clock->TransitionAnimation = transition =
            Skeleton("Transition", {{"rest", 1.0f, true}, {"Transition_clockwise", 3.0f}, {"Transition_counterclockwise", 3.0f}});
        clock->Windows = engine::Array<engine::Handle<GameObject>>::New(3);
        clock->Maps = engine::Array<engine::Handle<VerticeMovementMap>>::New(3);
        // The index is the period's number: 0 is the past, 1 the present, 2 the future. Windows
        // stand 100 units apart, so an x of 200 after a travel can only come from the future's
        // window. Only the starting period's window begins active.
        for (int i = 0; i < 3; ++i)
        {
            windows[i] = GameObject::Create("Window" + std::to_string(i));
            windows[i]->GetTransform()->SetPosition({100.0f * static_cast<float>(i), 10.0f, 0.0f});
            windows[i]->SetActive(i == static_cast<int>(start));
            clock->Windows[i] = windows[i];
            clock->Maps[i] = map;
        }
        particles = GameObject::Create("Particles");
        particles->SetActive(false);
        clock->ParticleEffect = particles;
        // The references above are set before this first frame, so the clock never runs a frame
        // half filled.
        Frames(1);
        return clock;
    }
    // A dial not started yet, for fields set as a restore writes them; it starts once activated.
    GameObject* SleepingDial()
    {
        // The parent is switched off before the clock is added, which keeps the clock from
        // starting until the test activates the dial.
        GameObject* dial = GameObject::Create("Dial");
        dial->SetActive(false);
        GameObject* hands = GameObject::Create("Hands");
        hands->GetTransform()->SetParent(dial->GetTransform());
        clock = hands->AddComponent<ClockHandles>();
        return dial;
    }
    void PointerAt(float degrees)
    {
        // Zero degrees gives (0, 5), straight up, and 90 gives (-5, 0), to the left. Negative
        // angles therefore run clockwise.
        float r = degrees * engine::Mathf::Deg2Rad;
        // Counter-clockwise from up.
        Pointer(-Radius * std::sin(r), Radius * std::cos(r));
    }
    // Presses at `from` degrees, turns by `by` degrees in steps of `step` a frame; releases when asked.
    void Turn(float by, float step = 5.0f, float from = 0.0f, bool release = true)
    {
        // The pointer rests at the starting angle for a frame before the press, so the drag does
        // not begin with a jump from wherever it was.
        PointerAt(from);
        Frames(1);
        clock->OnPointerDown(event);
        // Rounding up keeps a frame's move at or below the asked step: 44 degrees in steps of 9
        // takes 5 frames of 8.8 degrees. A turn of 0 gives no frames and so no division by zero.
        int n = static_cast<int>(std::ceil(std::fabs(by) / step));
        for (int i = 1; i <= n; ++i)
        {
            PointerAt(from + by * static_cast<float>(i) / static_cast<float>(n));
            Frames(1);
        }
        if (release)
            clock->OnPointerUp(event);
    }
    // One full travel turn and the transition after it.
    void TravelAndSettle(float by)
    {
        Turn(by);
        // The hands are fully visible again 4.6 seconds after a travel begins, as the timeline
        // test shows, so the clock is ready for another turn.
        Seconds(4.6);
    }

    ClockHandles* clock = nullptr;
    SoundHelperObject* sounds = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::SkeletonAnimation* transition = nullptr;
    GameObject* windows[3] = {};
    GameObject* particles = nullptr;
};

// The free flag is the expected FreeRotation, which is true where the turn passes the limit but no
// period lies that way.
struct TurnCase
{
    TimeType start;
    float degrees;
    TimeType after;
    bool free;
};

class ClockTurnTable : public ClockHandlesTest, public testing::WithParamInterface<TurnCase>
{
};

TEST_P(ClockTurnTable, ATurnPastTheLimitTravelsOrOnlyFreesTheHands)
{
    const TurnCase& c = GetParam();
    MakeClock(c.start);
    // The button stays down, because a release would end the free rotation before it could be
    // read.
    Turn(c.degrees, 5.0f, 0.0f, false);
    EXPECT_EQ(clock->CurrentTime, c.after);
    EXPECT_EQ(clock->FreeRotation(), c.free);
    const bool travelled = c.after != c.start;
    EXPECT_EQ(clock->Clicked(), !travelled) << "a travel ends the drag";
    EXPECT_EQ(Current(transition),
              !travelled ? "rest" : (c.degrees < 0 ? "Transition_clockwise" : "Transition_counterclockwise"));
}

// Clockwise turns lead from past to present to future, and the other way leads back. At either end
// 380 degrees only frees the hands. The last case stops at 350, short of the limit, and changes
// nothing.
INSTANTIATE_TEST_SUITE_P(PeriodsAndDirections, ClockTurnTable,
                         testing::Values(TurnCase{TimeType::Present, -380.0f, TimeType::Future, false},
                                         TurnCase{TimeType::Past, -380.0f, TimeType::Present, false},
                                         TurnCase{TimeType::Future, -380.0f, TimeType::Future, true},
                                         TurnCase{TimeType::Present, 380.0f, TimeType::Past, false},
                                         TurnCase{TimeType::Future, 380.0f, TimeType::Present, false},
                                         TurnCase{TimeType::Past, 380.0f, TimeType::Past, true},
                                         TurnCase{TimeType::Present, -350.0f, TimeType::Present, false}));

TEST_F(ClockHandlesTest, TheWrapAtTheBottomLeavesTheBigHandAndOnlyFastMovesTick)
{
    MakeClock();
    // This makes 5 frames of 8.8 degrees, just below the nine that tick. The big hand moves a
    // twelfth as far, about -3.67 degrees.
    Turn(-44.0f, 9.0f, 0.0f, false);
    EXPECT_EQ(Count(sounds, "clock"), 0) << "under nine degrees a frame are silent";
    EXPECT_NEAR(clock->BigHandleRotation(), -44.0f * 0.083333f, 1e-3f);
    // Releasing starts the spring back, which takes about 1.5 seconds; the wait lets the next turn
    // begin from zero.
    clock->OnPointerUp(event);
    Seconds(1.6);

    Turn(-30.0f, 10.0f, 0.0f, false);
    EXPECT_EQ(Count(sounds, "clock"), 3) << "faster moves tick every frame";
    clock->OnPointerUp(event);
    Seconds(1.6);

    // Across the bottom of the dial: from 170 to -170 degrees the pointer angle jumps by 340.
    PointerAt(170.0f);
    Frames(1);
    clock->OnPointerDown(event);
    // 190 degrees is the same direction as -170. Taking the jump of 340 at face value would throw
    // the big hand about 28 degrees, so it must stay at zero for that frame.
    PointerAt(190.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(clock->BigHandleRotation(), 0.0f);
}

TEST_F(ClockHandlesTest, ReleasingInFreeRotationSpringsTheHandsBackAlongTheCurve)
{
    MakeClock(TimeType::Future);
    Turn(-380.0f, 5.0f, 0.0f, false);
    ASSERT_TRUE(clock->FreeRotation());
    // Read before the release, since the spring back is measured against the angle it started
    // from.
    float big = clock->BigHandleRotation();
    clock->OnPointerUp(event);
    EXPECT_FALSE(clock->FreeRotation());
    Seconds(0.75);
    EXPECT_FALSE(clock->Usable());
    // Euler angles are read here as 0 to 360, so 360 is taken off to compare with the negative
    // angle of a clockwise turn.
    EXPECT_NEAR(clock->BigHandle->localEulerAngles().z - 360.0f, big * 0.5f, 1.0f) << "linear curve, half way";
    Seconds(0.8);
    EXPECT_TRUE(clock->Usable());
    EXPECT_FLOAT_EQ(clock->BigHandleRotation(), 0.0f);
    EXPECT_EQ(clock->CurrentTime, TimeType::Future);
}

TEST_F(ClockHandlesTest, OneTravelFollowsItsTimeline)
{
    MakeClock();
    // Created now but handed to the clock only after the turn: with a camera set, the pointer's
    // pixels would no longer be world units and the turn would come out differently.
    GameObject* camObject = GameObject::Create("Camera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    GameObject* first = GameObject::Create("FirstTravelOn");
    first->SetActive(false);
    clock->UIToActivateOnCompletion = first;
    Turn(-380.0f, 5.0f, 0.0f, false);
    // The camera converts the pointer only from now on.
    clock->Camera = cam;
    // Taken as soon as the turn has started the travel, so the later wait can subtract the frames
    // already spent and land two seconds after it.
    double start = engine::Time::timeAsDouble();
    Frames(1);
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_EQ(Count(sounds, "Transition"), 1);
    EXPECT_TRUE(particles->ActiveSelf());
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(windows[1]->ActiveSelf()) << "the switch waits two seconds";
    clock->OnPointerUp(event);
    // A spring back would make the clock unusable, so staying usable shows that the release was
    // ignored.
    EXPECT_TRUE(clock->Usable()) << "a release while input is blocked does not spring back";

    Seconds(2.0 - (engine::Time::timeAsDouble() - start));
    EXPECT_TRUE(windows[2]->ActiveSelf());
    EXPECT_FALSE(windows[1]->ActiveSelf());
    EXPECT_EQ(input->CurrentMap.Get(), map);
    engine::Vector3 c = camObject->GetTransform()->position();
    EXPECT_FLOAT_EQ(c.x, 200.0f);
    EXPECT_FLOAT_EQ(c.y, 10.0f);
    EXPECT_FLOAT_EQ(c.z, -100.0f);
    // The dial is the parent of the hands, and it is the dial that moves, to a fixed offset from
    // the new window.
    engine::Vector3 dial = clock->GetTransform()->parent()->position();
    EXPECT_NEAR(dial.x, 200.0f + ClockHandles::DialOffsetX, 1e-3f);
    EXPECT_NEAR(dial.y, 10.0f + ClockHandles::DialOffsetY, 1e-3f);
    EXPECT_FLOAT_EQ(dial.z, ClockHandles::DialZ);
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_LT(sprite->color().a, 0.01f) << "the hands are faded out";

    // This reaches about 3.6 seconds, just after the hands are reset, so they are caught early in
    // their fade in. One more second completes it.
    Seconds(1.6);
    EXPECT_FLOAT_EQ(clock->BigHandleRotation(), 0.0f) << "hands reset at 3.5 s";
    EXPECT_GT(sprite->color().a, 0.0f);
    EXPECT_LT(sprite->color().a, 0.5f);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);

    // The first-travel objects are switched once per run.
    first->SetActive(false);
    clock->Camera = nullptr;
    // Without the camera the pointer is in world units again, so this turn back travels. The
    // object switched off above must stay off, although a second travel has taken place.
    TravelAndSettle(380.0f);
    EXPECT_EQ(clock->CurrentTime, TimeType::Present);
    EXPECT_FALSE(first->ActiveSelf());
}

// The period changes during the turn but its window appears two seconds later. A save made in
// between would pair the new period with the old window, and this test rules that out.
TEST_F(ClockHandlesTest, ACheckpointDuringATravelSavesThePeriodWithItsWindow)
{
    MakeClock();
    std::vector<std::pair<TimeType, bool>> seen;
    // Replaces the save with a recorder that notes the period and whether its window is active at
    // that very moment.
    PlayerServices::CheckPointSave() = [&seen, this] {
        seen.emplace_back(clock->CurrentTime, windows[static_cast<int>(clock->CurrentTime)]->ActiveSelf());
    };
    TravelAndSettle(-380.0f);
    ASSERT_EQ(clock->CurrentTime, TimeType::Future);
    // With no save recorded the loop below would pass without checking anything.
    ASSERT_FALSE(seen.empty());
    for (const auto& [period, shown] : seen)
        EXPECT_TRUE(shown) << "period " << static_cast<int>(period) << " saved while another window shows";
}

// The wait is the time in seconds between the two travels. A firstTurn of 0 means that there is no
// first travel, and the wait is not used.
struct ChainCase
{
    const char* name;
    TimeType start;
    float firstTurn;
    double wait;
    bool unlocked;
};

class ClockChainTable : public ClockHandlesTest, public testing::WithParamInterface<ChainCase>
{
};

TEST_P(ClockChainTable, OnlyAQuickPastPresentFutureChainUnlocksTheAchievement)
{
    const ChainCase& c = GetParam();
    MakeClock(c.start);
    if (c.firstTurn != 0.0f)
    {
        Turn(c.firstTurn, 20.0f);
        ASSERT_NE(clock->CurrentTime, c.start);
        // SinceTravel is the engine time at which the last travel began, not the time passed
        // since, so it can be added to the wait directly.
        float first = clock->SinceTravel();
        // The second travel happens at the last frame of its turn (20 frames of 20 degrees).
        double until = first + c.wait - 20.0 / 60.0;
        // For a wait of 29 the second turn starts 28.67 seconds after the first travel, and its 20
        // frames take up the remaining third of a second.
        Seconds(until - engine::Time::timeAsDouble());
    }
    ASSERT_EQ(clock->CurrentTime, TimeType::Present);
    Turn(-400.0f, 20.0f);
    ASSERT_EQ(clock->CurrentTime, TimeType::Future);
    EXPECT_EQ(Unlocked("WENT_FROM_PAST_TO_FUTE_L4"), c.unlocked) << c.name;
}

// The gap of 29 seconds unlocks and 30.2 does not, so the limit lies between them. The other two
// reach the future without having left the past: one comes from the future, the other makes a
// single travel.
INSTANTIATE_TEST_SUITE_P(Chains, ClockChainTable,
                         testing::Values(ChainCase{"29 s", TimeType::Past, -400.0f, 29.0, true},
                                         ChainCase{"30 s", TimeType::Past, -400.0f, 30.2, false},
                                         ChainCase{"from the future", TimeType::Future, 400.0f, 6.0, false},
                                         ChainCase{"fresh start", TimeType::Present, 0.0f, 0.0, false}));

TEST_F(ClockHandlesTest, ARestoredStampOrPeriodOutOfRangeIsMadeSafeAtStartUp)
{
    GameObject* dial = SleepingDial();
    GameObject* hands = clock->GetGameObject();
    // 7 lies outside the three periods; the clock must settle on the last one, the future, and log
    // the value it found. This dial has no windows, camera or hand transforms, so starting up must
    // also cope without them.
    SetSaved(clock, "CurrentTime", static_cast<TimeType>(7));
    SetSaved(clock, "_prevT", TimeType::Past);
    SetSaved(clock, "_sinceTravel", static_cast<float>(engine::Time::time()));
    dial->SetActive(true);
    Frames(1);
    EXPECT_EQ(clock->CurrentTime, TimeType::Future);
    EXPECT_TRUE(_log->ContainsSubstring("saved CurrentTime 7"));
    engine::Vector3 local = hands->GetTransform()->localPosition();
    EXPECT_FLOAT_EQ(local.x, 1.685854f);
    EXPECT_FLOAT_EQ(local.z, 48.60125f);
}

TEST_F(ClockHandlesTest, ARestoredFreshStampKeepsItsValueButStartsNoChain)
{
    GameObject* dial = SleepingDial();
    // Unlike the previous test this one turns the hands, so both need transforms.
    clock->Transform = GameObject::Create("SmallHand")->GetTransform();
    clock->BigHandle = GameObject::Create("BigHand")->GetTransform();
    // The stamp is the current time, so by age alone the chain would look recent enough to unlock.
    // It must be refused because it came from a load.
    const float stamp = static_cast<float>(engine::Time::time());
    SetSaved(clock, "CurrentTime", TimeType::Present);
    SetSaved(clock, "_prevT", TimeType::Past);
    SetSaved(clock, "_sinceTravel", stamp);
    dial->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(clock->SinceTravel(), stamp) << "a checkpoint after the load saves what it restored";
    Turn(-400.0f, 20.0f);
    ASSERT_EQ(clock->CurrentTime, TimeType::Future);
    EXPECT_FALSE(Unlocked("WENT_FROM_PAST_TO_FUTE_L4")) << "the past was travelled from in another run";
}

TEST_F(ClockHandlesTest, ALoadIntoAnotherPeriodBringsTheCameraAndTheDialToItsWindow)
{
    GameObject* dial = SleepingDial();
    GameObject* camObject = GameObject::Create("Camera");
    clock->Camera = camObject->AddComponent<engine::Camera>();
    clock->Windows = engine::Array<engine::Handle<GameObject>>::New(3);
    for (int i = 0; i < 3; ++i)
    {
        windows[i] = GameObject::Create("Window" + std::to_string(i));
        windows[i]->GetTransform()->SetPosition({100.0f * static_cast<float>(i), 10.0f, 0.0f});
        clock->Windows[i] = windows[i];
    }
    // The past's window is at x 0, where the camera already is, so its y of 10 and z of -100 are
    // what show that it moved.
    SetSaved(clock, "CurrentTime", TimeType::Past);
    dial->SetActive(true);
    Frames(1);
    engine::Vector3 c = camObject->GetTransform()->position();
    EXPECT_FLOAT_EQ(c.x, 0.0f);
    EXPECT_FLOAT_EQ(c.y, 10.0f);
    EXPECT_FLOAT_EQ(c.z, -100.0f);
    engine::Vector3 d = dial->GetTransform()->position();
    EXPECT_NEAR(d.x, ClockHandles::DialOffsetX, 1e-3f);
    EXPECT_NEAR(d.y, 10.0f + ClockHandles::DialOffsetY, 1e-3f);
}

TEST_F(ClockHandlesTest, TheControllerHidesTheDialAndGivesItBackAtItsPlace)
{
    MakeClock();
    auto* collider = clock->GetGameObject()->GetComponent<engine::BoxCollider2D>();
    GameObject* holder = GameObject::Create("Hider");
    // The holder is inactive while the controller gets its fields, because switching it on is what
    // hides the dial. Switching it off shows the dial again and moves it to NewPos.
    holder->SetActive(false);
    auto* controller = holder->AddComponent<location4::ClocksController>();
    controller->Clocks = clock;
    controller->NewPos = {3.0f, 4.0f, 5.0f};
    holder->SetActive(true);
    EXPECT_FALSE(collider->IsEnabled());
    EXPECT_FALSE(sprite->IsEnabled());
    holder->SetActive(false);
    EXPECT_TRUE(collider->IsEnabled());
    EXPECT_TRUE(sprite->IsEnabled());
    EXPECT_FLOAT_EQ(clock->GetTransform()->parent()->position().x, 3.0f);

    GameObject* empty = GameObject::Create("EmptyHider");
    // This controller has no clock, so both switching on and switching off run with an empty
    // reference; reaching the end is the check.
    empty->AddComponent<location4::ClocksController>();
    empty->SetActive(false);
    SUCCEED() << "an empty controller does nothing";
}

} // namespace

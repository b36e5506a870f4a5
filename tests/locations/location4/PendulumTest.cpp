/*
 * Plays a two-stage hypnosis minigame through a scripted pointer. In the first stage the finger
 * circles a disc to build up spin; in the second it pulls a pendulum and holds it in step with a
 * ghost skeleton until the panel closes and the pirate is solved. SetUp builds all this with the
 * panel inactive, Open activates it, and WinStageOne must come before any check of the second
 * stage. The pointer helpers only place the pointer, so a frame has to run before the game sees
 * the move, and press and release are sent separately.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/KeyCode.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/skeleton/SkeletonJson.h"
#include "locations/location4/Cockroach.h"
#include "locations/location4/Pendulum.h"
#include "locations/location4/TripRotator.h"
#include "tests/locations/location4/Location4Fixture.h"

using engine::GameObject;
using HypnosisMinigame::Pendulum;

namespace
{

// The pendulum hangs from (0, 10); the disc turns about the origin.
constexpr float PivotY = 10.0f;
// The ghost's bone is turned to this plus 15, or 35 degrees, so a pendulum held at 15 differs from
// it by exactly this amount. That is the pull the second-stage tests use.
constexpr float Corrent = 20.0f;

class PendulumTest : public location4_tests::Location4Fixture
{
protected:
    void SetUp() override
    {
        Location4Fixture::SetUp();
        pirate = AddInteractable<location4::Cockroach>("Cockroach", 1, 0.5f);
        panelObject = GameObject::Create("HypnosisPanel");
        // The panel stays closed through SetUp, so the minigame's enabling happens in Open, when
        // its fields are filled.
        panelObject->SetActive(false);
        pirate->Minigame = panelObject;
        pendulum = panelObject->AddComponent<Pendulum>();
        pendulum->Transform = GameObject::Create("Disc")->GetTransform();
        pendulum->FromTransform = GameObject::Create("PendulumArm")->GetTransform();
        pendulum->FromTransform->SetPosition({0.0f, PivotY, 0.0f});
        pendulum->Cockroach = pirate;
        pendulum->CorrentAngleDelta = Corrent;
        // One leg of the swing: from the middle out to full amplitude at half time and back to the
        // middle. The swing test relies on the peak at 0.5.
        pendulum->PendCurve = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
        pupil = GameObject::Create("Pupil")->AddComponent<HypnosisMinigame::TripRotator>();
        pendulum->Pupils = engine::Array<engine::Handle<HypnosisMinigame::TripRotator>>::Of({pupil});
        pendulum->ToEnable = stageTwo = GameObject::Create("StageTwo");
        stageTwo->SetActive(false);
        pendulum->GhostAnimator = Ghost(Corrent + 15.0f);
        Frames(1);
    }
    // A ghost whose slot "bg_1" sits on a bone turned by `rotation` degrees.
    engine::SkeletonAnimation* Ghost(float rotation)
    {
        nlohmann::json doc = location_tests::StandInJson({{"float", 2.0f, true, {}}});
        doc["bones"] = {{{"name", "root"}}, {{"name", "ghost"}, {"parent", "root"}, {"rotation", rotation}}};
        doc["slots"] = {{{"name", "bg_1"}, {"bone", "ghost"}}};
        GameObject* o = GameObject::Create("Ghost");
        // Inactive until the data asset is assigned, because the component needs its skeleton data
        // when it initializes.
        o->SetActive(false);
        auto* s = o->AddComponent<engine::SkeletonAnimation>();
        s->DataAsset = engine::SkeletonDataAsset::FromData(engine::SkeletonJson::Read(doc, "ghost", "ghost.json"));
        o->SetActive(true);
        s->Initialize();
        return s;
    }
    void Open()
    {
        panelObject->SetActive(true);
        Frames(1);
    }
    // The pointer on a circle of radius 5 about the disc, at `degrees` from up.
    static void OnDisc(float degrees)
    {
        // 0 degrees gives (0, 5) and 90 gives (-5, 0), so growing angles run counter-clockwise.
        float r = degrees * engine::Mathf::Deg2Rad;
        Pointer(-5.0f * std::sin(r), 5.0f * std::cos(r));
    }
    // The pointer pulling the pendulum to `degrees` (counter-clockwise) about its pivot.
    static void OnPendulum(float degrees)
    {
        // Measured from straight down: 0 gives (0, 2), below the pivot at (0, 10), and 30 gives
        // about (4, 3.07), to the right.
        float r = degrees * engine::Mathf::Deg2Rad;
        Pointer(8.0f * std::sin(r), PivotY - 8.0f * std::cos(r));
    }
    // Circles the finger at `step` degrees a frame for `frames` frames, held all the while.
    void Circle(float step, int frames)
    {
        float a = 0.0f;
        OnDisc(a);
        // Lets the pointer settle at the top before the press, so the first step is measured from
        // there. The press is still held when the helper returns; the caller sends the release.
        Frames(1);
        pendulum->OnPointerDown(event);
        for (int i = 0; i < frames; ++i)
        {
            a += step;
            OnDisc(a);
            Frames(1);
        }
    }
    void WinStageOne()
    {
        // Twenty degrees a frame: a finger's pace, whose spin reaches the clamp in four frames.
        Circle(20.0f, 150);
        ASSERT_TRUE(pendulum->FirstCompleted());
        pendulum->OnPointerUp(event);
    }
    float PendulumAngle() const
    {
        // Euler angles come back as 0 to 360, so a swing to the left would read 340. This maps it
        // to -20, which can be compared with a signed pull.
        float z = pendulum->FromTransform->localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }

    location4::Cockroach* pirate = nullptr;
    GameObject* panelObject = nullptr;
    GameObject* stageTwo = nullptr;
    Pendulum* pendulum = nullptr;
    HypnosisMinigame::TripRotator* pupil = nullptr;
};

class SpinDirections : public PendulumTest, public testing::WithParamInterface<float>
{
};

TEST_P(SpinDirections, ASteadyCircleAtTheClampWinsStageOneInEitherDirection)
{
    Open();
    EXPECT_TRUE(input->Blocked);
    // Sixty frames at this pace are too few to win, and the eighty more below are enough, so
    // progress has to build up over time.
    Circle(GetParam(), 60);
    EXPECT_FLOAT_EQ(std::fabs(pendulum->Spin()), 4.0f) << "the spin is held at four degrees a frame";
    EXPECT_FALSE(pendulum->FirstCompleted());
    EXPECT_GT(pupil->RotateSpeed(), 80.0f);
    Circle(GetParam(), 80);
    EXPECT_TRUE(pendulum->FirstCompleted());
    EXPECT_TRUE(stageTwo->ActiveSelf());
    // Winning drops the press by itself; no OnPointerUp has been sent.
    EXPECT_FALSE(pendulum->Down());
    EXPECT_FLOAT_EQ(pupil->RotateSpeed(), 200.0f);
}

INSTANTIATE_TEST_SUITE_P(Directions, SpinDirections, testing::Values(20.0f, -20.0f));

TEST_F(PendulumTest, LettingGoDecaysTheSpinToExactlyZeroAndAWrapJumpAddsNothing)
{
    Open();
    Circle(20.0f, 30);
    pendulum->OnPointerUp(event);
    // Starts from the clamp of 4, so losing one a second leaves 2 here. By 4.2 seconds the spin
    // would have passed zero, and the exact comparison shows that it stops there instead of
    // changing sign.
    Seconds(2.0);
    EXPECT_NEAR(pendulum->Spin(), 2.0f, 0.05f) << "one degree a frame lost per second";
    Seconds(2.2);
    EXPECT_EQ(pendulum->Spin(), 0.0f);
    EXPECT_EQ(pendulum->FirstStageTime(), 0.0f) << "stage-one progress drains, never below 0";

    // Across the top of the disc the finger angle (seen from the finger) jumps by 340: no spin.
    OnDisc(-10.0f);
    Frames(1);
    // The finger moves twenty degrees, the same step that builds spin in Circle, but the two
    // samples lie on either side of the wrap.
    pendulum->OnPointerDown(event);
    OnDisc(10.0f);
    Frames(1);
    EXPECT_LT(std::fabs(pendulum->Spin()), 0.05f);
}

TEST_F(PendulumTest, ThePullIsClampedAndAReleaseAtZeroSwingsWithNoAmplitude)
{
    Open();
    WinStageOne();
    // Pulls to twice the limit; the arm follows only to 30.
    OnPendulum(60.0f);
    Frames(1);
    pendulum->OnPointerDown(event);
    Frames(1);
    EXPECT_NEAR(PendulumAngle(), 30.0f, 1e-3f);
    // Brings the arm back to the middle before the release, because the amplitude is taken from
    // the angle at which it is let go: 0 here, 20 in the swing test.
    OnPendulum(0.0f);
    Frames(1);
    pendulum->OnPointerUp(event);
    EXPECT_FLOAT_EQ(pendulum->Amplitude(), 0.0f);
    Seconds(0.5);
    EXPECT_NEAR(PendulumAngle(), 0.0f, 1e-3f);
}

TEST_F(PendulumTest, HoldingInStepWithTheGhostWinsOnceAfterTheClosingAnimation)
{
    Open();
    WinStageOne();
    OnPendulum(15.0f);
    Frames(1);
    pendulum->OnPointerDown(event);
    // Holding in step collects about a second of progress per second, and 2.1 seconds is enough to
    // begin closing. The pirate is not solved yet; that waits for the closing animation, which the
    // next 0.95 seconds cover.
    Seconds(2.1);
    EXPECT_TRUE(pendulum->Closing());
    EXPECT_FALSE(pirate->Solved());
    Seconds(0.95);
    EXPECT_TRUE(pirate->Solved());
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_FALSE(input->Blocked);
}

TEST_F(PendulumTest, ProgressSurvivesAnEscapeAndAHeldPressDoesNot)
{
    Open();
    WinStageOne();
    OnPendulum(15.0f);
    Frames(1);
    pendulum->OnPointerDown(event);
    Seconds(1.0);
    float collected = pendulum->SecondCorrectTime();
    EXPECT_GT(collected, 0.9f);
    // Leaves with the button still held and the stage unfinished, so the panel must close without
    // solving the pirate.
    engine::InputSystem::Get().Scripted().TapKey(engine::KeyCode::Escape);
    Seconds(1.0);
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_FALSE(pirate->Solved());
    EXPECT_FALSE(pendulum->Down()) << "the press does not outlive the panel";
    Open();
    EXPECT_FALSE(pendulum->Closing());
    EXPECT_TRUE(pendulum->FirstCompleted());
    EXPECT_NEAR(pendulum->SecondCorrectTime(), collected, 0.05f);
}

TEST_F(PendulumTest, TheSwingLegsTakeASecondAndTheSideFlipsAtTheTop)
{
    Open();
    WinStageOne();
    OnPendulum(20.0f);
    Frames(1);
    pendulum->OnPointerDown(event);
    Frames(1);
    pendulum->OnPointerUp(event);
    EXPECT_FLOAT_EQ(pendulum->Amplitude(), 20.0f);
    // A leg lasts one second and the curve peaks at its middle: 20 * 1 = 20 degrees at 0.5 s. The
    // middle of the second leg falls at 1.5 s, with the sign reversed.
    Seconds(0.5);
    EXPECT_NEAR(PendulumAngle(), 20.0f, 1.0f) << "the hump's top half a second in";
    Seconds(1.0);
    EXPECT_NEAR(PendulumAngle(), -20.0f, 1.0f) << "the way back swings on the other side";
}

TEST_F(PendulumTest, PupilsFollowTheStages)
{
    pupil->FirstSetup(0.5f);
    EXPECT_FLOAT_EQ(pupil->RotateSpeed(), 140.0f);
    EXPECT_FLOAT_EQ(pupil->GetTransform()->localScale().x, 0.325f);
    pupil->SecondSetup(2.0f);
    EXPECT_FLOAT_EQ(pupil->RotateSpeed(), 450.0f);
    EXPECT_FLOAT_EQ(pupil->GetTransform()->localScale().x, 1.0f);
    float z = pupil->GetTransform()->localEulerAngles().z;
    Seconds(0.1);
    // The speed is in degrees per second, so 450 for 0.1 s adds 45. The remainder keeps the
    // expected angle below 360 when the turn crosses the wrap.
    EXPECT_NEAR(pupil->GetTransform()->localEulerAngles().z, std::fmod(z + 45.0f, 360.0f), 1.0f);
}

} // namespace

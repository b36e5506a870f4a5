/*
 * Checks the monument from its sleeping state to its final pose, including shooting and the panel
 * it opens. Make builds one with a chosen saved state, and the state decides what follows: initial
 * sleeps, ObjectInteracted1 can be used once its animation is complete, and ObjectInteracted2 is
 * finished and has lost its collider. Turning, shot pauses and animations run on game time, so the
 * tests alternate calls with Seconds and compare sounds, tracks and angles. A derived fixture adds
 * the sliding panel, which blocks input while it is open.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/input/InputController.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "locations/location1/Monument.h"
#include "locations/location1/MonumentFakedAnimation.h"
#include "locations/location1/Muchocopter.h"
#include "tests/locations/location1/MachinesFixture.h"

using engine::GameObject;
using location1::Monument;

namespace
{

class MonumentTest : public MachinesFixture
{
protected:
    // A monument on edge 1 whose barrel pivots at the origin, turning 30 degrees a second.
    Monument* Make(StateID saved = StateID::ObjectInitial)
    {
        monument = AddInteractable<Monument>("Monument", 1, 0.5f, false);
        GameObject* o = monument->GetGameObject();
        o->AddComponent<engine::BoxCollider2D>();
        // Has to be set before the first frame below, as that is when the monument rebuilds its
        // looks from the saved state.
        monument->CurrentState = saved;
        monument->RotationSpeed = 30.0f;
        monument->Animator = Skeleton("MonumentDrawing", {{"activation", 2.0f}, {"turn", 1.0f}, {"shot", 0.3f}});
        monument->SoundHelper = Sounds("MonumentSounds");
        monument->CountAngleFromTransform = GameObject::Create("Pivot")->GetTransform();
        monument->RotationHelper = GameObject::Create("Helper")->GetTransform();
        monument->TargetingTransform = GameObject::Create("Aim")->GetTransform();
        // Straight up at a distance of five units, the place that belongs to angle 0.
        monument->TargetingTransform->SetPosition({0, 5, 0});
        copter = GameObject::Create("Copter")->AddComponent<location1::Muchocopter>();
        monument->Muchocopter = copter;
        E().Step();
        return monument;
    }
    // Needs an animation on the track: the result is used without a null check, unlike in Current.
    engine::TrackEntry* Track0() const { return monument->Animator->GetAnimationState()->GetCurrent(0); }

    Monument* monument = nullptr;
    location1::Muchocopter* copter = nullptr;
};

TEST_F(MonumentTest, AFreshMonumentStaysAsleepInTheFrozenFirstPose)
{
    Make();
    EXPECT_EQ(monument->CurrentState, StateID::ObjectInitial);
    EXPECT_EQ(monument->Fsm->CurrentStateID(), StateID::ObjectInitial);
    // The error is expected. Starting in the initial state asks for a transition to that same
    // state, which is not defined, and the monument simply stays where it is.
    EXPECT_TRUE(Logs().Contains(
        "FSM ERROR: State ObjectInitial does not have a target state  for transition ObjectInitial"));
    EXPECT_EQ(Current(monument->Animator.Get()), "activation");
    // A time scale of zero holds the animation at its first pose.
    EXPECT_EQ(monument->Animator->GetAnimationState()->TimeScale(), 0.0f);
    EXPECT_FALSE(monument->Active);
}

TEST_F(MonumentTest, RestoredStatesRebuildTheirLooks)
{
    Make(StateID::ObjectInteracted1);
    EXPECT_TRUE(monument->Active);
    EXPECT_EQ(Current(monument->Animator.Get()), "activation");
    // The track stands at or beyond the animation's 2 s, so a restored monument shows the end of
    // its waking instead of playing it again.
    EXPECT_GE(Track0()->TrackTime(), 2.0f);
    EXPECT_FALSE(monument->AnimationsCompleted);

    // The second monument gets a scene of its own. Make overwrites both pointers, so the checks
    // below concern the new pair.
    E().Scenes().CreateScene("Other");
    Make(StateID::ObjectInteracted2);
    E().Step();
    EXPECT_EQ(monument->GetComponent<engine::Collider2D>(), nullptr);
    EXPECT_EQ(Current(monument->Animator.Get()), "turn");
    EXPECT_TRUE(monument->AnimationsCompleted);
    EXPECT_EQ(copter->EdgeT, 1.0f);
}

TEST_F(MonumentTest, ActivationWakesItAndItBecomesActiveWhenTheAnimationCompletes)
{
    Make();
    monument->Activation();
    EXPECT_EQ(monument->CurrentState, StateID::ObjectInteracted1);
    EXPECT_EQ(Count(monument->SoundHelper.Get(), "activation"), 1);
    // The state changes at once, but Active follows only when the 2 s animation completes; saved
    // state and usability differ in between.
    EXPECT_FALSE(monument->Active);
    monument->OnMouseClick();
    EXPECT_EQ(Broadcasts().back(), "thinking") << "before the animation ends it still sleeps";
    Seconds(2.1f);
    EXPECT_TRUE(monument->Active);
}

TEST_F(MonumentTest, ASleepingMonumentWalksAMovingPlayerOverAndRefusesOnArrival)
{
    Make();
    player->SetTarget(0, 0.9f);
    ASSERT_EQ(player->CurrentStateID(), StateID::PlayerMove);
    monument->OnMouseClick();
    EXPECT_EQ(player->TargetInteractable.Get(), monument);
    int before = FalseGestures();
    // Stands for the player's arrival; the click before it only stored the target.
    monument->OnUse();
    EXPECT_EQ(FalseGestures(), before + 1);
}

TEST_F(MonumentTest, TheBarrelIgnoresAimsAtOrBelowTheHorizontal)
{
    Make();
    // 0 is straight up and 90 on either side is level. The limits themselves are refused, while
    // -89 is accepted.
    for (float angle : {90.0f, -90.0f, 120.0f})
    {
        monument->SetAngle(angle);
        EXPECT_FALSE(monument->Angling()) << angle;
    }
    monument->SetAngle(-89.0f);
    EXPECT_TRUE(monument->Angling());
}

TEST_F(MonumentTest, TheBarrelTurnsAtItsSpeedAndPlacesTheAimPointFiveUnitsOut)
{
    Make();
    monument->SetCurrentAngle(40.0f);
    monument->SetAngle(-20.0f);
    EXPECT_EQ(Count(monument->SoundHelper.Get(), "rotate loop"), 1);
    // The way from 40 to -20 is 60 degrees, two seconds at this speed. After one second the barrel
    // is near 10, and the next 1.2 s cover the rest.
    Seconds(1.0f);
    EXPECT_NEAR(monument->CurrentAngle(), 10.0f, 1.0f);
    Seconds(1.2f);
    EXPECT_FALSE(monument->Angling());
    EXPECT_FLOAT_EQ(monument->CurrentAngle(), -20.0f);
    engine::Vector3 aim = monument->TargetingTransform->position();
    // A negative angle leans right, so x is positive: 5 * sin 20 = 1.71 and 5 * cos 20 = 4.70.
    EXPECT_NEAR(aim.x, 5.0f * std::sin(20.0f * engine::Mathf::Deg2Rad), 1e-3f);
    EXPECT_NEAR(aim.y, 5.0f * std::cos(20.0f * engine::Mathf::Deg2Rad), 1e-3f);
    EXPECT_EQ(Count(monument->SoundHelper.Get(), "rotate stop"), 1);
}

TEST_F(MonumentTest, ShotsNeedMoreThanHalfASecondBetweenThem)
{
    Make();
    Seconds(0.6f);
    monument->Shoot();
    EXPECT_EQ(Count(monument->SoundHelper.Get(), "shoot"), 1);
    EXPECT_EQ(Current(monument->Animator.Get()), "shot");
    Seconds(0.49f);
    EXPECT_FALSE(monument->CanShoot());
    // A refused shot must not restart the pause. Only 0.03 s later, 0.52 s after the first shot,
    // shooting is possible again.
    monument->Shoot();
    EXPECT_EQ(Count(monument->SoundHelper.Get(), "shoot"), 1);
    Seconds(0.03f);
    EXPECT_TRUE(monument->CanShoot());
}

TEST_F(MonumentTest, TheImpulseFollowsTheBarrelWithTheInterpolatedPower)
{
    Make();
    monument->MinPower = 2.0f;
    monument->MaxPower = 10.0f;
    monument->SetPower(0.5f);
    monument->TargetingTransform->SetPosition({3, 4, 0});
    engine::Vector2 impulse = monument->ShotImpulse();
    // Half way between 2 and 10 the power is 6, and the aim (3, 4) has length 5, so its direction
    // is (0.6, 0.8) and the impulse (3.6, 4.8).
    EXPECT_NEAR(impulse.x, 3.6f, 1e-4f);
    EXPECT_NEAR(impulse.y, 4.8f, 1e-4f);
}

TEST_F(MonumentTest, ABulletFliesAlongTheBarrelComesToTheFrontAndIsGoneAfterEightSeconds)
{
    Make();
    // Equal limits make the power 6 wherever the slider stands, which gives the same impulse as in
    // the test above.
    monument->MinPower = monument->MaxPower = 6.0f;
    monument->TargetingTransform->SetPosition({3, 4, 0});
    monument->BulletPrefab = "Location1/Bullet";
    Seconds(0.6f);
    monument->Shoot();
    GameObject* bullet = GameObject::Find("Bullet");
    ASSERT_NE(bullet, nullptr);
    // The handle turns null when the object is destroyed, whereas the raw pointer could not be
    // tested after that.
    engine::Handle<GameObject> handle(bullet);
    Frames(2);
    engine::Vector2 v = bullet->GetComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, 3.6f, 0.05f);
    EXPECT_NEAR(v.y, 4.8f, 0.05f);
    EXPECT_NE(bullet->GetTransform()->position().z, -9.0f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(bullet->GetTransform()->position().z, -9.0f);
    // Together with the 0.2 s and the two frames before, this is just under 8 s; the next 0.3 s
    // carry it past the limit.
    Seconds(7.6f);
    EXPECT_NE(handle.Get(), nullptr);
    Seconds(0.3f);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(MonumentTest, TheLastFlyTurnsTheBarrelAsideThenCompletesOnce)
{
    Make(StateID::ObjectInteracted1);
    monument->SetCurrentAngle(80.0f);
    monument->LastFlyRegistered();
    EXPECT_EQ(monument->CurrentState, StateID::ObjectInteracted2);
    E().Step();
    EXPECT_EQ(monument->GetComponent<engine::Collider2D>(), nullptr);
    EXPECT_TRUE(monument->Angling());
    EXPECT_NE(Current(monument->Animator.Get()), "turn") << "the turn plays once the barrel stops";
    // From 80 to 89.2775 is about 9.3 degrees, some 0.31 s at 30 degrees a second. The goal lies
    // just inside the limit of 90 that SetAngle enforces.
    Seconds(0.5f);
    EXPECT_FALSE(monument->Angling());
    EXPECT_FLOAT_EQ(monument->CurrentAngle(), 89.2775f);
    EXPECT_EQ(Current(monument->Animator.Get()), "turn");
    EXPECT_EQ(Count(monument->SoundHelper.Get(), "complete"), 1);
    Seconds(6.0f);
    // Completion waits far longer than the 1 s turn: it falls between 6.0 and about 6.3 s after
    // the barrel was seen at rest.
    EXPECT_FALSE(monument->AnimationsCompleted);
    Seconds(0.3f);
    EXPECT_TRUE(monument->AnimationsCompleted);

    // A repeated report after completion changes nothing, so the sound count stays at one.
    monument->LastFlyRegistered();
    Seconds(0.5f);
    EXPECT_EQ(Count(monument->SoundHelper.Get(), "complete"), 1);
}

class MonumentPanelSlideTest : public MonumentTest
{
protected:
    // Call it after Make, since it attaches the panel to the current monument. The object is
    // inactive until OnUse opens it, and that is what starts the slide.
    location1::MonumentFakedAnimation* Panel()
    {
        panelObject = GameObject::Create("ModalUI");
        panelObject->SetActive(false);
        base = GameObject::Create("Base");
        base->GetTransform()->SetParent(panelObject->GetTransform(), false);
        base->GetTransform()->SetLocalPosition({1, 2, 0});
        auto* panel = panelObject->AddComponent<location1::MonumentFakedAnimation>();
        panel->Base = base->GetTransform();
        panel->Offset = 10.0f;
        panel->AnimationTime = 0.5f;
        // The curve falls from 1 to 0, so the shift is largest at the start and gone at the end,
        // leaving the base at its own x of 1.
        panel->Curve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
        monument->ModalUI = panelObject;
        return panel;
    }
    GameObject* panelObject = nullptr;
    GameObject* base = nullptr;
};

TEST_F(MonumentPanelSlideTest, TheLastFlyWhileThePanelSlidesInLeavesItOpenForTheBackKey)
{
    Make(StateID::ObjectInteracted1);
    auto* panel = Panel();
    monument->OnUse();
    Frames(2);
    ASSERT_TRUE(panel->Moving);
    // The monument finishes in the middle of the 0.5 s slide. The panel must still arrive and keep
    // its input block, or the player could not close it in the ordinary way.
    monument->LastFlyRegistered();
    Seconds(0.6f);
    EXPECT_TRUE(panelObject->ActiveSelf());
    EXPECT_TRUE(input->Blocked);
    engine::InputSystem::Get().Scripted().TapKey(engine::KeyCode::Escape);
    Seconds(0.7f);
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_FALSE(input->Blocked);
}

TEST_F(MonumentPanelSlideTest, ThePanelSlidesInBlockingInputAndTheBackKeyClosesIt)
{
    Make(StateID::ObjectInteracted1);
    auto* panel = Panel();
    monument->OnUse();
    EXPECT_TRUE(input->Blocked);
    EXPECT_TRUE(panel->Moving);
    // Half of the slide time, when the base must still be clearly away from its resting place.
    Seconds(0.25f);
    EXPECT_GT(base->GetTransform()->localPosition().x, 1.5f);
    Seconds(0.35f);
    EXPECT_FALSE(panel->Moving);
    EXPECT_FLOAT_EQ(base->GetTransform()->localPosition().x, 1.0f);

    engine::InputSystem::Get().Scripted().TapKey(engine::KeyCode::Escape);
    // Frames for the key to be read and the slide out to begin; the panel remains active until
    // that slide is over.
    Frames(2);
    EXPECT_TRUE(panel->Moving);
    Seconds(0.6f);
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_FALSE(input->Blocked);
    // The base is back at its resting x after closing, so the next opening starts from the same
    // place and no shift adds up.
    EXPECT_FLOAT_EQ(base->GetTransform()->localPosition().x, 1.0f);
}

} // namespace

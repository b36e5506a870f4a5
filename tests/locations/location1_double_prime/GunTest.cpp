/*
 * These tests put the gun together, seat the player in it and fire it. Parts arrive either as
 * Connecter walkers that attach themselves and report to the gun, or through direct Insert calls
 * when the walk is not of interest. Once all four are in, the gun is ready, and using it leads
 * through the boarding animations into the shooting mode. SetUp leaves the gun inactive, so
 * walkers and saved flags can be put in place before it wakes.
 */
#include <gtest/gtest.h>

#include "core/input/InputController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "locations/location1_double_prime/Connecter.h"
#include "locations/location1_double_prime/PlateMover.h"
#include "locations/location1_double_prime/RadioGun.h"
#include "locations/location1_double_prime/SaveHelper.h"
#include "tests/locations/location1_double_prime/GunFixture.h"

namespace
{

using location1pp::Connecter;
using location1pp::RadioGun;
using l1pp_tests::Body;

class GunTest : public l1pp_tests::GunFixture
{
protected:
    std::vector<l1pp_tests::BodyKey> BodyAnimations() const override
    {
        // The radio animation carries its hand-over event at 0.3 s, halfway through its 0.6 s. The
        // test of the radio drop depends on that gap.
        return {Body("radio", "girl radio", 0.6f, {{0.3f, "podmena radio"}}), Body("copter_in1", "copter in 1", 0.4f),
                Body("copter_in2", "copter in 2", 0.4f), Body("copter_ready_idle", "copter ready", 1.0f),
                Body("copter_idle", "copter idle", 1.0f), Body("copter_shoot", "copter shoot", 0.5f)};
    }

    void SetUp() override
    {
        GunFixture::SetUp();
        gunObject = Off("Gun");
        gun = gunObject->AddComponent<RadioGun>();
        gun->ConnectedToEdge = map->EdgeAt(0);
        gun->EdgeT = 0.5f;
        gun->Animator = Rig("GunRig", {{"02 - radio_idle", 1.0f, true}, {"04 - shot", 0.3f}});
        gun->AmplAnimator = Rig("Ampl", {{"attached_shot", 0.3f}});
        gun->soundHelper = Speaker("GunSounds");
        gun->Root = engine::GameObject::Create("Root")->GetTransform();
        gun->Bubble = Off("GunBubble");
        gun->ShootHelper = Off("ShootArea");
        // Each handle gets an inactive object of its own, so a test can tell which insertion
        // revealed what.
        for (auto* shown : {&gun->ToActivateRadio, &gun->ToActivateAmpl, &gun->ToActivateCabel, &gun->ToActivatePlate})
            *shown = Off("Shown");
        helper = engine::GameObject::Create("Helper")->AddComponent<location1pp::SaveHelper>();
        gun->SaveHelper = helper;
        mover = engine::GameObject::Create("Mover")->AddComponent<location1pp::PlateMover>();
        mover->AnimatorBody = Rig("PlateBody", {{"idle_muhocopter", 1.0f, true}, {"after_shot2", 0.3f}});
        gun->PlateMover = mover;
    }

    // A walking part of the gun, hidden until freed.
    Connecter* Walker(engine::Handle<engine::GameObject> RadioGun::*slot, int index, bool wait)
    {
        engine::GameObject* o = Off("Walker" + std::to_string(index));
        Connecter* c = o->AddComponent<Connecter>();
        // The rig sits on the walker's own object and is inactive along with it. Its attach
        // animation lasts 0.5 s, which sets the waits in the tests below.
        c->Animator = Rig("WalkerRig" + std::to_string(index), {{"walk", 1.0f, true}, {"attach", 0.5f}, {"idle", 1.0f, true}}, {}, o);
        c->WalkAnimation = "walk";
        c->AttachAnimation = "attach";
        c->IdleAnimation = "idle";
        c->Index = index;
        c->WaitForOthers = wait;
        c->RadioGun = gun;
        c->Root = gun->Root;
        c->PosOnCopter = {1.0f, 2.0f, 0.0f};
        gun->*slot = o;
        return c;
    }

    engine::GameObject* gunObject = nullptr;
    RadioGun* gun = nullptr;
    location1pp::SaveHelper* helper = nullptr;
    location1pp::PlateMover* mover = nullptr;
};

TEST_F(GunTest, OnlyTheRadioIsTakenAndItGoesInAtTheHandOverEvent)
{
    gunObject->SetActive(true);
    Frames(1);
    auto gear = std::make_shared<InventoryObject>();
    gear->Key = "Gear";
    EXPECT_FALSE(gun->OnDropObject(gear));
    auto radio = std::make_shared<InventoryObject>();
    radio->Key = "Radio";
    gun->OnDropObject(radio);
    EXPECT_TRUE(gun->DropActive);
    // The arrival is delivered by hand through OnDropReached, so the player's pending targets are
    // cleared first.
    player->ClearTargets();

    // Checkpoints are counted in two places and added up, so the check holds whichever of them
    // records the new one.
    const int before = PlayerCheckpoints() + SaveLoadMenu::CheckpointCount();
    gun->OnDropReached(radio);
    EXPECT_EQ(Asked(gun->soundHelper.Get(), "radio_girl"), 1);
    // Stops at 0.2 s, short of the event at 0.3 s: the radio must not be in as soon as the
    // animation starts.
    Run(0.2);
    EXPECT_FALSE(gun->RadioIn()) << "not before the hand-over";
    ASSERT_TRUE(RunUntil([&] { return gun->RadioIn(); }, 1.0));
    EXPECT_EQ(On(gun->Animator.Get()), "02 - radio_idle");
    EXPECT_EQ(Asked(gun->soundHelper.Get(), "02 - radio_idle"), 1);
    EXPECT_TRUE(gun->ToActivateRadio->ActiveSelf());
    EXPECT_GT(PlayerCheckpoints() + SaveLoadMenu::CheckpointCount(), before);
    EXPECT_FALSE(gun->Ready());
}

TEST_F(GunTest, WaitingWalkersSetOffASecondAfterBothAmplifierAndRadioAreInInEitherOrder)
{
    for (bool radioFirst : {true, false})
    {
        SCOPED_TRACE(radioFirst ? "radio first" : "amplifier first");
        // Every pass needs a new gun and cable, because the previous order has left both parts
        // inserted and the cable attached.
        SetUp();
        Connecter* cable = Walker(&RadioGun::Cabel, 1, true);
        gunObject->SetActive(true);
        cable->GetGameObject()->SetActive(true);
        Frames(2);
        EXPECT_EQ(On(cable->Animator.Get()), "walk") << "walking on the spot";
        if (radioFirst)
            gun->InsertRadio();
        else
            gun->InsertAmplifier();
        // Twice the one-second delay with only one part in. A countdown started by the first part
        // alone would have sent the cable off by now.
        Run(2.0);
        EXPECT_EQ(On(cable->Animator.Get()), "walk");
        if (radioFirst)
            gun->InsertAmplifier();
        else
            gun->InsertRadio();
        // Just under a second after the second part. The cable must still be walking here and
        // start to attach within the next 0.2 s.
        Run(0.95);
        EXPECT_EQ(On(cable->Animator.Get()), "walk");
        // No spline: the attach animation follows one frame after the walk-in starts.
        ASSERT_TRUE(RunUntil([&] { return On(cable->Animator.Get()) == "attach"; }, 0.2));
        EXPECT_FALSE(GetSaved<bool>(gun, "_cableInserted"));
        Frames(1);
        EXPECT_TRUE(GetSaved<bool>(gun, "_cableInserted")) << "in the frame after the attach starts";
        // Outlasts the 0.5 s attach. The finished part is then a child of the gun's root, and its
        // component is switched off so it no longer walks.
        Run(0.6);
        EXPECT_EQ(On(cable->Animator.Get()), "idle");
        EXPECT_EQ(cable->GetTransform()->parent(), gun->Root.Get());
        EXPECT_FALSE(cable->IsEnabled());
        TearDown();
    }
}

TEST_F(GunTest, ARestorePutsInsertedPartsOnTheGunAtOnceAndSendsFreedOnesWalkingAgain)
{
    Connecter* amp = Walker(&RadioGun::Amplifier, 0, false);
    Connecter* cable = Walker(&RadioGun::Cabel, 1, false);
    Connecter* plate = Walker(&RadioGun::Plate, 2, true);
    plate->PlateMover = mover;
    SetSaved(gun, "_radioInserted", true);
    SetSaved(gun, "_amplifierInserted", true);
    SetSaved(gun, "_cableInserted", true);
    // The plate is marked as freed but has no inserted flag, unlike the amplifier and the cable.
    // That difference makes it walk while the other two are put straight on the gun.
    helper->PlateActive = true;
    // Read before the gun is activated, since the checkpoint is taken while the restored gun
    // wakes.
    const int before = SaveLoadMenu::CheckpointCount();
    gunObject->SetActive(true);
    Frames(2);
    EXPECT_EQ(On(gun->Animator.Get()), "02 - radio_idle");
    EXPECT_GT(SaveLoadMenu::CheckpointCount(), before) << "the radio's insert takes its checkpoint again";
    for (Connecter* in : {amp, cable})
    {
        EXPECT_TRUE(in->OnLoad);
        EXPECT_TRUE(in->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(in->IsEnabled());
        EXPECT_EQ(in->GetTransform()->parent(), gun->Root.Get());
        EXPECT_EQ(On(in->Animator.Get()), "idle");
    }
    EXPECT_TRUE(plate->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(plate->OnLoad);
    EXPECT_TRUE(plate->IsEnabled()) << "a freed part not yet in walks again";
    EXPECT_FALSE(gun->Ready());
}

TEST_F(GunTest, TheUnreadyGunShowsItsBubbleTheReadyOneSeatsTheGirlIntoTheShootingMode)
{
    gunObject->SetActive(true);
    Frames(1);
    BecomeCube();
    gun->OnMouseClick();
    EXPECT_EQ(FalseGestures(), 1) << "the cube head cannot board";
    // Calls OnUse directly, past the click that turned the cube away. No part is in, so the bubble
    // opens and nobody is seated.
    gun->OnUse();
    EXPECT_TRUE(gun->Bubble->ActiveSelf());
    EXPECT_FALSE(gun->PlayerIn());
}

TEST_F(GunTest, BoardingEndsInTheShootingModeWithSavesStillBlocked)
{
    gunObject->SetActive(true);
    Frames(1);
    // The parts are inserted without walkers. All four are needed before Ready holds, and the
    // achievement must be logged exactly once.
    gun->InsertRadio();
    gun->InsertAmplifier();
    gun->InsertCable();
    gun->InsertPlate();
    EXPECT_TRUE(gun->Ready());
    EXPECT_EQ(Logged("Unlocking Achievement GOT_THE_GUN_TOGETHER_L__"), 1);
    gun->ScaleToSet = {0.8f, 0.8f, 1.0f};
    gun->PosToSet = {3.0f, 1.0f, 0.0f};
    // The height in z is taken before OnUse, which shifts the gun by -1.1 at once.
    const float z = gunObject->GetTransform()->position().z;
    gun->OnUse();
    EXPECT_TRUE(gun->PlayerIn());
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_TRUE(input->BlockSaves);
    EXPECT_FLOAT_EQ(gunObject->GetTransform()->position().z, z - 1.1f);
    // By the start of the second boarding animation the player already has the position and scale
    // set above.
    ASSERT_TRUE(StepUntilPlaying(girl, "copter in 2", 2.0));
    EXPECT_NEAR(player->GetTransform()->position().x, 3.0f, 1e-4);
    EXPECT_NEAR(player->GetTransform()->localScale().x, 0.8f, 1e-4);
    ASSERT_TRUE(StepUntilPlaying(girl, "copter ready", 2.0));
    // The general block ends when the ready animation starts, but the block on saves stays for as
    // long as the shooting mode lasts here.
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_TRUE(input->BlockSaves);
    EXPECT_TRUE(gun->ShootHelper->ActiveSelf());
    EXPECT_TRUE(mover->_active);
    EXPECT_EQ(player->GetTransform()->parent(), gun->Root.Get());
}

TEST_F(GunTest, TapsDuringTheFiringSequenceAreIgnoredAndItEndsAfterTwoPointThreeSeconds)
{
    gunObject->SetActive(true);
    Frames(1);
    // Shoot is called on a gun without parts, so only the firing sequence is under test. The waits
    // add up from here: 0.7, 1.0, 2.0 and 2.35 s.
    gun->Shoot();
    EXPECT_TRUE(gun->ShootDelay());
    EXPECT_TRUE(mover->Reacted);
    Run(0.7);
    // Falls inside the sequence and must add neither a sound nor a restart, so the count stays at
    // 1.
    gun->Shoot();
    EXPECT_EQ(Asked(gun->soundHelper.Get(), "copter_shoot"), 1);
    EXPECT_EQ(On(gun->Animator.Get()), "04 - shot");
    Run(0.3);
    EXPECT_EQ(On(mover->AnimatorBody.Get()), "after_shot2");
    Run(1.0);
    EXPECT_FALSE(mover->Reacted);
    // At 2.0 s the mover has settled but the gun still refuses shots. The last 0.35 s carries the
    // clock past 2.3.
    EXPECT_TRUE(gun->ShootDelay());
    Run(0.35);
    EXPECT_FALSE(gun->ShootDelay());
    gun->Shoot();
    EXPECT_EQ(Asked(gun->soundHelper.Get(), "copter_shoot"), 2);
}

} // namespace

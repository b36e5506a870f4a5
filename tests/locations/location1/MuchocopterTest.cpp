/*
 * Checks the copter machine from its show-up to the girl's exit. Make builds a copter with its
 * skeleton, seats and monument, puts the wanted saved state in place, then runs one step so that
 * startup sees it. The tests then call the copter's own methods and let simulated time pass,
 * reading the results from states, track names, sound counts and checkpoint counts. The tap rules
 * run as a table of cases on a derived fixture.
 */
#include <gtest/gtest.h>

#include "core/input/InputController.h"
#include "locations/location1/FlyDriver.h"
#include "locations/location1/GirlHelpSet.h"
#include "locations/location1/Monument.h"
#include "locations/location1/Muchocopter.h"
#include "tests/locations/location1/MachinesFixture.h"

using engine::GameObject;
using location1::Muchocopter;

namespace
{

class MuchocopterTest : public MachinesFixture
{
protected:
    // The saved state and the listed fly go in before the step at the end, so a caller can build
    // either a fresh copter or one restored in mid-game. Anything a test changes on the returned
    // copter comes after that first step.
    Muchocopter* Make(StateID saved = StateID::ObjectInitial, location1::FlyDriver* listed = nullptr)
    {
        copter = AddInteractable<Muchocopter>("Copter", 1, 0.5f, false);
        copter->CurrentState = saved;
        copter->Animator = Skeleton(GameObject::Create("CopterDrawing"),
                                    {{"activation", 1.0f}, {"branch_1_shake", 0.2f}, {"branch_2_shake", 0.2f},
                                     {"branch_3_shake", 0.2f}, {"branch_4_shake", 0.2f}},
                                    {"seat"});
        copter->SoundHelper = Sounds("CopterSounds");
        copter->FakeSeat = GameObject::Create("FakeSeat");
        // Both the fake seat and the late object start inactive, so finding them active later
        // proves that the copter switched them on.
        copter->FakeSeat->SetActive(false);
        copter->PlaceForPlayerCharacter = GameObject::Create("Seat")->GetTransform();
        copter->ToActivate = GameObject::Create("Late");
        copter->ToActivate->SetActive(false);
        monument = GameObject::Create("Monument")->AddComponent<location1::Monument>();
        copter->Monument = monument;
        if (listed)
            copter->DriversToMakeActive = engine::Array<engine::Handle<location1::FlyDriver>>::Of({listed});
        // The scene binds the show-up's completion to HandleActivated.
        auto pair = std::make_shared<AnimationToActionKeyPair>();
        pair->Animation = "activation";
        pair->Event.AddPersistentCall(copter, "HandleActivated");
        copter->AnimationToActionComplete.Pairs = engine::Array<std::shared_ptr<AnimationToActionKeyPair>>::Of({pair});
        E().Step();
        return copter;
    }
    // Registers flies 0 to 3 in order, including any that a test has already registered.
    void SeatAll()
    {
        for (int i = 0; i < 4; ++i)
            copter->RegisterFly(i);
    }

    Muchocopter* copter = nullptr;
    location1::Monument* monument = nullptr;
};

TEST_F(MuchocopterTest, EachFlyShakesItsOwnBranch)
{
    // Each pair is a fly index and its expected track. Flies 0, 1 and 2 count down through tracks
    // 3, 2 and 1, while fly 3 takes track 4. Indexes outside 0 to 3, here 9 and -1, fall back to
    // track 1. Since this mapping is not a plain offset, a change to the fly order must be carried
    // over here.
    const int tracks[][2] = {{0, 3}, {1, 2}, {2, 1}, {3, 4}, {9, 1}, {-1, 1}};
    for (const auto& [fly, track] : tracks)
        EXPECT_EQ(Muchocopter::BranchTrack(fly), track) << fly;
    Make();
    copter->OnFlyOn(3);
    EXPECT_EQ(Current(copter->Animator.Get(), 4), "branch_4_shake");
    EXPECT_EQ(Current(copter->Animator.Get(), 0), "") << "track 0 is left alone";
}

TEST_F(MuchocopterTest, TheShowUpReleasesTheListedFliesAndSwapsTheSeat)
{
    Make();
    auto* flyObject = GameObject::Create("Fly");
    auto* fly = flyObject->AddComponent<location1::FlyDriver>();
    fly->Index = 0;
    // The list is filled after the copter's first step, so the fly is released only if the copter
    // reads the list later than startup.
    copter->DriversToMakeActive = engine::Array<engine::Handle<location1::FlyDriver>>::Of({fly});
    E().Step();
    copter->ShowUp();
    EXPECT_EQ(copter->CurrentState, StateID::ObjectInteracted1);
    // The activation animation lasts 1.0 second, so 1.1 seconds carries it past its end and the
    // completion binding made in Make runs HandleActivated.
    Seconds(1.1f);
    EXPECT_TRUE(fly->Active);
    EXPECT_TRUE(copter->FakeSeat->ActiveSelf());
}

TEST_F(MuchocopterTest, ARestoreAfterTheShowUpReplaysItsEndAndReleasesTheFliesAgain)
{
    auto* fly = GameObject::Create("Fly")->AddComponent<location1::FlyDriver>();
    fly->Index = 1;
    // The fly gets its own first step before the copter exists, so it is already started when the
    // restored copter releases it.
    E().Step();
    Make(StateID::ObjectInteracted1, fly);
    // ShowUp is not called here: the saved ObjectInteracted1 alone has to bring back the seat and
    // the active fly.
    Frames(1);
    EXPECT_TRUE(copter->FakeSeat->ActiveSelf());
    EXPECT_TRUE(fly->Active);
}

TEST_F(MuchocopterTest, TheFourthFlyCompletesItAndSaveChecksStopOnceItIsComplete)
{
    Make(StateID::ObjectInteracted1);
    int before = checkpoints;
    // The first fly leaves the machine incomplete and asks for one checkpoint, which the two
    // frames allow to arrive.
    copter->RegisterFly(0);
    Frames(2);
    EXPECT_EQ(checkpoints, before + 1);
    // This registers fly 0 for the second time together with 1, 2 and 3. The full set moves both
    // the copter and its monument to ObjectInteracted2.
    SeatAll();
    EXPECT_EQ(copter->CurrentState, StateID::ObjectInteracted2);
    EXPECT_EQ(monument->CurrentState, StateID::ObjectInteracted2);
    Frames(2);
    // The baseline is read after two more frames, so a checkpoint still pending from the
    // completion is not mistaken for one caused by the next call.
    int taken = checkpoints;
    copter->RegisterFly(2);
    Frames(2);
    EXPECT_EQ(checkpoints, taken) << "a fly restored seated asks for no save check";
}

// One row of the tap table: how many seats are filled counting from index 0, whether the monument
// has finished its animations, the player's form, and whether she is expected to walk.
struct TapCase
{
    int flies;
    bool monumentDone;
    PlayerState form;
    bool walks;
};

class MuchocopterTapTest : public MuchocopterTest, public ::testing::WithParamInterface<TapCase>
{
};

TEST_P(MuchocopterTapTest, OnlyTheGirlWalksToAReadyMachine)
{
    Make(StateID::ObjectInteracted1);
    for (int i = 0; i < GetParam().flies; ++i)
        copter->FlyOn[static_cast<size_t>(i)] = true;
    monument->AnimationsCompleted = GetParam().monumentDone;
    player->SetCurrentPlayerState(GetParam().form);
    int before = FalseGestures();
    copter->OnMouseClick();
    EXPECT_EQ(copter->Active, GetParam().walks);
    EXPECT_EQ(player->CurrentStateID() == StateID::PlayerMove, GetParam().walks);
    // A refused tap costs exactly one false gesture, and an accepted one costs none.
    EXPECT_EQ(FalseGestures(), before + (GetParam().walks ? 0 : 1));
    // EdgeT follows the readiness of the machine and not the player's form. With four flies and a
    // finished monument it is 1.0 even for CubeHead, who is still refused; with three flies it
    // stays at 0.5.
    EXPECT_EQ(copter->EdgeT, GetParam().flies == 4 && GetParam().monumentDone ? 1.0f : 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Taps, MuchocopterTapTest,
                         ::testing::Values(TapCase{3, true, PlayerState::Girl, false},
                                           TapCase{4, false, PlayerState::Girl, false},
                                           TapCase{4, true, PlayerState::CubeHead, false},
                                           TapCase{4, true, PlayerState::Girl, true}));

TEST_F(MuchocopterTest, TheExitSeatsTheGirlAndCountsTheCompletionOnce)
{
    Make(StateID::ObjectInteracted2);
    int completions = 0;
    // CopterCompleted belongs to the class, not to this copter, and the lambda holds a reference
    // to a local counter. The token must therefore be removed before the test ends, or a later
    // completion would write to a dead variable.
    auto token = Muchocopter::CopterCompleted.Add([&] { ++completions; });
    // Set by hand to stand for an accepted tap, so OnUse can be called without walking the player
    // there.
    copter->Active = true;
    copter->OnUse();
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    EXPECT_TRUE(input->Blocked);
    EXPECT_EQ(Count(copter->SoundHelper.Get(), "music"), 1);
    EXPECT_EQ(Count(copter->SoundHelper.Get(), "go"), 1);
    copter->OnUse();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Count(copter->SoundHelper.Get(), "go"), 1) << "a second use does nothing";
    // The girl is parented to the seat within 2.4 seconds of the use. The next wait brings the
    // total to 13.8 seconds, by which time the late object is active and her sound has been
    // requested once.
    Seconds(2.4f);
    EXPECT_EQ(player->GetTransform()->parent(), copter->PlaceForPlayerCharacter.Get());
    Seconds(11.4f);
    EXPECT_TRUE(copter->ToActivate->ActiveSelf());
    EXPECT_EQ(Count(copter->SoundHelper.Get(), "girl"), 1);
    Muchocopter::CopterCompleted.Remove(token);
}

TEST_F(MuchocopterTest, GirlHelpSetSeatsThePlayerWhenEnabled)
{
    Make();
    auto* helper = GameObject::Create("GirlHelpSet");
    // The helper is inactive while its component is added, so the enabling under test happens at
    // SetActive(true), when the copter and its seat already exist. No step follows: the player
    // must be seated immediately.
    helper->SetActive(false);
    helper->AddComponent<location1::GirlHelpSet>();
    helper->SetActive(true);
    EXPECT_EQ(player->GetTransform()->parent(), copter->PlaceForPlayerCharacter.Get());
}

} // namespace

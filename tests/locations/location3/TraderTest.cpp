// The trader: his restore, his distraction that waits for the walkway to be clear, his idle mix, the
// chase that cuts a distraction short, and his reset.

#include <gtest/gtest.h>

#include "core/movement/Edge.h"
#include "core/movement/EdgeObstacleDelayed.h"
#include "engine/core/Random.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "locations/location3/Hills.h"
#include "locations/location3/Trader.h"
#include "tests/locations/location3/Location3Fixture.h"

namespace location3_tests
{
namespace
{

using InteractableObjects::Location3::Trader;

// Tests read the trader's state straight from the fixture's objects: his skeleton's tracks, the
// two colliders, the obstacle and edge 1 of the walk map. A trader must go through Started before
// he is driven by transitions; only the reset test leaves out that start on purpose.
class TraderTest : public Location3Fixture
{
protected:
    // Builds the trader with the given saved transition, runs a frame, calls HandStart by hand and
    // runs another frame, so the caller gets him with his starting state already entered.
    Trader* Started(Transition saved = Transition::ObjectInitial)
    {
        MakeTrader(saved);
        E().Step();
        trader->HandStart();
        E().Step();
        return trader;
    }
    // Null when nothing plays on the track, so callers that poll while stepping check it first.
    engine::TrackEntry* Track(int track) const { return traderSkeleton->GetAnimationState()->GetCurrent(track); }
    Edge* Walkway() const { return map->EdgeAt(1); }
};

TEST_F(TraderTest, ARestoreResumesOnlyAChase)
{
    struct Case
    {
        Transition saved;
        StateID state;
        bool away;
    };
    // Of the four saved transitions only ObjectInteracted4 survives a load; the other three fall
    // back to ObjectInitial.
    const Case cases[] = {{Transition::ObjectInteracted1, StateID::ObjectInitial, false},
                          {Transition::ObjectInteracted2, StateID::ObjectInitial, false},
                          {Transition::ObjectInteracted3, StateID::ObjectInitial, false},
                          {Transition::ObjectInteracted4, StateID::ObjectInteracted4, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.saved));
        Started(c.saved);
        EXPECT_EQ(trader->CurrentStateID(), c.state);
        // The cast works because a state and the transition leading to it share a number. The
        // stored transition must be rewritten along with the state, or the next save would still
        // hold the dropped one.
        EXPECT_EQ(trader->CurrentTransition, static_cast<Transition>(c.state));
        EXPECT_EQ(Walkway()->MoveType, c.away ? MoveTypes::Long : MoveTypes::Sneak);
        EXPECT_FLOAT_EQ(Walkway()->MovementSpeed, c.away ? 1.0f : 0.6f);
        EXPECT_EQ(obstacle->IsEnabled(), !c.away);
        EXPECT_EQ(traderCollider->IsEnabled(), !c.away);
        EXPECT_EQ(safeCollider->IsEnabled(), c.away);
        // Being at x 40 is expected only in the chase; in the other cases this comparison has to
        // come out false.
        EXPECT_EQ(trader->GetTransform()->position().x == 40.0f, c.away);
        EXPECT_EQ(Playing(traderSkeleton), "idle (KOBRASTIN SLOW)");
        // The next case builds its own trader, so this one is destroyed and a frame is run before
        // the loop goes on.
        engine::Engine::Destroy(trader->GetGameObject());
        E().Step();
    }
}

TEST_F(TraderTest, TheDistractionWaitsWhileThePlayerIsInsideTheWalkway)
{
    struct Case
    {
        float t;
        bool distracted;
    };
    // Both ends of the edge count as clear: 0.01 and 0.99 let the distraction start, while 0.5
    // holds it back.
    for (const Case c : {Case{0.01f, true}, Case{0.5f, false}, Case{0.99f, true}})
    {
        SCOPED_TRACE(c.t);
        // The previous round left the player on edge 1, so he is moved off before the new trader
        // starts.
        map->CurrentPlayerEdge = 0;
        Started();
        obstacle->EdgeTToSetDirection = 2.0f; // no turn-back in this test
        bool seen = false;
        // Runs 900 frames at most and stops at the first distraction. For 0.5 the full run is
        // needed, since only then does its absence mean anything.
        for (int f = 0; f < 60 * 15 && !seen; ++f)
        {
            map->CurrentPlayerEdge = 1;
            map->PlayerCurrentT = c.t;
            E().Step();
            seen = trader->CurrentStateID() == StateID::ObjectInteracted1;
        }
        EXPECT_EQ(seen, c.distracted);
        if (seen)
        {
            EXPECT_FALSE(obstacle->IsEnabled()) << "the walkway is free";
        }
        engine::Engine::Destroy(trader->GetGameObject());
        E().Step();
    }
}

TEST_F(TraderTest, TheIdleMixQueuesItsReturnToEmptyByEntry)
{
    Started();
    // A fixed seed makes the random draws repeat from run to run.
    engine::Random::InitState(7);
    // Only the fourth entry plays; the empty ones are drawn again later.
    trader->AnimationsForMix = engine::List<std::string>::New({"", "", "", "shower2"});
    trader->SetTransition(Transition::ObjectInitial);
    ASSERT_TRUE(StepFor([&] { return Track(1) && Track(1)->Next() && Track(1)->Next()->AnimationName() == "shower2"; }, 20.0));
    engine::TrackEntry* mix = Track(1)->Next();
    EXPECT_FLOAT_EQ(mix->MixDuration(), 0.05f);
    ASSERT_TRUE(mix->Next());
    EXPECT_FLOAT_EQ(mix->Next()->Delay(), 3.546955f);

    // Here the entry is queued inside SetTransition itself, so it can be read without running a
    // frame. Its mix duration is 0.2 where shower2 had 0.05: the value belongs to the entry.
    trader->AnimationsForMix = engine::List<std::string>::New({"abacus"});
    trader->SetTransition(Transition::ObjectInitial);
    mix = Track(1)->Next();
    ASSERT_TRUE(mix && mix->AnimationName() == "abacus");
    EXPECT_FLOAT_EQ(mix->MixDuration(), 0.2f);
    EXPECT_GE(mix->Delay(), 1.0f);
    EXPECT_LE(mix->Delay(), 2.5f);
    ASSERT_TRUE(mix->Next());
    // The return to empty is timed from the entry's own random delay: a delay of 1.0 gives 1.45
    // and one of 2.5 gives 2.95.
    EXPECT_NEAR(mix->Next()->Delay(), mix->Delay() + 2.0f - 1.55f, 1e-5f);
}

TEST_F(TraderTest, AChaseCutsTheDistractionShortFromWhereItIs)
{
    struct Case
    {
        const char* playing;
        float queued;
    };
    for (const Case c : {Case{"drown_in", 2.5f}, Case{"drown_idle", 2.43f}})
    {
        SCOPED_TRACE(c.playing);
        Started();
        trader->SetTransition(Transition::ObjectInteracted1);
        ASSERT_TRUE(StepFor([&] { return Playing(traderSkeleton, 1) == c.playing; }, 5.0));
        // One more frame moves the animation on, so a restart from zero by the chase would show in
        // the time compared below.
        E().Step();
        const float time = Track(1)->AnimationTime();
        trader->SetTransition(Transition::ObjectInteracted4);
        EXPECT_EQ(Playing(traderSkeleton, 1), c.playing);
        EXPECT_NEAR(Track(1)->AnimationTime(), time, 1e-5f);
        ASSERT_TRUE(Track(1)->Next());
        EXPECT_EQ(Track(1)->Next()->AnimationName(), "drown_out");
        EXPECT_FLOAT_EQ(Track(1)->Next()->Delay(), c.queued);
        EXPECT_FALSE(Track(1)->Next()->Next()) << "the rest of the distraction is dropped";
        // The walkway opens in the same call, while drown_out is still waiting in the queue.
        EXPECT_TRUE(safeCollider->IsEnabled());
        EXPECT_EQ(Walkway()->MoveType, MoveTypes::Long);
        // Four seconds is longer than either queued delay, so drown_out has begun by the time the
        // state is checked.
        StepSeconds(4.0);
        EXPECT_EQ(trader->CurrentStateID(), StateID::ObjectInteracted4) << "drown_out no longer ends the chase";
        engine::Engine::Destroy(trader->GetGameObject());
        E().Step();
    }
}

TEST_F(TraderTest, BringingTheDogBackReturnsHimToHisStallWithACheckpoint)
{
    Started();
    auto* hills = engine::GameObject::Create("Hills")->AddComponent<InteractableObjects::Location3::Hills>();
    trader->Hills = hills;
    // Both flags are raised by hand, so finding them false at the end proves that the trader
    // cleared them.
    hills->HillsAnimation = hills->AnimationInProcess = true;
    trader->SetTransition(Transition::ObjectInteracted4);
    trader->DirectorSignal(1);
    EXPECT_EQ(Playing(traderSkeleton, 1), "angry");
    StepSeconds(0.6);
    EXPECT_TRUE(Requested(traderSounds, "reaction"));
    // Counted after the first signal, so the single checkpoint expected below belongs to the
    // return alone.
    const int before = PlayerCheckpoints();
    trader->DirectorSignal(0);
    EXPECT_EQ(Playing(traderSkeleton, 1), "dog_to_cage");
    ASSERT_TRUE(StepFor([&] { return trader->CurrentStateID() == StateID::ObjectInitial; }, 2.0));
    EXPECT_EQ(PlayerCheckpoints(), before + 1);
    EXPECT_FALSE(hills->HillsAnimation);
    EXPECT_FALSE(hills->AnimationInProcess);
    EXPECT_FALSE(safeCollider->IsEnabled());
    EXPECT_EQ(Walkway()->MoveType, MoveTypes::Sneak);
}

TEST_F(TraderTest, AResetBeforeHeWasStartedBuildsHisMachineAndTakesNoCheckpoint)
{
    // HandStart is left out here, so HardRefresh has no running state machine to rely on and must
    // still end in the initial state.
    MakeTrader(Transition::ObjectInteracted4);
    E().Step();
    trader->HardRefresh();
    EXPECT_EQ(trader->CurrentStateID(), StateID::ObjectInitial);
    EXPECT_EQ(trader->CurrentTransition, Transition::ObjectInitial);
    EXPECT_FALSE(SlotShown(traderSkeleton, "key_ring"));
    EXPECT_EQ(Playing(traderSkeleton), "idle (KOBRASTIN SLOW)");

    // The second half resets a trader who is in the middle of a chase. He goes back as he does
    // after signal 0, but the checkpoint count must not move.
    Started(Transition::ObjectInteracted4);
    const int before = PlayerCheckpoints();
    trader->HardRefresh();
    EXPECT_EQ(trader->CurrentStateID(), StateID::ObjectInitial);
    EXPECT_EQ(PlayerCheckpoints(), before);
    EXPECT_TRUE(obstacle->IsEnabled());
}

TEST_F(TraderTest, AWatchedWalkwayMakesHimAngryUntilTheObstacleIsDone)
{
    Started();
    map->CurrentPlayerEdge = 1;
    map->PlayerCurrentT = 0.5f;
    // The player's 0.5 lies beyond this 0.4, so a single frame is enough to turn the trader angry.
    obstacle->EdgeTToSetDirection = 0.4f;
    E().Step();
    EXPECT_EQ(trader->CurrentStateID(), StateID::ObjectInteracted2);
    EXPECT_EQ(Track(2)->Next() ? Track(2)->Next()->AnimationName() : "", "angry2");
    // Moving the player back to 0 lets the anger run out; the return to the initial state may take
    // up to six seconds.
    map->PlayerCurrentT = 0.0f;
    ASSERT_TRUE(StepFor([&] { return trader->CurrentStateID() == StateID::ObjectInitial; }, 6.0));
    EXPECT_TRUE(Requested(traderSounds, "angry"));
    EXPECT_EQ(Playing(traderSkeleton, 2), "");
}

} // namespace
} // namespace location3_tests

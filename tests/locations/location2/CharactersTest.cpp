/*
 * Checks the timing and the refusals of three characters: the hand that takes a lollipop, the
 * grandpa who catches it and greets the player, and the sleeping cousin. A drop on the hand sets
 * off a chain that passes through the grandpa and ends by activating the elevator, with saving
 * blocked until some time after that. The tests write private fields to start in a chosen saved
 * state, then advance time and look at clips, flags and the save data.
 */
#include "locations/location2/CousinBuggen.h"
#include "locations/location2/Elevator.h"
#include "locations/location2/HoleHand.h"
#include "locations/location2/MechDed.h"
#include "tests/locations/location2/Location2Fixture.h"

#include "persistence/save/SaveGame.h"
#include "persistence/services/AchievementsBase.h"

using namespace location2;

namespace location2_tests
{
namespace
{

class CharactersTest : public Location2Fixture
{
protected:
    // The two flags are written while the object is inactive, so its start-up code, run by the
    // activation and the single step at the end, already sees them as a restored save would supply
    // them.
    HoleHand* MakeHand(bool appeared, bool completed)
    {
        HoleHand* h = AddInteractable<HoleHand>("HoleHand", 0, 0.5f);
        h->GetGameObject()->SetActive(false);
        h->HandAnimator = Skeleton("Hand", {{"idle", 1.0f},
                                            {"no_lollipop", 1.0f},
                                            {"no_lollipop2", 1.0f},
                                            {"no_lollipop_idle", 1.0f},
                                            {"bark", 1.0f},
                                            {"get_lollipop2", 1.0f},
                                            {"give_lollipop2", 2.0f}});
        h->SoundHelper = sounds = Sounds("HandSounds");
        ded = AddInteractable<MechDed>("MechDed", 0, 0.5f);
        ded->Animator = Skeleton("Ded", {{"01 - idle", 1.0f}, {"05 - catch", 1.0f}, {"07 - image closing", 1.0f}});
        SetField(ded, "_played", true);
        h->MechDed = ded;
        // This elevator has no doors, maps or rides assigned, so the tests can read its Activated
        // flag but should not ride it.
        elevator = AddInteractable<Elevator>("Elevator", 0, 0.5f);
        h->Elevator = elevator;
        SetField(h, "_appeared", appeared);
        SetField(h, "_completed", completed);
        h->GetGameObject()->SetActive(true);
        E().Step();
        return h;
    }
    SoundHelperObject* sounds = nullptr;
    MechDed* ded = nullptr;
    Elevator* elevator = nullptr;
};

TEST_F(CharactersTest, TheGirlsLollipopIsTakenCaughtAndStartsTheElevatorOnTime)
{
    HoleHand* h = MakeHand(true, false);
    h->OnDropReached(Item("Candy"));
    EXPECT_TRUE(h->Completed());
    EXPECT_TRUE(input->BlockSaves);
    // Counted from the drop, the checks fall at 1.9 and 2.0 s for the hand's clip, 2.75 and 2.85 s
    // for the catch, 5.35 and 5.5 s for the elevator, and 8.05 s for the release of saving. A
    // changed delay early in the chain shifts all the later ones.
    StepSeconds(1.9);
    EXPECT_NE(Playing(h->HandAnimator.Get()), "get_lollipop2");
    StepSeconds(0.1);
    EXPECT_EQ(Playing(h->HandAnimator.Get()), "get_lollipop2");
    StepSeconds(0.75);
    EXPECT_NE(Playing(ded->Animator.Get()), "05 - catch");
    StepSeconds(0.1);
    EXPECT_EQ(Playing(ded->Animator.Get()), "05 - catch");
    StepSeconds(2.5);
    EXPECT_FALSE(elevator->Activated);
    StepSeconds(0.15);
    EXPECT_TRUE(elevator->Activated);
    EXPECT_TRUE(input->BlockSaves);
    StepSeconds(2.55);
    EXPECT_FALSE(input->BlockSaves);
}

TEST_F(CharactersTest, TheGloveOnTheSummonedHandUnlocksItsAchievementAndIsRefused)
{
    HoleHand* h = MakeHand(false, false);
    // Before the hand has appeared, even the right item is refused.
    h->OnDropObject(Item("Candy"));
    EXPECT_FALSE(h->DropActive);
    SetField(h, "_appeared", true);
    h->OnDropObject(Item("Glove"));
    EXPECT_FALSE(h->DropActive);
    bool unlocked = false;
    for (const auto& a : AchievementsBase::Instance()->Achievements)
        unlocked |= a.ID == AchievementsBase::AchievementsEnum::TRIED_GLOVE_ON_HAND_L2 && a.Achieved;
    EXPECT_TRUE(unlocked);
    // The right item is still accepted after the glove, so a refusal does not close the hand for
    // good.
    h->OnDropObject(Item("Candy"));
    EXPECT_TRUE(h->DropActive);
}

TEST_F(CharactersTest, ACompletedHandRestsAtTheEndOfItsGiveAndRefusesTaps)
{
    HoleHand* h = MakeHand(true, true);
    engine::TrackEntry* e = h->HandAnimator->GetAnimationState()->GetCurrent(0);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->AnimationName(), "give_lollipop2");
    // The clip is 2.0 s long, so a track time of at least 2.0 means the hand holds the final pose
    // and does not play the gesture again after a load.
    EXPECT_GE(e->TrackTime(), 2.0f);
    h->OnMouseClick();
    EXPECT_FALSE(h->Active);
}

// BubbleOffset is static, so no fixture is needed. The x offset is mirrored exactly, while y is
// not: -5.1 above against 5.0 below.
TEST(GrandpaBubble, TurnsOverOnTheUpperMap)
{
    const engine::Vector3 top = MechDed::BubbleOffset(true);
    const engine::Vector3 bottom = MechDed::BubbleOffset(false);
    EXPECT_FLOAT_EQ(top.x, 0.65f);
    EXPECT_FLOAT_EQ(top.y, -5.1f);
    EXPECT_FLOAT_EQ(bottom.x, -0.65f);
    EXPECT_FLOAT_EQ(bottom.y, 5.0f);
    EXPECT_FLOAT_EQ(bottom.z, -8.0f);
}

TEST_F(CharactersTest, TheGreetingWaitsForTheIdlePlayerPastTheMiddleOfEdgeTwoAndLiftsTheBlock)
{
    // The fixture's map has edges 0 and 1 only: a third edge index is enough for the watch.
    input->GlobalBlocked = true;
    auto* d = AddInteractable<MechDed>("Grandpa", 0, 0.5f);
    d->Bubble = engine::GameObject::Create("DedBubble");
    d->Bubble->SetActive(false);
    E().Step();
    // Played() is already true after one step, before the player reaches the watched spot, so it
    // does not show that the bubble has appeared.
    EXPECT_TRUE(d->Played());
    map->CurrentPlayerEdge = 2;
    // Exactly 0.5 does not count as past the middle; the block must hold for the whole second.
    // With 0.6 the greeting runs, lifts the block and places the player at edge 1, vertex 0.
    map->PlayerCurrentT = 0.5f;
    StepSeconds(1.0);
    EXPECT_TRUE(input->GlobalBlocked);
    map->PlayerCurrentT = 0.6f;
    StepSeconds(1.6);
    EXPECT_TRUE(d->Bubble->ActiveSelf());
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_EQ(map->CurrentPlayerEdge, 1);
    EXPECT_EQ(map->CurrentPlayerVertice, 0);
}

TEST_F(CharactersTest, TheCousinWakesOnlyOnHisSpotAndListsBugenOnce)
{
    auto* c = AddInteractable<CousinBuggen>("Cousin", 0, 0.5f);
    c->Animator = Skeleton("CousinLook", {{"idle_sleeping", 1.0f}, {"sleep", 0.5f}, {"awake", 0.5f}, {"idle", 1.0f}});
    c->MapToWatch = map;
    c->SoundHelper = sounds = Sounds("CousinSounds");
    c->Bubbles = engine::GameObject::Create("CousinBubbles");
    c->Bubbles->SetActive(false);
    // Vertex 1 leaves him asleep; moving to vertex 0 wakes him within one step.
    map->CurrentPlayerVertice = 1;
    E().Step(2);
    EXPECT_TRUE(c->Sleeping());
    EXPECT_EQ(Playing(c->Animator.Get()), "sleep");
    map->CurrentPlayerVertice = 0;
    E().Step();
    EXPECT_FALSE(c->Sleeping());
    EXPECT_EQ(Count(sounds, "wake_up"), 1);
    BecomeCube();
    c->OnUse();
    // The second use must not add a duplicate: the loop below counts the "Bugen" entries in the
    // save and expects one.
    c->OnUse();
    EXPECT_TRUE(c->Bubbles->ActiveSelf());
    int bugen = 0;
    for (const std::string& t : saves->_saveGame->TellersForAchieve)
        bugen += t == "Bugen";
    EXPECT_EQ(bugen, 1);
}

} // namespace
} // namespace location2_tests

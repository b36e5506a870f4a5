/*
 * Checks climbing between the two ends of a ladder and the tutorial that teaches it. Pair builds
 * two linked ends whose sequences have only a name and a length; OnUse locks the used end, and the
 * tests step past those lengths to see when the player is moved and when each end can be used
 * again. The tutorial tests put a tip in front of a ladder and follow which colliders are on and
 * which transform the input lets through as its exception. The expected times come from the
 * sequence lengths set in End, so both must change together.
 */
#include "locations/location2/ClimbTutorial.h"
#include "locations/location2/Ladder.h"
#include "tests/locations/location2/Location2Fixture.h"

#include "core/movement/Vertice.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/sequencer/SequenceAsset.h"

using location2::ClimbTutorial;
using location2::Ladder;

namespace location2_tests
{
namespace
{

// The asset holds no tracks; its duration alone is what the ladder's timing is tested against.
std::shared_ptr<engine::SequenceAsset> Sequence(const char* name, double seconds)
{
    auto s = std::make_shared<engine::SequenceAsset>(name);
    s->SetDuration(seconds);
    return s;
}

class LadderTest : public Location2Fixture
{
protected:
    Ladder* End(const char* name, bool bottom)
    {
        Ladder* l = AddInteractable<Ladder>(name, 0, 0.5f);
        l->Sequencer = l->GetGameObject()->AddComponent<engine::PlayableDirector>();
        l->GirlInAsset = Sequence("in", 2.0);
        l->GirlOutAsset = Sequence("out", 1.0);
        l->CubeAsset = Sequence("cube", 1.5);
        l->SoundHelper = Sounds(std::string(name) + "Sounds");
        l->Bottom = bottom;
        // Both ends get the same landing point: edge 1, vertex 2, parameter 0.4. The player starts
        // on edge 0, so a changed edge proves that the climb has set the position.
        l->MapToSetTo = map;
        l->EdgeToSetTo = 1;
        l->VerticeToSetTo = 2;
        l->EdgeTToSetTo = 0.4f;
        l->EnterTrigger = "enter";
        l->ExitTrigger = "exit";
        return l;
    }
    void Pair()
    {
        bottom = End("Bottom", true);
        top = End("Top", false);
        // Each end needs the other as its OutLadder, so both have to exist before they are linked.
        bottom->OutLadder = top;
        top->OutLadder = bottom;
        E().Step();
    }
    Ladder* bottom = nullptr;
    Ladder* top = nullptr;
};

// At 1.9 s the end is still locked although the cube's sequence lasts 1.5 s, and by 2.05 s it is
// free again. The edge stays 0 throughout, because the cube gets nowhere.
TEST_F(LadderTest, TheCubeOnlyTriesForTwoSecondsAndARefusedCubeDoesNotWalk)
{
    Pair();
    BecomeCube();
    bottom->OnUse();
    EXPECT_FALSE(bottom->Usable);
    EXPECT_EQ(Count(bottom->SoundHelper.Get(), "crawling_cube"), 1);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMiniCutscene);
    EXPECT_EQ(map->CurrentPlayerEdge, 0);
    StepSeconds(1.9);
    EXPECT_FALSE(bottom->Usable);
    StepSeconds(0.15);
    EXPECT_TRUE(bottom->Usable);
    EXPECT_EQ(map->CurrentPlayerEdge, 0);

    bottom->CanCubeTry = false;
    const int refusals = FalseGestures();
    // The attempt left the player in the mini cutscene state; going back to idle first means that
    // the refusal comes from CanCubeTry.
    player->SetTransition(Transition::PlayerIdle);
    E().Step();
    bottom->OnMouseClick();
    EXPECT_FALSE(bottom->Active);
    EXPECT_FALSE(player->TargetInteractable);
    EXPECT_GE(FalseGestures(), refusals);
}

TEST_F(LadderTest, TheGirlClimbsToTheOtherEndWhichIsUsableAtOnceWhileTheStartWaitsOutPlusHalfASecond)
{
    Pair();
    map->VerticeAt(2)->StayType = StayType::Left;
    // Deliberately different from the landing point, so that the later checks show the walking
    // target being moved along with the player. An old target would still point to edge 0.
    player->TargetEdge = 0;
    player->TargetEdgeT = 0.5f;
    bottom->OnUse();
    EXPECT_FALSE(bottom->Usable);
    EXPECT_TRUE(player->ForceSteps);
    StepSeconds(1.9);
    EXPECT_EQ(map->CurrentPlayerEdge, 0);
    // Locked by hand just before the arrival, to show that the climb itself makes the far end
    // usable.
    top->Usable = false;
    StepSeconds(0.1);
    EXPECT_EQ(map->CurrentPlayerEdge, 1);
    EXPECT_EQ(map->CurrentPlayerVertice, 2);
    EXPECT_FLOAT_EQ(map->PlayerCurrentT, 0.4f);
    EXPECT_FLOAT_EQ(player->GetTransform()->position().z, map->EdgeAt(1)->DepthAt(0.4f));
    EXPECT_EQ(player->TargetEdge, 1);
    EXPECT_FLOAT_EQ(player->TargetEdgeT, 0.4f);
    // The vertex was given StayType::Left above, and the expected result for it is a player with
    // RightOriented set.
    EXPECT_TRUE(player->RightOriented);
    EXPECT_TRUE(top->Usable);
    EXPECT_FALSE(bottom->Usable);
    StepSeconds(1.4);
    EXPECT_FALSE(bottom->Usable);
    StepSeconds(0.15);
    EXPECT_TRUE(bottom->Usable);
}

TEST_F(LadderTest, ClimbSoundsFollowTheBodysAnimationStarts)
{
    Pair();
    bottom->OnUse();
    SoundHelperObject* s = bottom->SoundHelper.Get();
    // Starts an animation on track 0 of the girl's body and runs a frame, so the sounds are driven
    // by animation names and not by the ladder's sequence.
    auto start = [&](const char* animation) {
        girl->Animator->GetAnimationState()->SetAnimation(0, animation, false);
        E().Step();
    };
    start("ladder cr_in");
    EXPECT_EQ(Count(s, "crawling_girl_in"), 1);
    EXPECT_EQ(Count(s, "crawling_girl loop"), 1);
    start("l2 enter");
    EXPECT_EQ(Count(s, "crawling_enter_bottom"), 1);
    start("l2 exit");
    start("l2 exit");
    // Without OneSound the handler keeps listening until "cr_out".
    EXPECT_EQ(Count(s, "crawling_exit_top"), 2);
    start("ladder cr_out");
    // "ladder cr_out" has ended the listening, so this third "l2 exit" must leave the count at 2.
    start("l2 exit");
    EXPECT_EQ(Count(s, "crawling_girl_out"), 1);
    EXPECT_EQ(Count(s, "crawling_exit_top"), 2);
}

class ClimbTutorialTest : public Location2Fixture
{
protected:
    // The solved flag and the ladder's collider are set before the tutorial is activated, so a
    // test that wants a locked ladder has to set lockedLadder before calling Make. Four frames
    // then give the tutorial time to open.
    ClimbTutorial* Make(bool solved)
    {
        ClimbTutorial* t = AddInteractable<ClimbTutorial>("Tutorial", 0, 0.5f);
        t->GetGameObject()->SetActive(false);
        t->Collider = t->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        t->Collider->SetEnabled(false);
        const std::vector<StandInAnimation> picture = {{"idle", 1.0f}, {"fade_in", 0.25f}, {"1", 1.0f}, {"fade_out", 0.25f}};
        t->Animator1 = Skeleton("Tip1", picture);
        t->Animator2 = Skeleton("Tip2", picture);
        t->Animator1->GetGameObject()->SetActive(false);
        t->Animator2->GetGameObject()->SetActive(false);
        t->UITip = engine::GameObject::Create("UITip");
        t->Dark = engine::GameObject::Create("Dark");
        t->UITip->SetActive(false);
        t->Dark->SetActive(false);
        // Stands for the rest of the scene: its collider is on while the tutorial blocks nothing
        // and off while the tip is open.
        other = engine::GameObject::Create("Other")->AddComponent<engine::BoxCollider2D>();
        t->ToDisable = engine::Array<engine::Handle<engine::Collider2D>>::New(1);
        t->ToDisable[0] = other;
        ladder = AddInteractable<Ladder>("Ladder", 1, 0.5f);
        ladderCollider = ladder->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        ladderCollider->SetEnabled(!lockedLadder);
        t->ToUse = ladder;
        SetField(t, "_solved", solved);
        t->GetGameObject()->SetActive(true);
        E().Step(4);
        return t;
    }
    engine::Collider2D* other = nullptr;
    engine::Collider2D* ladderCollider = nullptr;
    Ladder* ladder = nullptr;
    bool lockedLadder = false;
};

TEST_F(ClimbTutorialTest, TheCubeMustSwitchThenOnlyTheTipReactsAndItsTapStartsTheClimbAndCloses)
{
    BecomeCube();
    ClimbTutorial* t = Make(false);
    EXPECT_FALSE(other->IsEnabled());
    EXPECT_TRUE(t->Animator1->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(t->Collider->IsEnabled());
    // While the player is the cube, the cube itself is the exception, so the switch to the girl
    // can still be made. The tip takes over that role after the switch.
    EXPECT_EQ(input->Exception.Get(), cube->GetTransform());
    BecomeGirl();
    E().Step();
    EXPECT_TRUE(t->Collider->IsEnabled());
    EXPECT_EQ(input->Exception.Get(), t->GetTransform());
    // Longer than the 0.25 s fade-in, so the tip has reached its picture "1".
    StepSeconds(0.5);
    EXPECT_EQ(Playing(t->Animator1.Get()), "1");

    t->OnMouseClick();
    EXPECT_EQ(input->Exception.Get(), nullptr);
    EXPECT_EQ(player->TargetInteractable.Get(), ladder);
    // The tap frees the input and sets the target at once, but Solved() may follow later, so the
    // test steps until it does, for at most 2 s.
    ASSERT_TRUE(StepFor([&] { return t->Solved(); }, 2.0));
    EXPECT_TRUE(other->IsEnabled());
    EXPECT_FALSE(t->Collider->IsEnabled());
    EXPECT_FALSE(t->UITip->ActiveSelf());
}

TEST_F(ClimbTutorialTest, ALockedLadderKeepsTheTipAwayUntilItOpens)
{
    lockedLadder = true;
    ClimbTutorial* t = Make(false);
    StepSeconds(1.0);
    // The screen is left and comes back while the ladder is still locked.
    t->GetGameObject()->SetActive(false);
    E().Step();
    t->GetGameObject()->SetActive(true);
    E().Step();
    EXPECT_TRUE(other->IsEnabled());
    EXPECT_FALSE(t->UITip->ActiveSelf());
    EXPECT_FALSE(t->Collider->IsEnabled()) << "a tap on the tip would reach the locked ladder";
    EXPECT_EQ(input->Exception.Get(), nullptr);
    ladderCollider->SetEnabled(true);
    E().Step(4);
    EXPECT_FALSE(other->IsEnabled());
    // The player is the girl from the start here, so the second picture is shown, unlike the first
    // one that the cube gets.
    EXPECT_TRUE(t->Animator2->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(t->Collider->IsEnabled());
    EXPECT_EQ(input->Exception.Get(), t->GetTransform());
}

TEST_F(ClimbTutorialTest, ASolvedTutorialShowsAndBlocksNothing)
{
    ClimbTutorial* t = Make(true);
    EXPECT_TRUE(other->IsEnabled());
    EXPECT_FALSE(t->Collider->IsEnabled());
    EXPECT_FALSE(t->Dark->ActiveSelf());
    EXPECT_EQ(input->Exception.Get(), nullptr);
}

} // namespace
} // namespace location2_tests

/*
 * Tests three levers that open and close the cells over the baskets, and the heater that moves
 * along with the middle one. Build sets the lever positions and the baskets, and Looks adds
 * skeletons, clip names and sounds for the cases that watch animations. Levers change in two ways
 * here: through Correct, which raises the lowered ones at once, or through a LeverObject, which
 * waits for an event of the body's clip. A basket's Block flag is the result read for its cell.
 */
#include <gtest/gtest.h>

#include "locations/location5/Heater.h"
#include "locations/location5/LeverObject.h"
#include "tests/locations/location5/PuzzleFixture.h"

namespace
{

using location5_tests::PuzzleFixture;
namespace L5 = InteractableObjects::Location5;

class LeversTest : public PuzzleFixture
{
protected:
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        // Both clips carry the event at 0.2 s of 0.4 s; the lever changes at that event, not when
        // the girl's clip starts or ends.
        return {location5_tests::Key("lever_down2", {"girl lever down", 0.4f, false, {{0.2f, "dashboard_mid_down"}}}),
                location5_tests::Key("lever_up2", {"girl lever up", 0.4f, false, {{0.2f, "dashboard_mid_up"}}})};
    }

    // Needs levers to exist already, so it follows Build or a hand-made component. The name arrays
    // are indexed by lever, 0 left, 1 middle, 2 right, and each lever plays on the animator track
    // of its own index.
    void Looks()
    {
        levers->Animator = Skeleton("LeversSkeleton", {{"01left_down", 0.3f}, {"03left_up", 0.3f}, {"05mid_down", 0.3f},
                                                       {"07mid_up", 0.3f}, {"09right_down", 0.3f}, {"11right_up", 0.3f},
                                                       {"02left_down_idle", 1.0f}, {"04left_up_idle", 1.0f},
                                                       {"06mid_down_idle", 1.0f}, {"08mid_up_idle", 1.0f},
                                                       {"10right_down_idle", 1.0f}, {"12right_up_idle", 1.0f}});
        levers->CellsAnimator = Skeleton("CellsSkeleton", {{"cell open", 0.3f}, {"cell closed", 0.3f}});
        levers->DownAnimation = engine::Array<std::string>::Of({"01left_down", "05mid_down", "09right_down"});
        levers->UpAnimation = engine::Array<std::string>::Of({"03left_up", "07mid_up", "11right_up"});
        levers->DownAnimationGirl = levers->DownAnimation;
        levers->UpAnimationGirl = levers->UpAnimation;
        levers->CellsDownAnimation = engine::Array<std::string>::Of({"cell open", "cell open", "cell open"});
        levers->CellsUpAnimation = engine::Array<std::string>::Of({"cell closed", "cell closed", "cell closed"});
        levers->soundHelper = Sounds("LeverSounds");
    }

    std::array<bool, 3> Blocked() const { return {baskets[0]->Block, baskets[1]->Block, baskets[2]->Block}; }
};

TEST_F(LeversTest, TheCellsFollowTheMiddleLeverFirstThenTheLeftThenTheRight)
{
    struct Case
    {
        std::array<bool, 3> up;
        std::array<bool, 3> open;
    };
    // The cells open as a chain. Middle down opens cell 1; left down as well opens cell 0; right
    // down on top of both opens cell 2. So {true, false, false} opens just cell 1, because the
    // raised left lever stops the chain before the right one counts.
    const Case cases[] = {
        {{true, true, true}, {false, false, false}},   {{false, true, false}, {false, false, false}},
        {{true, false, true}, {false, true, false}},   {{true, false, false}, {false, true, false}},
        {{false, false, true}, {true, true, false}},   {{false, false, false}, {true, true, true}},
        {{true, true, false}, {false, false, false}},  {{false, true, true}, {false, false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "levers up " << c.up[0] << c.up[1] << c.up[2]);
        Build(c.up, 0, 0, 0, false);
        EXPECT_EQ(Blocked(), (std::array<bool, 3>{!c.open[0], !c.open[1], !c.open[2]}));
    }
}

TEST_F(LeversTest, CorrectRaisesTheLoweredLeversInOrderAndClosesEveryCell)
{
    Build({false, true, false}, 0, 0, 0, false);
    Looks();
    Frames(3);
    BecomeCube();
    levers->Correct();
    EXPECT_EQ(Current(levers->Animator.Get(), 0), "03left_up");
    EXPECT_EQ(Current(levers->Animator.Get(), 2), "11right_up");
    // The new positions and closed cells count immediately, while the raising clips still have 0.3
    // s to run.
    EXPECT_TRUE(levers->IsUp(0) && levers->IsUp(1) && levers->IsUp(2));
    EXPECT_EQ(Blocked(), (std::array<bool, 3>{true, true, true}));
    Seconds(0.4);
    EXPECT_EQ(Current(levers->Animator.Get(), 0), "04left_up_idle");
    EXPECT_EQ(Current(levers->CellsAnimator.Get(), 1), "cell closed");
    // Two sounds for three levers: the middle one was up already, so it is left alone and makes
    // none.
    EXPECT_EQ(Count(levers->soundHelper.Get(), "up"), 2);
}

TEST_F(LeversTest, ARestoreShowsTheLeverLooksAtTheirEndsAndCountsNoPull)
{
    engine::GameObject* lo = Held("Levers");
    levers = lo->AddComponent<L5::Levers>();
    Looks();
    levers->BasketToLever = engine::Array<int>::Of({0, 2});
    // Built by hand rather than with Build, so that the looks and the saved positions are both in
    // place before activation. Only the middle lever is saved as down.
    SetField(levers, "_leverUp", engine::Array<bool>::Of({true, false, true}));
    lo->SetActive(true);
    Frames(1);
    engine::TrackEntry* middle = levers->Animator->GetAnimationState()->GetCurrent(1);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->AnimationName(), "05mid_down");
    EXPECT_GE(middle->TrackTime(), middle->AnimationDuration());
    Frames(5);
    EXPECT_EQ(Current(levers->Animator.Get(), 1), "05mid_down") << "the restore jump is not a pull";
    EXPECT_EQ(Count(levers->soundHelper.Get(), "down"), 0);
}

TEST_F(LeversTest, TheGirlPullingTheMiddleLeverWorksTheHeaterBothWays)
{
    Build({true, true, true}, 0, 0, 0, false);
    Looks();
    Frames(3);
    // The up clip's name has two spaces, and the check below uses the same spelling: clips are
    // found by their exact name.
    auto* heaterSkeleton = Skeleton("HeaterSkeleton", {{"idle", 1.0f}, {"dashboard down", 0.3f}, {"dashboard  up", 0.3f}});
    auto* heater = heaterSkeleton->GetGameObject()->AddComponent<L5::Heater>();
    heater->soundHelper = Sounds("HeaterSounds");
    auto* lever = engine::GameObject::Create("Lever1")->AddComponent<L5::LeverObject>();
    lever->Index = 1;
    lever->Levers = levers;
    lever->HeaterAnimator = heaterSkeleton;
    lever->OnUse();
    // The heater and the pull sound start with the use itself, while the lever still waits for the
    // body's event at 0.2 s.
    EXPECT_EQ(Current(heaterSkeleton), "dashboard down");
    EXPECT_EQ(Count(levers->soundHelper.Get(), "lever_2"), 1);
    Seconds(0.3);
    EXPECT_FALSE(levers->IsUp(1)) << "pulled at the body's dash event";
    EXPECT_FALSE(baskets[1]->Block);
    // Together with the 0.3 s before, this lets the body's 0.4 s clip and the lever's own clip
    // finish before the second pull.
    Seconds(0.5);
    lever->OnUse();
    EXPECT_EQ(Current(heaterSkeleton), "dashboard  up");
    // The heater plays the same "dashboard down" sound in both directions, so a pull down and a
    // pull up count as two.
    EXPECT_EQ(Count(heater->soundHelper.Get(), "dashboard down"), 2);
    Seconds(0.3);
    EXPECT_TRUE(levers->IsUp(1));
}

} // namespace

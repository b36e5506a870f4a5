/*
 * Checks a timed wire-cutting panel: a round deals four of six bundles to four places, and each
 * shown bundle needs one right wire cut before the summed time runs out. A cut takes effect when
 * the scissors' animation reaches its event, not when it is clicked, so tests let time pass after
 * each cut. A wrong wire or a timeout closes the doors and deals again, while four right cuts
 * close the panel and bring down the board behind it.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/input/InputController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "locations/location1_double_prime/Snake.h"
#include "locations/location1_double_prime/WireBundle.h"
#include "locations/location1_double_prime/WiresBoard.h"
#include "locations/location1_double_prime/WiresGame.h"
#include "tests/locations/location1_double_prime/GunFixture.h"

namespace
{

using location1pp::WireBundle;
using location1pp::WiresGame;

// A panel with six bundles (completion times 1 to 6 s, each cutting wire (light + 1) mod 3).
class WiresTest : public l1pp_tests::GunFixture
{
protected:
    void SetUp() override
    {
        GunFixture::SetUp();
        panel = Off("WiresPanel");
        game = panel->AddComponent<WiresGame>();
        // The snip event at 0.1 s is what makes a cut count, so it has to lie inside the 0.3 s
        // animation.
        game->ScissorsAnimator = UiRig("Scissors", {{"scissors_idle", 1.0f, true}, {"scissors_cut", 0.3f, false, {{0.1f, "snip"}}}});
        game->BoardAnimator = UiRig("Doors", {{"open_all", 0.3f}, {"close_all", 0.3f}});
        game->TimerAnimator = UiRig("Timer", {{"timer", 0.5f}}, {"timer1"});
        game->soundHelper = Speaker("WiresSounds");
        // The timer's hand turns between these two angles; the timeout test expects it back at 0
        // after a new deal.
        game->_startAngle = 0.0f;
        game->_endAngle = -300.0f;
        game->WireBundlePlaces = engine::Array<engine::Handle<engine::Transform>>::New(4);
        game->CabelEffect = engine::Array<engine::Handle<engine::GameObject>>::New(4);
        for (size_t i = 0; i < 4; ++i)
        {
            auto* place = engine::GameObject::Create("Place" + std::to_string(i));
            // Places lie 100 apart, so a bundle's x position tells which one it was dealt to.
            place->GetTransform()->SetPosition({100.0f * static_cast<float>(i), 0.0f, 0.0f});
            game->WireBundlePlaces[i] = place->GetTransform();
            game->CabelEffect[i] = Off("Cut" + std::to_string(i));
        }
        game->WireBundles = engine::Array<engine::Handle<WireBundle>>::New(6);
        for (size_t i = 0; i < 6; ++i)
        {
            auto* b = engine::GameObject::Create("Bundle" + std::to_string(i))->AddComponent<WireBundle>();
            // Different times make the sum depend on which bundles were dealt, from 1 + 2 + 3 + 4
            // = 10 s up to 3 + 4 + 5 + 6 = 18 s.
            b->CompletionTime = static_cast<float>(i + 1);
            b->RightPositions = engine::Array<int>::Of({1, 2, 0});
            b->WiresGame = game;
            b->RopeAnimators = engine::Array<engine::Handle<engine::SkeletonGraphic>>::New(3);
            for (size_t w = 0; w < 3; ++w)
                b->RopeAnimators[w] = UiRig("Wire", {{"wire_idle", 1.0f, true}, {"wire_cut", 1.0f, true}});
            game->WireBundles[i] = b;
        }
    }

    void Open()
    {
        panel->SetActive(true);
        Frames(2);
    }

    // The visible bundles sorted by the place they were dealt to. An entry stays null when no
    // active bundle has that index. The result is out of date after a new deal.
    std::vector<WireBundle*> Shown() const
    {
        std::vector<WireBundle*> shown(4, nullptr);
        for (size_t i = 0; i < game->WireBundles.Length(); ++i)
            if (WireBundle* b = game->WireBundles[i].Get(); b->GetGameObject()->ActiveSelf())
                shown[static_cast<size_t>(b->Index)] = b;
        return shown;
    }

    float ShownTime() const
    {
        float sum = 0.0f;
        for (WireBundle* b : Shown())
            sum += b ? b->CompletionTime : 0.0f;
        return sum;
    }

    // Cuts wire `wire` of the bundle at `position` and lets the scissors reach their event.
    void Cut(int position, int wire)
    {
        Shown()[static_cast<size_t>(position)]->HandleCut(wire);
        // Long enough to pass the snip event at 0.1 s.
        Run(0.15);
    }

    engine::GameObject* panel = nullptr;
    WiresGame* game = nullptr;
};

// The deal is random, so positions and times are compared with whatever is shown. Wrong cuts force
// the further deals, and over four of them more than four different bundles must appear.
TEST_F(WiresTest, EveryDealShowsFourOfTheSixBundlesAtTheFourPlacesAndAllowsTheirSummedTime)
{
    Open();
    std::set<std::string> everShown;
    for (int deal = 0; deal < 4; ++deal)
    {
        SCOPED_TRACE(deal);
        // The doors need time to open, and cuts belong to a started round.
        ASSERT_TRUE(RunUntil([&] { return game->RoundStarted(); }, 2.0));
        const std::vector<WireBundle*> shown = Shown();
        for (size_t i = 0; i < 4; ++i)
        {
            ASSERT_TRUE(shown[i]);
            EXPECT_NEAR(shown[i]->GetTransform()->position().x, 100.0f * static_cast<float>(i), 1e-4);
            everShown.insert(shown[i]->GetGameObject()->Name());
        }
        EXPECT_FLOAT_EQ(game->CompletionTime(), ShownTime());
        Cut(0, (shown[0]->RightWire() + 1) % 3); // wrong: deal again
    }
    EXPECT_GT(everShown.size(), 4u) << "the shuffle changes which bundles show";
}

// While one cut is under way BlockClicks is set and a second click is dropped: the wrong wire
// clicked here must not undo the right one. After the event the panel accepts cuts again.
TEST_F(WiresTest, ACorrectCutCountsAtTheScissorsEventAndARecutStillCountsWhileAWrongOneDealsAnew)
{
    Open();
    WireBundle* first = Shown()[0];
    first->HandleCut(first->RightWire());
    EXPECT_TRUE(game->BlockClicks);
    first->HandleCut((first->RightWire() + 1) % 3);
    EXPECT_FALSE(game->Corrects(0)) << "not before the scissors' event";
    Run(0.15);
    EXPECT_TRUE(game->Corrects(0));
    EXPECT_FALSE(game->BlockClicks);
    EXPECT_EQ(On(first->RopeAnimators[static_cast<size_t>(first->RightWire())].Get()), "wire_cut");
    EXPECT_TRUE(game->CabelEffect[0]->ActiveSelf());
    // The cut effect sits at x = 9 + 105 x wire, so wire 2 puts it at 219.
    EXPECT_NEAR(game->CabelEffect[0]->GetTransform()->localPosition().x, 9.0f + 105.0f * static_cast<float>(first->RightWire()), 1e-3);
    EXPECT_NEAR(game->CabelEffect[0]->GetTransform()->localPosition().y, -14.0f, 1e-3);

    Cut(0, first->RightWire());
    EXPECT_TRUE(game->Corrects(0)) << "a re-cut of the right wire still counts";
    EXPECT_TRUE(game->RoundStarted());

    Cut(0, (first->RightWire() + 1) % 3);
    EXPECT_FALSE(game->RoundStarted()) << "a wrong wire closes the doors";
    EXPECT_EQ(On(game->BoardAnimator.Get()), "close_all");
    // The new round starts after a pause: not yet at about 1.05 s after the wrong cut, but within
    // the next 0.3 s.
    Run(0.9);
    EXPECT_FALSE(game->RoundStarted());
    ASSERT_TRUE(RunUntil([&] { return game->RoundStarted(); }, 0.3));
    EXPECT_FALSE(game->Corrects(0));
}

// Stopping 0.1 s short of the allowed time shows that the round does not end early; the next 0.3 s
// must then end it without a cut. The hand has to be back at its start angle once the new round
// begins.
TEST_F(WiresTest, ATimeoutShowsTheTimerClosesTheDoorsAndDealsAgainWithTheHandAtItsStart)
{
    Open();
    const float allowed = game->CompletionTime();
    Run(allowed - 0.1);
    EXPECT_TRUE(game->RoundStarted());
    ASSERT_TRUE(RunUntil([&] { return !game->RoundStarted(); }, 0.3));
    EXPECT_EQ(On(game->TimerAnimator.Get()), "timer");
    EXPECT_EQ(On(game->BoardAnimator.Get()), "close_all");
    ASSERT_TRUE(RunUntil([&] { return game->RoundStarted(); }, 1.5));
    engine::Slot* hand = game->TimerAnimator->GetSkeleton()->FindSlot("timer1");
    EXPECT_NEAR(hand->GetBone().rotation, 0.0f, 1e-3);
}

// Success runs in a fixed order: the panel slides out, the board crashes and frees the cable, and
// in the end the panel is off, the input is free and the board rests in its crash idle.
TEST_F(WiresTest, FourCorrectCutsCloseThePanelAndCrashTheBoardWhichFreesTheCable)
{
    auto* board = AddInteractable<location1pp::WiresBoard>("WiresBoard", 1, 0.5f);
    board->Animator = Rig("BoardRig", {{"idle", 1.0f, true}, {"crash", 0.5f}, {"crash idle", 1.0f, true}});
    engine::GameObject* cableObject = engine::GameObject::Create("Cable");
    auto* cable = cableObject->AddComponent<location1pp::Snake>();
    cable->Animator = Rig("CableRig", {{"idle1", 1.0f}, {"fall_WITH_ROOT_NEW", 0.5f}}, {}, cableObject);
    board->ToFree = cable;
    game->WiresBoard = board;
    Open();
    for (int position = 0; position < 4; ++position)
        Cut(position, Shown()[static_cast<size_t>(position)]->RightWire());
    EXPECT_FALSE(board->Crashed()) << "the panel slides out first";
    Run(0.7);
    EXPECT_TRUE(board->Crashed());
    EXPECT_EQ(On(board->Animator.Get()), "crash");
    EXPECT_EQ(On(cable->Animator.Get()), "fall_WITH_ROOT_NEW");
    // This outlasts the 0.5 s crash, so the board has moved on to its looping idle.
    Run(2.1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(input->Blocked);
    EXPECT_EQ(On(board->Animator.Get()), "crash idle");
}

} // namespace

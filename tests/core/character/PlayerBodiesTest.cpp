// What both bodies share: their data, the form switch, taps and hover, situative animations, the
// missing-key line and footsteps.

#include <algorithm>

#include <gtest/gtest.h>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerStates.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/core/character/BodiesFixture.h"

namespace
{

using PlayerBodiesTest = BodiesFixture;

TEST_F(PlayerBodiesTest, TheBodyTemplatesLoadCleanlyAndNameOnlyAnimationsTheirSkeletonsHave)
{
    // Read before the test does anything, so the errors counted are those logged while the scene
    // was set up.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u) << "tables and bindings resolve";
    for (PlayerShell* body : {static_cast<PlayerShell*>(girl), static_cast<PlayerShell*>(cube)})
    {
        const engine::SkeletonData* data = body->Animator->GetSkeletonData();
        ASSERT_TRUE(data && !data->Animations().empty());
        // A table that failed to load would be empty and the loop below would pass; the minimum
        // size rules that out.
        EXPECT_GE(body->AnimationKeyToAnimations.Count(), 20u);
        for (const auto& [key, animation] : body->AnimationKeyToAnimations)
            EXPECT_TRUE(data->HasAnimation(animation)) << body->Name() << ": " << key << " -> " << animation;
        for (const std::string& turn : body->TurnAnimations)
            EXPECT_TRUE(data->HasAnimation(turn)) << turn;
    }
    EXPECT_FALSE(cube->GetGameObject()->ActiveSelf()) << "the cube head hides while the player is the girl";
    // The branches run on track 5, apart from the gestures on track 0, and are there even while
    // the cube head is inactive.
    EXPECT_EQ(cube->AnimationStateOf()->GetCurrent(5)->AnimationName(), "00 - branches");
    EXPECT_EQ(Playing(girl), "01 - idle");
}

TEST_F(PlayerBodiesTest, TheFormSwitchRunsItsStepsInOrderBothWays)
{
    struct Way
    {
        PlayerShell* from;
        PlayerShell* to;
        PlayerState form;
        std::string out, in, idle;
    };
    // The order of the rows matters: the second starts from the cube head, which is the form the
    // first one leaves.
    const Way ways[] = {
        {girl, cube, PlayerState::CubeHead, "girl: 12 - puff_in", "cube: 07 - puff_out", "cube: 01 - idle"},
        {cube, girl, PlayerState::Girl, "cube: 07 - puff_in", "girl: 12 - puff_out", "girl: 01 - idle"},
    };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.out);
        std::vector<std::string> order;
        // Records both bodies at the very moment of the puff. They have to overlap there, since
        // the old one is hidden only later, and a single entry also shows that the event fires
        // once for each switch.
        auto token = way.from->OnPuff.Add([&] {
            order.push_back(std::string("puff, new body active ") + (way.to->GetGameObject()->ActiveSelf() ? "yes" : "no") +
                            ", old body active " + (way.from->GetGameObject()->ActiveSelf() ? "yes" : "no"));
        });
        // Cleared just before the switch, so the journal can be compared whole: out on the old
        // body, then in and idle on the new one.
        starts.clear();
        player->SwitchPlayerState();
        EXPECT_EQ(player->CurrentPlayerState(), way.form);
        EXPECT_EQ(player->CurrentStateID(), StateID::PlayerAnimating);
        EXPECT_FALSE(player->CanSwitch);
        ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 3.0));
        EXPECT_TRUE(player->CanSwitch);
        EXPECT_EQ(starts, (std::vector<std::string>{way.out, way.in, way.idle}));
        EXPECT_EQ(order, (std::vector<std::string>{"puff, new body active yes, old body active yes"}));
        EXPECT_FALSE(way.from->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(way.to->GetGameObject()->ActiveSelf());
        // The handler refers to order, which ends with this pass, so it has to be removed before
        // the next switch.
        way.from->OnPuff.Remove(token);
    }
}

// A gesture in the switch's first half (a trap's fall, a take) used to replace the puff: the old body
// stayed shown under the new form and the player could never switch again.
TEST_F(PlayerBodiesTest, AGestureInTheSwitchsFirstHalfShowsTheNewBodyWhichAnswersOnce)
{
    struct Way
    {
        PlayerShell* from;
        PlayerShell* to;
        std::string win;
    };
    // The second row relies on the first having ended as the cube head.
    for (const Way& way : {Way{girl, cube, "cube: 12 - win"}, Way{cube, girl, "girl: 18 - win"}})
    {
        SCOPED_TRACE(way.win);
        player->SwitchPlayerState();
        // Searched as a part of the name, because the number in front differs: "12 - puff_in" for
        // the girl and "07 - puff_in" for the cube head.
        ASSERT_TRUE(StepFor([&] { return way.from->CurrentAnimationName().find("puff_in") != std::string::npos; }, 1.0));
        starts.clear();
        Logs().Clear();
        // The checks after this call run before any step, so the call itself has to show the new
        // body, hide the old one, free the player and start the gesture.
        player->AnimationCall.Invoke("win", true, 0.0f);
        EXPECT_TRUE(way.to->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(way.from->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(player->CanSwitch);
        // Counted rather than compared with the whole journal, so other starts are allowed but a
        // second answer is not.
        EXPECT_EQ(std::count(starts.begin(), starts.end(), way.win), 1);
        EXPECT_EQ(player->CurrentStateID(), StateID::PlayerAnimating);
        ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 5.0));
        EXPECT_TRUE(way.to->GetGameObject()->ActiveSelf()) << "the old body's puff does not come back";
        EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u);
    }
}

TEST_F(PlayerBodiesTest, AKeyNeitherRuleNorTableKnowsWritesOneLineAndChangesNothing)
{
    struct Case
    {
        bool cubeForm;
        std::string line;
    };
    for (const Case& c : {Case{false, "Girl animation dictionary doesnt contain no_such_gesture!"},
                          Case{true, "Cube animation dictionary doesnt contain no_such_gesture!"}})
    {
        if (c.cubeForm)
            BecomeCube();
        PlayerShell* body = c.cubeForm ? static_cast<PlayerShell*>(cube) : girl;
        engine::TrackEntry* before = body->CurrentEntry();
        Logs().Clear();
        // toAnimator is true, yet the state has to stay idle: an unknown key must not get as far
        // as the change to Animating.
        player->AnimationCall.Invoke("no_such_gesture", true, 0.0f);
        // All logged lines are compared, so a second line from the hidden body would fail as well.
        EXPECT_EQ(Logs().Texts(), (std::vector<std::string>{c.line}));
        EXPECT_EQ(body->CurrentEntry(), before);
        EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
    }
}

TEST_F(PlayerBodiesTest, ABroadcastMovesOnlyTheCurrentFormsSkeleton)
{
    engine::TrackEntry* cubeBefore = cube->CurrentEntry();
    player->AnimationCall.Invoke("win", true, 0.0f);
    EXPECT_EQ(Playing(girl), "18 - win");
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerAnimating) << "toAnimator asks for Animating";
    EXPECT_EQ(cube->CurrentEntry(), cubeBefore);

    // The gesture has to end first, otherwise the idle expected after the second call would prove
    // nothing.
    ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 3.0));
    BecomeCube();
    engine::TrackEntry* girlBefore = girl->CurrentEntry();
    player->AnimationCall.Invoke("win", false, 0.0f);
    EXPECT_EQ(Playing(cube), "12 - win");
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle) << "no Animating without toAnimator";
    EXPECT_EQ(girl->CurrentEntry(), girlBefore);
}

TEST_F(PlayerBodiesTest, ATapSwitchesOnlyInIdleWhileFreeAndHoverNeedsTheSameFreedom)
{
    // setUp brings the player from free idle into the situation that is tested; switches says
    // whether a tap may then change the form.
    struct Case
    {
        const char* what;
        std::function<void()> setUp;
        bool switches;
    };
    const Case cases[] = {
        {"idle and free", [] {}, true},
        {"idle, not free", [&] { player->CanSwitch = false; }, false},
        {"walking", [&] { player->SetTarget(1, 1.0f); }, false},
        {"animating", [&] { player->SetTransition(Transition::PlayerAnimating); }, false},
        {"talking", [&] { player->SetTransition(Transition::PlayerTalking); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Rows leave the player walking, animating or talking, and one takes CanSwitch away, so
        // both are restored before each row.
        player->SetTransitionForce(Transition::PlayerIdle);
        player->CanSwitch = true;
        E().Step();
        c.setUp();
        // Read after setUp and before the tap, since a tap that does not switch must leave exactly
        // this state.
        StateID before = player->CurrentStateID();
        girl->OnMouseOn();
        // Hover is compared with CanSwitch alone, whatever state the player is in, while a tap
        // needs idle as well.
        EXPECT_EQ(girl->MouseOn(), player->CanSwitch);
        girl->OnMouseClick();
        EXPECT_EQ(player->CurrentPlayerState() == PlayerState::CubeHead, c.switches);
        if (c.switches)
        {
            EXPECT_EQ(player->CurrentStateID(), StateID::PlayerAnimating) << "a tap on a body never walks";
            ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 3.0));
            // Goes back to the girl, because the following rows tap her again.
            cube->OnMouseClick();
            // All three parts are needed: the form changes as soon as the switch begins, while
            // idle and CanSwitch show that it has finished.
            ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle && player->CanSwitch &&
                                             player->CurrentPlayerState() == PlayerState::Girl; },
                                3.0));
        }
        else
            EXPECT_EQ(player->CurrentStateID(), before);
    }
}

TEST_F(PlayerBodiesTest, ASituativeAnimationKeepsItsDelayEvenWhenThePlayerWasAnimatingAlready)
{
    player->SetTransition(Transition::PlayerAnimating);
    // A leftover delay that has to be replaced. If it were kept, idle would come after 2 + 3 = 5 s
    // instead of 2.5 s.
    player->AnimatingStateDelay = 3.0f;
    double start = engine::Time::timeAsDouble();
    girl->SetSituativeAnimation("22 - bubble_thinking", 0.5f);
    EXPECT_FLOAT_EQ(player->AnimatingStateDelay, 0.5f);
    EXPECT_EQ(Playing(girl), "22 - bubble_thinking");
    ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 5.0));
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 2.0 + 0.5, 0.05) << "its 2 s plus the delay";
}

TEST_F(PlayerBodiesTest, StepsSoundByTheMoveTypeOfTheEdgeUnderThePlayer)
{
    struct Case
    {
        bool cubeForm;
        MoveTypes type;
        // Names that may be heard, in any order and number; not each of them has to occur.
        std::vector<std::string> allowed;
    };
    const Case cases[] = {
        {false, MoveTypes::Long, {"step_outdoor1", "step_outdoor2", "step_outdoor3", "step_outdoor4"}},
        {false, MoveTypes::Short, {"step_home1", "step_home2"}},
        {true, MoveTypes::Long, {"step_outdoor1", "step_outdoor2", "step_outdoor3", "step_outdoor4"}},
        {true, MoveTypes::Sneak, {"step_home1", "step_home2", "step_home3", "step_home4"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.cubeForm ? "cube " : "girl ") << c.type);
        // Two rows use the cube head, and the second finds it current already.
        if (c.cubeForm && player->CurrentPlayerState() != PlayerState::CubeHead)
            BecomeCube();
        PlayerShell* body = c.cubeForm ? static_cast<PlayerShell*>(cube) : girl;
        // The walk from one end to the other crosses more than one edge, so all of them get the
        // type.
        for (auto& e : map->Edges)
            e->MoveType = c.type;
        // Walk to whichever end of the line the player is not at.
        player->SetTarget(1, map->CurrentPlayerVertice == 2 ? 0.0f : 1.0f);
        size_t before = body->SoundHelper->Requested().size();
        ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 10.0));
        std::vector<std::string> steps = Sounds(body, before);
        // Only footsteps are judged, so other sounds asked for on the way are dropped.
        std::erase_if(steps, [](const std::string& s) { return s.rfind("step_", 0) != 0; });
        ASSERT_FALSE(steps.empty());
        for (const std::string& s : steps)
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), s), c.allowed.end()) << s;
        // At rest the same events are silent.
        size_t atRest = body->SoundHelper->Requested().size();
        // Plays the walk on the skeleton while the player stays in idle, so the step events come
        // without any movement.
        body->AnimationStateOf()->SetAnimation(0, "03 - walk", true);
        E().AdvanceTime(1.1);
        EXPECT_EQ(body->SoundHelper->Requested().size(), atRest);
        player->ForceSteps = true;
        // The same 1.1 s as in the silent half. Sounds here show that step events do fall within
        // that time and were held back before.
        E().AdvanceTime(1.1);
        EXPECT_GT(body->SoundHelper->Requested().size(), atRest) << "ForceSteps sounds them anyway";
        // The rows share one scene, so the flag and the idle animation are put back for the next
        // one.
        player->ForceSteps = false;
        body->AnimationStateOf()->SetAnimation(0, "01 - idle", true);
    }
}

} // namespace

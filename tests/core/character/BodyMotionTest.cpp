// Turning, giving control back, depth changes and ladders, on the fixture skeletons.

#include <gtest/gtest.h>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerStates.h"
#include "engine/core/Time.h"
#include "engine/object/Transform.h"
#include "tests/core/character/BodiesFixture.h"

namespace
{

using BodyMotionTest = BodiesFixture;

struct BodyCase
{
    bool cubeForm;
    std::string turn;    // its turn animation
    std::string walk;    // its walk on a Long edge
    float handOver;      // seconds after which a turn started while walking gives way to the walk
};
// The girl comes first because the player starts as the girl and the loops below only change over
// to the cube head, never back.
const BodyCase kBodies[] = {
    {false, "05 - turn_around", "03 - walk", 0.4f},
    {true, "04 - turn_around", "03 - walk", 0.5f},
};

TEST_F(BodyMotionTest, ASecondTurnDuringATurnIsIgnoredAndTheCompletionFreesThePlayer)
{
    for (const BodyCase& b : kBodies)
    {
        SCOPED_TRACE(b.turn);
        if (b.cubeForm)
            BecomeCube();
        PlayerShell* body = b.cubeForm ? static_cast<PlayerShell*>(cube) : girl;
        // A second flip would bring the facing back to this value, so the comparison at the end
        // also catches a doubled event.
        bool facedRight = player->RightOriented;
        player->AnimationCall.Invoke("turn", false, 0.0f);
        engine::TrackEntry* first = body->CurrentEntry();
        ASSERT_EQ(Playing(body), b.turn);
        EXPECT_TRUE(player->Around);
        EXPECT_FALSE(player->CanSwitch);
        // Watched beside the entry, because a repeated call could leave the animation alone and
        // still reset the time.
        float turnStart = player->playerMovingState->_startTurnTime;
        // Three frames are 0.05 s, so the second call meets a turn that is still running.
        E().Step(3);
        player->AnimationCall.Invoke("turn", false, 0.0f);
        EXPECT_EQ(body->CurrentEntry(), first) << "the running turn is not restarted";
        EXPECT_EQ(player->playerMovingState->_startTurnTime, turnStart);
        ASSERT_TRUE(StepFor([&] { return !player->Around; }, 2.0));
        EXPECT_TRUE(player->CanSwitch);
        EXPECT_NE(player->RightOriented, facedRight) << "its FLIP event turned the player once";
        EXPECT_EQ(Playing(body), "01 - idle");
    }
}

TEST_F(BodyMotionTest, ATurnStartedWhileWalkingHandsOverToTheWalkAfterItsTime)
{
    for (const BodyCase& b : kBodies)
    {
        SCOPED_TRACE(b.turn);
        if (b.cubeForm)
            BecomeCube();
        PlayerShell* body = b.cubeForm ? static_cast<PlayerShell*>(cube) : girl;
        // Facing away from the target, so the first step of the walk asks for a turn.
        float target = map->CurrentPlayerVertice == 2 ? 0.0f : 1.0f;
        // Target 0 lies to the left and target 1 to the right. From vertex 0 the target is 1 and
        // the player is made to face left; after the turn RightOriented has to be true. From
        // vertex 2 it is the other way round.
        player->RightOriented = target == 0.0f;
        player->SetTarget(1, target);
        ASSERT_EQ(player->CurrentStateID(), StateID::PlayerMove);
        ASSERT_TRUE(StepUntilPlaying(body, b.turn, 1.0));
        double turnStart = engine::Time::timeAsDouble();
        ASSERT_TRUE(StepUntilPlaying(body, b.walk, 2.0));
        EXPECT_NEAR(engine::Time::timeAsDouble() - turnStart, b.handOver, 0.04);
        EXPECT_TRUE(player->CanSwitch);
        EXPECT_FALSE(player->Around) << "the walk interrupted the turn";
        EXPECT_EQ(player->RightOriented, target != 0.0f);
        // The walk must arrive before the next pass, which chooses its target from the vertex the
        // player stands at.
        ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 10.0));
    }
}

TEST_F(BodyMotionTest, TheGirlTakesControlBackUnlessSheIsCarriedOrClosesTheHintDevice)
{
    // The animation is played for `at` seconds from the given state, and the state is read then,
    // not at the end of the animation.
    struct Case
    {
        Transition state;
        std::string animation;
        double at;
        StateID expected;
    };
    // The first two rows play the same animation for the same time and differ only in the state.
    // The third has the state of the first and another animation. So each exception is tested
    // against the first row alone.
    const Case cases[] = {
        {Transition::PlayerAnimating, "08 - no", 0.85, StateID::PlayerIdle},
        {Transition::PlayerObjectMove, "08 - no", 0.85, StateID::PlayerObjectMove},
        {Transition::PlayerAnimating, "11 - pip-boy-out", 0.55, StateID::PlayerAnimating},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.animation);
        // Clears what the previous row left behind, such as PlayerObjectMove after the second.
        player->SetTransitionForce(Transition::PlayerIdle);
        player->SetTransition(c.state);
        girl->AnimationStateOf()->SetAnimation(0, c.animation, false);
        E().AdvanceTime(c.at);
        EXPECT_EQ(player->CurrentStateID(), c.expected);
    }
}

TEST_F(BodyMotionTest, LayerBackMovesTheGirlBehindAndBackInFront)
{
    engine::Transform* t = player->GetTransform();
    // Later depths are compared with this one, so the test does not depend on where the scene puts
    // the player. A larger z is behind: from z = 0 she would go to 5 and return to 0.
    float z = t->localPosition().z;
    player->AnimationCall.Invoke("climb_behind", true, 0.0f);
    ASSERT_EQ(Playing(girl), "24 - climb_behind");
    E().AdvanceTime(0.35); // its LayerBack with value -1
    EXPECT_FLOAT_EQ(t->localPosition().z, z + 5);
    E().AdvanceTime(0.7); // its LayerBack with value 0
    EXPECT_FLOAT_EQ(t->localPosition().z, z);
    // The animation has played for 1.05 s by now, so control has to be back by about 1.15 s.
    ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 0.1))
        << "its GIVE_CONTROL comes before the end of the animation";
}

TEST_F(BodyMotionTest, TheCubeHeadMorphsItsLegsOntoALadderThenClimbsTheWayTheLadderGoes)
{
    MakeLadderOnSecondEdge();
    BecomeCube();
    struct Case
    {
        float scaleY;
        std::string climb;
    };
    // The route is the same in both passes. Only the sign of the player's vertical scale decides
    // between the up and the down animation.
    for (const Case& c : {Case{1.0f, "02 - LADDER_UP"}, Case{-1.0f, "02 - LADDER_DOWN"}})
    {
        SCOPED_TRACE(c.climb);
        engine::Transform* t = player->GetTransform();
        engine::Vector3 s = t->localScale();
        t->SetLocalScale({s.x, c.scaleY, s.z});
        // Edge, vertex and position along the edge describe one place and are reset together, so
        // the second pass starts where the first did.
        map->CurrentPlayerEdge = 0;
        map->CurrentPlayerVertice = 0;
        map->PlayerCurrentT = 0.0f;
        player->SetTarget(1, 1.0f);
        ASSERT_TRUE(StepUntilPlaying(cube, "02 - LADDER_LEGS_MORPHING_in", 3.0));
        EXPECT_EQ(map->CurrentPlayerEdge, 1);
        EXPECT_LT(player->MoveSpeedMultiplier, 0.001f) << "held still while the legs change";
        EXPECT_FALSE(player->CanSwitch);
        // Taken when the morph is first seen and compared once the climb starts: the player must
        // not slide along the ladder in between.
        float t0 = map->PlayerCurrentT;
        ASSERT_TRUE(StepUntilPlaying(cube, c.climb, 1.0));
        EXPECT_FLOAT_EQ(player->MoveSpeedMultiplier, 1.0f);
        EXPECT_TRUE(player->CanSwitch);
        EXPECT_NEAR(map->PlayerCurrentT, t0, 0.01f);
        ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 10.0))
            << Playing(cube) << " t " << map->PlayerCurrentT << " can switch " << player->CanSwitch;
        // Off the ladder the legs change back before the idle.
        ASSERT_TRUE(StepUntilPlaying(cube, "01 - idle", 2.0));
        player->SetTransitionForce(Transition::PlayerIdle);
        E().Step();
    }
}

TEST_F(BodyMotionTest, TheGirlWalksUpALadderUprightAndHerStepsSoundLikeStairs)
{
    MakeLadderOnSecondEdge();
    player->SetTarget(1, 1.0f);
    ASSERT_TRUE(StepUntilPlaying(girl, "02 - walk_LADDER_UP", 3.0));
    // Unlike the cube head, she has no phase in which she is held still before climbing.
    EXPECT_FLOAT_EQ(player->MoveSpeedMultiplier, 1.0f);
    size_t before = girl->SoundHelper->Requested().size();
    E().AdvanceTime(0.6);
    std::vector<std::string> steps = Sounds(girl, before);
    // On an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(steps.empty());
    for (const std::string& s : steps)
        EXPECT_TRUE(s == "step_stairs1" || s == "step_stairs2") << s;
}

} // namespace

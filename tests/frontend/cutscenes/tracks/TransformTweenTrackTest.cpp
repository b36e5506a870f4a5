/*
 * Checks a sequencer track that moves, turns, scales and re-parents an object between marks. Most
 * tests describe the clips in JSON, bind the track to the balloon and compare its pose at chosen
 * times; the easing curves and the quaternion helper are called directly, without a director.
 * Clips name their marks by path, so the marks must exist in the scene under those names. The
 * object's own pose takes part in the result too, as the start of a tween without a start location
 * and as the rest of the blend when a clip has partial weight.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequencer/PlayableDirector.h"
#include "frontend/cutscenes/tracks/TransformTweenTrack.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using TweenType = TransformTweenBehaviour::TweenType;

namespace
{

// The tolerance allows for rounding in the blends and in changes between world and local space.
void ExpectNear(Vector3 a, Vector3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTweenTrackTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Cutscene");
        balloon = GameObject::Create("Balloon")->GetTransform();
        balloon->SetPosition({1, 1, 0});
        GameObject* marks = GameObject::Create("Marks");
        top = Mark("Top", marks, {5, 3, 0}, 90.0f);
        side = Mark("Side", marks, {-3, 1, 0}, 0.0f);
        holder = GameObject::Create("Holder")->GetTransform();
        // Away from the origin, so a re-parenting that kept the local pose would move the balloon
        // by ten and be noticed.
        holder->SetPosition({10, 0, 0});
        director = GameObject::Create("Director")->AddComponent<engine::PlayableDirector>();
        director->SetPlayOnAwake(false);
    }
    // The parent is set first and the pose afterwards in world space, so the given numbers hold
    // wherever the parent stands. The parent also makes the mark reachable by a path such as
    // Marks/Top.
    engine::Transform* Mark(const char* name, GameObject* parent, Vector3 at, float zAngle)
    {
        engine::Transform* t = GameObject::Create(name)->GetTransform();
        t->SetParent(parent->GetTransform(), false);
        t->SetPosition(at);
        t->SetRotation(Quaternion::Euler(0, 0, zAngle));
        return t;
    }
    void Sequence(const nlohmann::json& clips)
    {
        nlohmann::json data = {{"duration", 10}, {"tracks", {{{"name", "Balloon"}, {"type", "TransformTweenTrack"}, {"clips", clips}}}}};
        director->SetSequence(engine::SequenceAsset::FromJson("Tween", data, "sequence 'Tween'"));
        // The binding uses the name of the track, not that of the object, although here they are
        // the same.
        director->SetGenericBinding("Balloon", balloon->GetGameObject());
    }
    void At(double time)
    {
        director->SetTime(time);
        director->Evaluate();
    }
    // A state made as the sequence makes it, started for a clip of two seconds.
    static TransformTweenBehaviour Started(TweenType type, float startSpeed = 0, float endSpeed = 0)
    {
        TransformTweenBehaviour s;
        s.tweenType = type;
        s.customStartingSpeed = startSpeed;
        s.customEndingSpeed = endSpeed;
        // Starting builds the curve and the inverse duration, so it must come before either is
        // read. An expectation is used because an assertion needs a function that returns nothing.
        EXPECT_TRUE(s.OnSequenceStart({nullptr, nullptr, 2.0}));
        return s;
    }

    engine::Transform* balloon = nullptr;
    engine::Transform* top = nullptr;
    engine::Transform* side = nullptr;
    engine::Transform* holder = nullptr;
    engine::PlayableDirector* director = nullptr;
};

TEST_F(TransformTweenTrackTest, ALinearTweenIsHalfWayAtHalfTimeFromThePoseOfTheFirstFrame)
{
    // No start location is given, so the tween runs from the balloon's own (1, 1, 0) to (5, 3, 0)
    // and from 0 to 90 degrees: half way is (3, 2, 0) and 45 degrees.
    Sequence({{{"start", 0}, {"length", 2}, {"endLocation", {{"ref", "Marks/Top"}}}}});
    director->Play(); // the first frame: its pose is the start
    balloon->SetPosition({100, 100, 0}); // moved by something else; the start stays
    At(1.0);
    ExpectNear(balloon->position(), {3, 2, 0});
    EXPECT_NEAR(balloon->eulerAngles().z, 45.0f, 1e-3f);
    // The exact end of the clip still counts as inside it, so the end pose is reached in full.
    At(2.0);
    ExpectNear(balloon->position(), {5, 3, 0});
    EXPECT_NEAR(balloon->eulerAngles().z, 90.0f, 1e-3f);

    // Stopping leaves it where the tween put it.
    director->Stop();
    ExpectNear(balloon->position(), {5, 3, 0});
}

TEST_F(TransformTweenTrackTest, AStartLocationGivesTheStartAndSizeTweensWhenAsked)
{
    // Half way from (-3, 1, 0) to (5, 3, 0) is (1, 2, 0), and half way from size 1 to 3 is 2. The
    // balloon's own position plays no part.
    Sequence({{{"start", 0},
               {"length", 2},
               {"startLocation", {{"ref", "Marks/Side"}}},
               {"endLocation", {{"ref", "Marks/Top"}}},
               {"StartSize", {1, 1, 1}},
               {"EndSize", {3, 3, 1}},
               {"template", {{"tweenSize", true}, {"tweenRotation", false}}}}});
    // A tweened rotation would read 45 degrees at half time, so 30 can only be the balloon's own.
    balloon->SetRotation(Quaternion::Euler(0, 0, 30));
    At(1.0);
    ExpectNear(balloon->position(), {1, 2, 0});
    ExpectNear(balloon->localScale(), {2, 2, 1});
    EXPECT_NEAR(balloon->eulerAngles().z, 30.0f, 1e-3f) << "rotation is not tweened";
}

TEST_F(TransformTweenTrackTest, OutsideItsClipsTheObjectKeepsItsOwnPoseAndPartialWeightsBlendWithIt)
{
    // Start and end are the same mark, so the clip's position stays at (-3, 1, 0) and any change
    // comes from the weight alone.
    Sequence({{{"start", 2}, {"length", 2}, {"easeIn", 2}, {"endLocation", {{"ref", "Marks/Side"}}},
               {"startLocation", {{"ref", "Marks/Side"}}}}});
    At(1.0);
    ExpectNear(balloon->position(), {1, 1, 0});
    // The ease-in runs from 2 s to 4 s, so the weight here is half: 0.5 * 1 + 0.5 * -3 = -1 for x.
    At(3.0); // weight 0.5 of the mark's position
    ExpectNear(balloon->position(), {-1, 1, 0});
}

TEST_F(TransformTweenTrackTest, AReparentingClipTakesTheParentEvenAtWeightZeroAndKeepsTheWorldPose)
{
    Sequence({{{"start", 5}, {"length", 2}, {"endLocation", {{"ref", "Marks/Top"}}}, {"newParent", {{"ref", "Holder"}}},
               {"template", {{"tweenParent", true}}}}});
    // Four seconds before the clip starts its weight is zero, yet the parent has already changed.
    // To stay at world (1, 1, 0) under a holder at x = 10, the local x must become -9.
    At(1.0);
    EXPECT_EQ(balloon->parent(), holder);
    ExpectNear(balloon->position(), {1, 1, 0});
}

// The counterpart of the test above: the same kind of clip, but with no end location, must leave
// the parent alone without disturbing its neighbour on the track.
TEST_F(TransformTweenTrackTest, AClipWithoutAnEndLocationIsSkippedEntirely)
{
    // The later clip would re-parent at any weight; being skipped it does not.
    Sequence({{{"start", 0}, {"length", 2}, {"endLocation", {{"ref", "Marks/Top"}}}},
              {{"start", 3}, {"length", 4}, {"newParent", {{"ref", "Holder"}}}, {"template", {{"tweenParent", true}}}}});
    director->Play();
    At(1.0);
    EXPECT_EQ(balloon->parent(), nullptr);
    ExpectNear(balloon->position(), {3, 2, 0});
}

TEST_F(TransformTweenTrackTest, AClipOfNoLengthStopsTheSequenceFromStarting)
{
    // The tween works with the inverse of its length, which zero does not have, so the start is
    // refused and the balloon is never moved.
    Sequence({{{"start", 0}, {"length", 0}, {"endLocation", {{"ref", "Marks/Top"}}}}});
    director->Play();
    EXPECT_FALSE(director->isPlaying());
    EXPECT_TRUE(Logs().ContainsSubstring("A TransformTween cannot have a duration of zero."));
    ExpectNear(balloon->position(), {1, 1, 0});
}

TEST_F(TransformTweenTrackTest, EasingCurves)
{
    const float halfPi = TransformTweenBehaviour::k_RightAngleInRads;
    TransformTweenBehaviour linear = Started(TweenType::Linear);
    TransformTweenBehaviour harmonic = Started(TweenType::Harmonic);
    TransformTweenBehaviour deceleration = Started(TweenType::Deceleration);
    TransformTweenBehaviour customLikeHarmonic = Started(TweenType::Custom, 0, 0);
    // Custom speeds are multiples of pi/2, so 1 / (pi/2) gives a slope of 1 at both ends, which is
    // a straight line. Speeds of zero give flat ends, the same as the harmonic curve.
    TransformTweenBehaviour customLikeLinear = Started(TweenType::Custom, 1 / halfPi, 1 / halfPi);
    EXPECT_FLOAT_EQ(linear.inverseDuration, 0.5f);
    // The values below 0 and above 1 check that the curves hold their end values there: -0.5 gives
    // 0 and 1.5 gives 1.
    for (float x : {-0.5f, 0.0f, 0.25f, 0.5f, 0.8f, 1.0f, 1.5f})
    {
        SCOPED_TRACE(x);
        float clamped = std::clamp(x, 0.0f, 1.0f);
        EXPECT_NEAR(linear.currentCurve.Evaluate(x), clamped, 1e-5f);
        // The cubic with flat ends, 3x^2 - 2x^3; at 0.25 it gives 0.0625 * 2.5 = 0.15625.
        EXPECT_NEAR(harmonic.currentCurve.Evaluate(x), clamped * clamped * (3 - 2 * clamped), 1e-5f);
        EXPECT_NEAR(customLikeHarmonic.currentCurve.Evaluate(x), harmonic.currentCurve.Evaluate(x), 1e-5f);
        EXPECT_NEAR(customLikeLinear.currentCurve.Evaluate(x), clamped, 1e-5f);
    }
    // Leaves at a slope of pi/2 and arrives at rest.
    EXPECT_NEAR(deceleration.currentCurve.Evaluate(0.5f), 0.125f * halfPi + 0.5f, 1e-5f);
    // The steep start puts it ahead early on: about 0.155 at 0.1, where the straight line is at
    // 0.1.
    EXPECT_GT(deceleration.currentCurve.Evaluate(0.1f), linear.currentCurve.Evaluate(0.1f));
}

TEST_F(TransformTweenTrackTest, ARotationOfNoLengthNormalisesToTheIdentityWithAWarning)
{
    // With no length there is nothing to divide by, so the identity is returned in place of
    // invalid numbers.
    Quaternion q = TransformTweenMixerBehaviour::NormalizeSafe({0, 0, 0, 0});
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_TRUE(Logs().ContainsSubstring("Cannot normalize a quaternion with zero magnitude."));
    Quaternion n = TransformTweenMixerBehaviour::NormalizeSafe({0, 0, 2, 0});
    EXPECT_FLOAT_EQ(n.z, 1.0f);
}

} // namespace

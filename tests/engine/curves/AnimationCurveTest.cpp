/*
 * Checks curve evaluation between, on and outside the keys, the editing of keys, and the loading
 * of curves from scene data. The table of cases feeds one parameterised test that needs no engine.
 * The scene test writes a content folder, points the engine at it and reads the curves back from a
 * component whose defaults show which fields were really loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/curves/AnimationCurve.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// Evaluating curve at time must give expected, to within 1e-5; name becomes the suffix of the test
// name.
struct CurveCase
{
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

class CurveEvaluation : public ::testing::TestWithParam<CurveCase>
{
};

const AnimationCurve kRamp = AnimationCurve::Linear(0, 0, 1, 1);
// The arguments of a key are time, value, incoming tangent and outgoing tangent. This curve leaves
// 0 with slope 4 and arrives at 0 with slope -4, so it bulges up in between.
const AnimationCurve kHump({Keyframe(0, 0, 0, 4), Keyframe(1, 0, -4, 0)});
// An infinite outgoing tangent turns the segment into a step: 1 holds right up to t = 2, where the
// value jumps to 5.
const AnimationCurve kStep({Keyframe(0, 1, 0, std::numeric_limits<float>::infinity()), Keyframe(2, 5)});

// On the scaled range, t = 3 is halfway from 2 to 4, giving 10 + 0.5 * 10 = 15. The ease curve is
// 3t² - 2t³, which at 0.25 is 0.1875 - 0.03125 = 0.15625. Times outside the keys take the nearest
// end value, and NaN is answered with the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveEvaluation,
    ::testing::Values(
        CurveCase{"EmptyIsZero", AnimationCurve(), 0.3f, 0.0f},
        CurveCase{"SingleKeyEverywhere", AnimationCurve({Keyframe(2, 7)}), -10.0f, 7.0f},
        CurveCase{"ConstantInside", AnimationCurve::Constant(0, 1, 1), 0.4f, 1.0f},
        CurveCase{"ConstantBeyondEnd", AnimationCurve::Constant(0, 1, 1), 3.0f, 1.0f},
        CurveCase{"LinearMiddle", kRamp, 0.25f, 0.25f},
        CurveCase{"LinearHoldsFirstValueBefore", kRamp, -5.0f, 0.0f},
        CurveCase{"LinearHoldsLastValueAfter", kRamp, 5.0f, 1.0f},
        CurveCase{"LinearOnScaledRange", AnimationCurve::Linear(2, 10, 4, 20), 3.0f, 15.0f},
        // h10(0.5) * 4 + h11(0.5) * -4 = 0.125 * 4 + 0.125 * 4
        CurveCase{"HermiteUsesTangents", kHump, 0.5f, 1.0f},
        CurveCase{"HermitePassesThroughKeys", kHump, 1.0f, 0.0f},
        CurveCase{"EaseInOutIsSmoothStep", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        CurveCase{"InfiniteTangentHolds", kStep, 1.99f, 1.0f},
        CurveCase{"InfiniteTangentReachesNextKey", kStep, 2.0f, 5.0f},
        CurveCase{"UnsortedKeysAreSorted", AnimationCurve({Keyframe(1, 1, 1, 1), Keyframe(0, 0, 1, 1)}), 0.5f, 0.5f},
        CurveCase{"NaNTimeGivesFirstValue", kRamp, std::numeric_limits<float>::quiet_NaN(), 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(CurveEvaluation, Evaluates)
{
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndReplacesSameTime)
{
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    // AddKey returns the index the key ends up at. The second call hits the same time and replaces
    // the key, so the length is 3 and not 4.
    EXPECT_EQ(c.AddKey(Keyframe(0.5f, 3)), 1u);
    EXPECT_EQ(c.AddKey(Keyframe(0.5f, 4)), 1u);
    ASSERT_EQ(c.Length(), 3u);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 4.0f);
    EXPECT_TRUE(c.RemoveKey(1));
    EXPECT_FALSE(c.RemoveKey(5));
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-6f);
}

class CurveHolder : public Behaviour
{
    ENGINE_CLASS(CurveHolder, Behaviour)

public:
    AnimationCurve Speed = AnimationCurve::Constant(0, 1, 1);
    AnimationCurve Depth = AnimationCurve::Linear(0, 0, 1, 1);
    // The default of 9 differs from the 1 in the scene data, so the test can tell a loaded key
    // from an untouched default.
    AnimationCurve Broken = AnimationCurve::Constant(0, 1, 9);
};

ENGINE_DEFINE_CLASS(CurveHolder, "Tests.CurveHolder")
{
    builder.Field("Speed", &CurveHolder::Speed);
    builder.Field("Depth", &CurveHolder::Depth);
    builder.Field("Broken", &CurveHolder::Broken);
}

class CurveSceneTest : public testing_support::EngineTest
{
};

TEST_F(CurveSceneTest, CurvesLoadFromSceneDataAndDefaultsStayWhenAbsent)
{
    const std::string content = testing_support::TempDir("content");
    // Keys may be objects or arrays, and a curve may be a bare array or an object with "keys".
    // Depth lists its times as 0, 1, 0.5 and must come out sorted. In Broken only [0, 1] is sound:
    // a string is no key, and the last entry has no time.
    testing_support::WriteFile(content + "/scenes/Curves.json", R"({"objects": [
        {"name": "Holder", "components": [{"type": "Tests.CurveHolder", "fields": {
            "Depth": {"keys": [{"time": 0, "value": 2}, [1, 4, 0, 0], {"time": 0.5, "value": 0, "outTangent": "inf"}]},
            "Broken": [[0, 1], "nonsense", {"value": 3}]
        }}]}
    ]})");
    UseContent(content);
    ASSERT_NE(E().Scenes().LoadSceneNow("Curves"), nullptr);
    auto* h = GameObject::Find("Holder")->GetComponent<CurveHolder>();
    ASSERT_NE(h, nullptr);

    EXPECT_FLOAT_EQ(h->Speed.Evaluate(0.7f), 1.0f);
    ASSERT_EQ(h->Depth.Length(), 3u);
    EXPECT_FLOAT_EQ(h->Depth.Keys()[1].time, 0.5f);
    EXPECT_FLOAT_EQ(h->Depth.Evaluate(0.75f), 0.0f); // the step key holds until t = 1
    EXPECT_FLOAT_EQ(h->Depth.Evaluate(9.0f), 4.0f);
    // The good key survives; each bad key gives one error line.
    ASSERT_EQ(h->Broken.Length(), 1u);
    EXPECT_FLOAT_EQ(h->Broken.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(Logs().Count(LogLevel::Error), 2u) << ::testing::PrintToString(Logs().Texts());
}

} // namespace

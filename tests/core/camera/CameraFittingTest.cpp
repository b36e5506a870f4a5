/*
 * Checks the two components that fit an orthographic camera to the screen, and the one that moves
 * a transform along a curve. The fitters run against the same table of resolutions and must agree,
 * although the optimizer fits on activation and the scaler during a frame. The optimizer is also
 * checked for refitting when the resolution changes, and the mover for holding its end position
 * and starting over.
 */
#include <gtest/gtest.h>

#include "core/camera/AspectScaler.h"
#include "core/camera/CameraMover.h"
#include "core/camera/CameraViewsOptimizer.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;

namespace
{

class CameraFittingTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Fitting");
    }
    engine::Camera* NewCamera(const std::string& name)
    {
        return GameObject::Create(name)->AddComponent<engine::Camera>();
    }
};

// A resolution and the orthographic size expected for it. It is separate from engine::Screen,
// which is why calls to that one are written with the namespace.
struct Screen
{
    int width, height;
    float size;
};

TEST_F(CameraFittingTest, BothFittersKeepTheWidthOfWideScreensAndTheStandardSizeOtherwise)
{
    // Wide screens keep a view 25.6 units across, so the size is 25.6 / (2 * aspect): 6.4 at 2:1
    // and 7.2 at 16:9. At 4:3 the formula would give 9.6, but the size stays at the standard 7.2.
    const Screen cases[] = {
        {2000, 1000, 6.4f},                      // 2:1
        {1920, 1080, 7.2f},                      // 16:9
        {1024, 768, 7.2f},                       // 4:3
        {2340, 1080, 25.6f / (2.0f * 2340.0f / 1080.0f)},
    };
    for (const Screen& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The resolution must be set first, since the optimizer fits as soon as its object is
        // activated.
        engine::Screen::SetResolution(c.width, c.height);
        engine::Camera* fitted = NewCamera("Optimized");
        GameObject* holder = GameObject::Create("Optimizer");
        // The holder stays inactive until the optimizer has its camera. Otherwise activation would
        // come before there is anything to fit.
        holder->SetActive(false);
        auto* optimizer = holder->AddComponent<CameraViewsOptimizer>();
        optimizer->Camera = fitted;
        holder->SetActive(true); // fits when created
        EXPECT_NEAR(fitted->orthographicSize, c.size, 1e-5f);

        engine::Camera* scaled = NewCamera("Scaled");
        auto* scaler = GameObject::Create("Scaler")->AddComponent<AspectScaler>();
        scaler->Camera = scaled;
        scaler->DefaultSize = 7.2f;
        // The scaler does its work in this frame, so its fields can be filled in after it was
        // added to an active object.
        E().Step();
        EXPECT_NEAR(scaled->orthographicSize, c.size, 1e-5f);
    }
}

TEST_F(CameraFittingTest, TheOptimizerRefitsWhenTheScreenChangesAndHidesItsStabs)
{
    engine::Screen::SetResolution(1920, 1080);
    engine::Camera* cam = NewCamera("Camera");
    GameObject* left = GameObject::Create("LeftStab");
    GameObject* right = GameObject::Create("RightStab");
    GameObject* holder = GameObject::Create("Optimizer");
    holder->SetActive(false);
    auto* optimizer = holder->AddComponent<CameraViewsOptimizer>();
    optimizer->Camera = cam;
    optimizer->LeftStab = left;
    optimizer->RightStab = right;
    holder->SetActive(true);
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_FALSE(right->ActiveSelf());

    // The value 3 is one that no fit would give here, as 1920 x 1080 yields 7.2. If it survives
    // the step, the optimizer left the camera alone.
    cam->orthographicSize = 3.0f;
    E().Step();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 3.0f) << "the same screen is not fitted again";
    engine::Screen::SetResolution(2000, 1000);
    E().Step();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6.4f);
}

TEST_F(CameraFittingTest, TheMoverFollowsItsCurveAndStartsOverWhenEnabledAgain)
{
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->GetTransform()->SetPosition({10, 4, 0});
    GameObject* moved = GameObject::Create("Moved");
    GameObject* holder = GameObject::Create("Mover");
    auto* mover = holder->AddComponent<CameraMover>();
    mover->MovingTransform = moved->GetTransform();
    mover->StartPosition = a->GetTransform();
    mover->EndPosition = b->GetTransform();
    mover->MoveTime = 2.0f;
    // With a straight curve the share of the way equals the share of the time, so the expected
    // position is simply 10 * t / 2.
    mover->Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    E().AdvanceTime(1.0);
    // The engine's own clock is used because whole frames need not add up to exactly one second.
    float t = engine::Time::time();
    EXPECT_NEAR(moved->GetTransform()->position().x, 10.0f * t / 2.0f, 1e-3f);
    E().AdvanceTime(2.0);
    EXPECT_EQ(moved->GetTransform()->position(), (engine::Vector3{10, 4, 0})) << "held at the end";

    holder->SetActive(false);
    // Activation resets the mover's clock. One frame later x is below 0.2, which means less than
    // 0.04 seconds of the two-second move have passed.
    holder->SetActive(true);
    E().Step();
    EXPECT_LT(moved->GetTransform()->position().x, 0.2f);
}

} // namespace

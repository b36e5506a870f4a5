/*
 * Checks how a camera zooms between its normal and its zoomed size, how it pans while zoomed, and
 * how it stays inside the view it had before. Input is scripted: touches go through the engine's
 * gesture handling, while ZoomInAt places the pointer and calls HandleZoom directly. A zoom runs
 * over several frames, so tests either wait for it with FinishZoom or step part of the way to
 * interrupt it. The view calculation in CameraExtensions is tested on its own at the end.
 */
#include <gtest/gtest.h>

#include "core/camera/CameraExtensions.h"
#include "core/camera/CameraSizer.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "tests/core/support/GameplayFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace
{

// A 16:9 screen of 1600 x 900 pixels looking at a view 10 high (x from -8.89 to 8.89).
class CameraSizerTest : public GameplayFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the camera and the input used below depend on the
        // engine it sets up.
        GameplayFixture::SetUp();
        engine::Screen::SetResolution(1600, 900);
        GameObject* o = GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        o->GetTransform()->SetPosition({0, 0, -10});
        camera = o->AddComponent<engine::Camera>();
        camera->orthographicSize = 5.0f;
        sizer = o->AddComponent<CameraSizer>();
        sizer->Camera = camera;
        sizer->Transform = o->GetTransform();
        sizer->ZoomedSize = 2.5f;
        sizer->DeltaCoef = 0.01f;
        sizer->InCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        // The normal size is designer data on a private field.
        const engine::FieldInfo* f = CameraSizer::StaticClass().FindField("_defaultSize");
        // The size is written before the Step below, so the sizer already has it in its first
        // frame.
        f->Set(static_cast<engine::Component*>(sizer), engine::Value::From(5.0f));
        E().Step();
    }
    engine::ScriptedInput& In() { return engine::InputSystem::Get().Scripted(); }
    Vector3 CameraAt() const { return camera->GetTransform()->position(); }
    void ZoomInAt(engine::Vector2 pixel)
    {
        In().MovePointer(pixel);
        E().Step(); // the input controller reads the pointer's world position
        // A positive value stands for a spread, which zooms in, and a negative one for a pinch,
        // which zooms out.
        sizer->HandleZoom(1.0f);
    }
    // The limit of 120 makes a zoom that never ends fail the test instead of hanging it.
    void FinishZoom() { ASSERT_TRUE(E().StepUntil([&] { return !sizer->Zooming(); }, 120)); }

    engine::Camera* camera = nullptr;
    CameraSizer* sizer = nullptr;
    // Half the view's width is the orthographic size times the aspect: 2.5 * 16 / 9 = 4.44 zoomed
    // and 5 * 16 / 9 = 8.89 normal. Their difference, 4.44, is how far the zoomed camera can move
    // sideways.
    const float halfWidthZoomed = 2.5f * 16.0f / 9.0f;
    const float halfWidthNormal = 5.0f * 16.0f / 9.0f;
};

TEST_F(CameraSizerTest, ASpreadGestureZoomsInTowardsThePointerOverHalfASecond)
{
    In().TouchBegin(0, {700, 500});
    In().TouchBegin(1, {900, 500});
    E().Step();
    // The fingers go from 200 to 300 pixels apart while their midpoint stays at x 800, the centre
    // of the screen.
    In().TouchMove(0, {650, 500});
    In().TouchMove(1, {950, 500});
    E().Step();
    EXPECT_EQ(sizer->State(), CameraSizer::CameraStates::Zoomed);
    EXPECT_TRUE(sizer->Zooming());
    // The position is copied before the zoom goes on, because the same pixel means another world
    // position once the camera has moved.
    engine::Vector2 pointer = input->CurrentCursorPosition;
    // The midpoint would give x 0, so a negative x shows that the pointer is not taken from
    // between the fingers.
    ASSERT_LT(pointer.x, 0.0f);
    In().ReleaseAll();
    double started = engine::Time::timeAsDouble();
    FinishZoom();
    EXPECT_NEAR(engine::Time::timeAsDouble() - started, 0.5, 0.05);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.5f);
    Vector3 at = CameraAt();
    EXPECT_NEAR(at.x, pointer.x, 1e-4f);
    EXPECT_NEAR(at.y, 50.0f / 90.0f, 1e-4f) << "the pointer at y 500 lies 0.56 above the centre";
    EXPECT_FLOAT_EQ(at.z, -10.0f) << "the camera keeps its depth";
}

TEST_F(CameraSizerTest, AZoomNearAnEdgeEndsFlushAgainstTheEarlierView)
{
    ZoomInAt({1600, 900}); // the top-right corner
    FinishZoom();
    // Centring on the corner would put the camera at (8.89, 5) and show space outside the earlier
    // view. It is held at (4.44, 2.5), where the right and top edges of both views coincide.
    EXPECT_NEAR(CameraAt().x, halfWidthNormal - halfWidthZoomed, 1e-4f);
    EXPECT_NEAR(CameraAt().y, 5.0f - 2.5f, 1e-4f);
    engine::Rect view = CameraExtensions::OrthographicBounds(*camera);
    EXPECT_NEAR(view.xMax(), halfWidthNormal, 1e-4f);
    EXPECT_NEAR(view.yMax(), 5.0f, 1e-4f);
}

TEST_F(CameraSizerTest, GesturesThatDoNotChangeTheStateOrArriveDuringAZoomAreDropped)
{
    sizer->HandleZoom(-1.0f);
    EXPECT_FALSE(sizer->Zooming()) << "a pinch while not zoomed does nothing";
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);

    ZoomInAt({800, 450});
    // A few frames leave the half-second zoom still running, which is the state the next call
    // needs.
    E().Step(5);
    sizer->HandleZoom(-1.0f);
    EXPECT_EQ(sizer->State(), CameraSizer::CameraStates::Zoomed) << "a pinch during the zoom is not queued";
    FinishZoom();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.5f);

    sizer->HandleZoom(1.0f);
    EXPECT_FALSE(sizer->Zooming()) << "a spread while zoomed does nothing";

    sizer->HandleZoom(-1.0f);
    FinishZoom();
    EXPECT_EQ(sizer->State(), CameraSizer::CameraStates::Normal);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    // Zooming out also brings the camera back to the centre of the earlier view.
    EXPECT_NEAR(CameraAt().x, 0.0f, 1e-4f);
}

TEST_F(CameraSizerTest, ResetDefaultsEndsTheZoomAtOnceAndLeavesTheCameraWhereItIs)
{
    // The pointer is far to the right so that the camera visibly moves, which lets the test tell
    // an interrupted move from a finished one.
    ZoomInAt({1600, 450});
    E().Step(10);
    ASSERT_TRUE(sizer->Zooming());
    Vector3 halfway = CameraAt();
    ASSERT_GT(halfway.x, 0.5f);
    sizer->ResetDefaults();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    EXPECT_EQ(CameraAt(), halfway);
    EXPECT_EQ(sizer->State(), CameraSizer::CameraStates::Normal);
    EXPECT_FALSE(sizer->Zooming());
    // Were the routine still alive, these frames would go on moving and resizing the camera.
    E().Step(40);
    EXPECT_EQ(CameraAt(), halfway) << "the zoom routine was stopped";
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
}

TEST_F(CameraSizerTest, PanFollowsTheFingerInsideTheEarlierViewAndNeedsOneFinger)
{
    ZoomInAt({800, 450});
    FinishZoom();
    In().MovePointer({800, 450});
    In().PressPointer();
    E().Step();
    EXPECT_NEAR(CameraAt().x, 0.0f, 1e-5f) << "the first frame of a drag moves nothing";
    In().MovePointer({700, 470});
    E().Step();
    // The movement is pixels times DeltaCoef: 100 * 0.01 = 1 sideways and 20 * 0.01 = 0.2
    // downwards. It does not depend on the size of the view.
    EXPECT_NEAR(CameraAt().x, 1.0f, 1e-4f) << "finger left, camera right";
    EXPECT_NEAR(CameraAt().y, -0.2f, 1e-4f);

    // Unlimited, this drag would carry the camera about a thousand units to the right.
    In().MovePointer({-100000, 470});
    E().Step();
    EXPECT_NEAR(CameraAt().x, halfWidthNormal - halfWidthZoomed, 1e-4f) << "kept inside the earlier view";

    In().ReleasePointer();
    E().Step();
    Vector3 before = CameraAt();
    In().TouchBegin(0, {800, 450});
    In().TouchBegin(1, {820, 450});
    E().Step();
    // The fingers stay 20 pixels apart, so this is no zoom either. A pan would take the camera 4
    // units to the left, where it has room to move, so the edge limit cannot hide it.
    In().TouchMove(0, {1200, 450});
    In().TouchMove(1, {1220, 450});
    E().Step(2);
    EXPECT_EQ(CameraAt(), before) << "two fingers never pan";
}

TEST_F(CameraSizerTest, ASecondSizerRemovesItselfAndTheFirstStaysRegistered)
{
    auto* second = GameObject::Create("Other")->AddComponent<CameraSizer>();
    // The handle turns false once the component is destroyed, whereas the raw pointer could not be
    // tested after that.
    engine::Handle<CameraSizer> handle(second);
    E().Step();
    EXPECT_FALSE(handle) << "the component is gone";
    EXPECT_NE(GameObject::Find("Other"), nullptr) << "its object stays";
    EXPECT_EQ(CameraSizer::Instance(), sizer);
}

TEST(CameraExtensionsTest, AScreenWithoutHeightGivesAFiniteView)
{
    // With a height of 0 the aspect counts as 1 instead of being divided out, so the view is 2 * 5
    // = 10 both ways. At 2000 x 1000 the width is 10 * 2 = 20.
    engine::Rect r = CameraExtensions::ViewRect({1, 2, 0}, 5.0f, 1920, 0, 1.0f);
    EXPECT_FLOAT_EQ(r.width, 10.0f);
    EXPECT_FLOAT_EQ(r.height, 10.0f);
    EXPECT_FLOAT_EQ(r.center().x, 1.0f);
    r = CameraExtensions::ViewRect({0, 0, 0}, 5.0f, 2000, 1000, 1.0f);
    EXPECT_FLOAT_EQ(r.width, 20.0f);
}

} // namespace

/*
 * Checks where Utils takes the pointer position from: the first touch if there is one, otherwise
 * the mouse, with an optional conversion to world space through a camera.
 */
#include <gtest/gtest.h>

#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/GameObject.h"
#include "tests/support/EngineTest.h"

namespace
{

class PointerTest : public testing_support::EngineTest
{
protected:
    engine::ScriptedInput& In() { return engine::InputSystem::Get().Scripted(); }
};

TEST_F(PointerTest, PanelsFollowTheFirstTouchElseTheMouseWithoutAnError)
{
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    In().MovePointer({100, 50});
    E().Step();
    EXPECT_EQ(Utils::GetPointerPosition(), engine::Vector3(100, 50, 0));
    EXPECT_EQ(Utils::GetPointerPositionDueToCamera(camera), camera->ScreenToWorldPoint({100, 50, 0}));

    // The touch ids are 3 and 4, so the first touch is the one that began first, not the one with
    // id 0. The mouse is still at (100, 50) and no longer counts.
    In().TouchBegin(3, {300, 200});
    In().TouchBegin(4, {10, 10});
    E().Step();
    EXPECT_EQ(Utils::GetPointerPosition(), engine::Vector3(300, 200, 0));
    EXPECT_EQ(Utils::GetPointerPositionDueToCamera(camera), camera->ScreenToWorldPoint({300, 200, 0}));
    // Without a camera the screen position comes back unconverted, and the check below shows that
    // no error is logged for it.
    EXPECT_EQ(Utils::GetPointerPositionDueToCamera(nullptr), engine::Vector3(300, 200, 0));
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u);
}

} // namespace

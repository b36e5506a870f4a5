/*
 * Checks that two ways out of the main menu, a direct call of Quit() and a tap of Escape, both
 * leave a quit request on the application.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "frontend/menus/MainMenuController.h"
#include "frontend/menus/MenuServices.h"
#include "tests/support/EngineTest.h"

namespace
{

// Quitting ends the run through the engine: the menu's button and the back key in the main menu.
class QuitTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MenuServices::Reset();
        E().Scenes().CreateScene("Menu");
        menu = engine::GameObject::Create("Menu")->AddComponent<MainMenuController>();
        // The controller joins a scene that already exists and gets one frame here, before a test
        // calls it or taps a key.
        E().Step();
    }
    MainMenuController* menu = nullptr;
};

TEST_F(QuitTest, TheQuitButtonAsksTheEngineToEndTheRun)
{
    // Read first, so that the true below has to come from Quit().
    EXPECT_FALSE(engine::Application::Get().QuitRequested());
    menu->Quit();
    EXPECT_TRUE(engine::Application::Get().QuitRequested());
    EXPECT_TRUE(Logs().Contains("Application: quit requested"));
}

TEST_F(QuitTest, TheBackKeyInTheMainMenuQuitsToo)
{
    engine::InputSystem::Get().Scripted().TapKey(engine::KeyCode::Escape);
    E().Step(2);
    EXPECT_TRUE(engine::Application::Get().QuitRequested());
}

} // namespace

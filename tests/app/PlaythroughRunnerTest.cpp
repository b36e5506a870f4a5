#include <gtest/gtest.h>

#include <sstream>

#include "app/playthrough/PlaythroughRunner.h"
#include "core/interaction/EmptyObject.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "tests/core/support/GameplayFixture.h"

namespace
{

// The core fixture's line of three vertices, a camera, and a clickable box over vertex 2.
class PlaythroughRunnerTest : public GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        auto* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
        auto* box = AddInteractable<EmptyObject>("Box", 1, 1.0f);
        box->GetGameObject()->SetLayer(engine::LayerMask::NameToLayer("Clickable"));
        box->GetTransform()->SetPosition({4, 2});
        box->GetGameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        E().Step();
    }
    playthrough::RunResult Play(const std::string& text)
    {
        playthrough::Runner runner(E(), out);
        return runner.Run(playthrough::ParseScript(text, "test.play"));
    }
    std::ostringstream out;
};

TEST_F(PlaythroughRunnerTest, AScriptTapsWaitsAndChecksTheGamesOwnState)
{
    auto r = Play(R"(
        tap "Box"
        expect player state PlayerMove
        expect log " set transition PlayerMove"
        wait until player state PlayerIdle within 10s
        expect "Box" EmptyObject.Active == true
        expect "Map" VerticeMovementMap.CurrentPlayerVertice == 2
        expect "Box" active
        expect inventory count 0
    )");
    EXPECT_TRUE(r.ok) << out.str();
    EXPECT_EQ(r.stepsRun, 8);
    EXPECT_NE(out.str().find("passed: 8 steps"), std::string::npos) << out.str();
}

TEST_F(PlaythroughRunnerTest, AWrongExpectationStopsTheRunAndSaysWhatWasFound)
{
    struct Case
    {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"expect \"Box\" EmptyObject.Active == false", "expected \"Box\" EmptyObject.Active == false, but it is true"},
        {"expect \"Nothing\" active", "there is no object \"Nothing\""},
        {"tap \"Nothing\"", "there is no object \"Nothing\" in the open scenes"},
        {"expect player state PlayerCutscene", "but the player is in PlayerIdle"},
        {"wait until player form CubeHead within 0.5s", "waited 0.5 s for player form CubeHead, but the player's form is Girl"},
        {"expect sound \"power\"", "no sound was asked for"},
        {"expect \"Box\" EmptyObject.Speed == 1", "EmptyObject has no field Speed"},
    };
    for (const Case& c : cases)
    {
        out.str("");
        auto r = Play(std::string("wait 1 frame\n") + c.script);
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_EQ(r.failedLine, 2) << c.script;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << c.script << "\n gave: " << r.message;
        EXPECT_NE(out.str().find("FAIL  test.play:2"), std::string::npos) << out.str();
    }
}

TEST_F(PlaythroughRunnerTest, AScriptWithUnreadableLinesRunsNothing)
{
    auto r = Play("tap \"Box\"\nfly away\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.stepsRun, 0);
    EXPECT_NE(r.message.find("test.play:2: unknown step 'fly'"), std::string::npos) << r.message;
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
}

} // namespace

/*
 * Runs the intro's autosave routine frame by frame. The routine reaches the picture code through
 * two replaceable functions, SetSave and PrepareTexture, so one test swaps in recorders to check
 * order and timing, and the other keeps the real ones to check that the save is written.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/widgets/Text.h"
#include "frontend/cutscenes/IntroAutosave.h"
#include "persistence/save/CameraScreenshotManager.h"
#include "persistence/save/SaveLoadMenu.h"
#include "tests/frontend/cutscenes/SceneFlowFixture.h"

namespace
{

class IntroAutosaveTest : public SceneFlowFixture
{
protected:
    void TearDown() override
    {
        // The hooks are static and outlast the test. The recorders capture a test's local
        // variables by reference, so the functions stored when the fixture was constructed must be
        // put back.
        IntroAutosave::SetSave() = _setSave;
        IntroAutosave::PrepareTexture() = _prepareTexture;
        SceneFlowFixture::TearDown();
    }

private:
    std::function<void()> _setSave = IntroAutosave::SetSave();
    std::function<void()> _prepareTexture = IntroAutosave::PrepareTexture();
};

TEST_F(IntroAutosaveTest, AFrameACheckpointASecondTheNoticeAndPictureThreeFramesThenTheAutosave)
{
    SaveLoadMenu* saves = engine::GameObject::Create("Saves")->AddComponent<SaveLoadMenu>();
    FadeInOut* fader = AddFader();
    auto* notice = engine::GameObject::Create("Saving")->AddComponent<engine::Text>();
    notice->GetGameObject()->SetActive(false);
    fader->SavingText = notice;
    E().Step();

    std::vector<std::string> order;
    long pictureFrame = 0;
    IntroAutosave::SetSave() = [&] {
        order.push_back("set save");
        pictureFrame = static_cast<long>(E().Clock().frameCount);
        EXPECT_TRUE(notice->GetGameObject()->ActiveSelf());
    };
    IntroAutosave::PrepareTexture() = [&] {
        order.push_back("prepare");
        EXPECT_EQ(static_cast<long>(E().Clock().frameCount), pictureFrame + 3);
        EXPECT_EQ(saves->AutoSaves(), 0);
    };
    double started = E().Clock().time;
    fader->StartRoutine(IntroAutosave::Run());
    EXPECT_TRUE(order.empty());
    E().AdvanceTime(0.9);
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(E().StepUntil([&] { return saves->AutoSaves() == 1; }, 30));
    EXPECT_EQ(order, (std::vector<std::string>{"set save", "prepare"}));
    // One second plus four frames, one before the checkpoint and three after the picture, make
    // about 1.067 s.
    EXPECT_NEAR(E().Clock().time - started, 1.0 + 4.0 / 60.0, 0.04);
    EXPECT_TRUE(Logged("SaveLoadMenu: autosave 1"));
}

// The picture steps ask the scene's screenshot manager; a scene without one still gets its autosave.
TEST_F(IntroAutosaveTest, TheAutosaveIsWrittenWithAndWithoutAScreenshotManager)
{
    ASSERT_TRUE(IntroAutosave::SetSave());
    ASSERT_TRUE(IntroAutosave::PrepareTexture());
    SaveLoadMenu* saves = engine::GameObject::Create("Saves")->AddComponent<SaveLoadMenu>();
    AddFader();
    auto* pictures = engine::GameObject::Create("Screenshots")->AddComponent<CameraScreenshotManager>();
    E().Step();
    ASSERT_EQ(CameraScreenshotManager::Instance(), pictures);
    for (int expected : {1, 2})
    {
        saves->StartRoutine(IntroAutosave::Run());
        // A run takes a little over a second, so 120 frames, or two seconds, leave room for it.
        EXPECT_TRUE(E().StepUntil([&] { return saves->AutoSaves() == expected; }, 120)) << "autosave " << expected;
        // The manager is destroyed after the first autosave, so the second pass runs without one.
        // The count goes on from 1 to 2 because both passes share the same SaveLoadMenu.
        if (expected == 1)
            engine::Engine::DestroyImmediate(pictures->GetGameObject());
        EXPECT_EQ(CameraScreenshotManager::Instance(), nullptr);
    }
}

} // namespace

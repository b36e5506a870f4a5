/*
 * Runs save and load steps of playthrough scripts against a built pause menu and checks which slot
 * is reached or which message a failed run gives. SetUp builds the menu and points the
 * MenuServices hooks at the fixture, so a step that gets through the menu ends up in written or
 * loaded. Run executes a script and also ends the restore that the load hook begins. The hooks
 * capture the fixture, so they are reset before the base tear-down.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "frontend/menus/MenuServices.h"
#include "frontend/menus/SaveSlot.h"
#include "persistence/save/SaveFileNames.h"
#include "persistence/save/SaveFiles.h"
#include "persistence/save/SaveLoadMenu.h"
#include "persistence/save/SavesData.h"
#include "tests/app/PlaythroughFixture.h"
#include "tests/frontend/menus/PauseMenuScene.h"

namespace playthrough_test
{
namespace
{

// The pause menu with three pages of save and load slots (slots 1-2, 3-4, 5-6), writes that put a
// file on disk, and loads that the save manager restores over a few frames.
class PlaythroughSlotsTest : public PlaythroughFixture
{
protected:
    void SetUp() override
    {
        PlaythroughFixture::SetUp();
        pause = PauseMenuScene::Build(canvas);
        for (size_t page = 0; page < 3; ++page)
            for (int k = 1; k <= 2; ++k)
            {
                // Pages count from 0 and slots from 1: page 1 with k = 2 gives 1 * 2 + 2 = slot 4,
                // so a save into slot 4 leaves page 1 as the current one.
                int number = static_cast<int>(page) * 2 + k;
                for (auto type : {SaveSlotType::SaveGame, SaveSlotType::LoadGame})
                {
                    auto& pages = type == SaveSlotType::SaveGame ? pause.menu->SavePages : pause.menu->LoadPages;
                    auto* o = PauseMenuScene::Child("Slot" + std::to_string(number), pages[page].Get());
                    auto* slot = o->AddComponent<SaveSlot>();
                    slot->Type = type;
                    slot->SlotI = number;
                }
            }
        saves = engine::GameObject::Create("SaveLoadMenu")->AddComponent<SaveLoadMenu>();
        MenuServices::SlotIndex() = [this] { return index; };
        MenuServices::SaveToSlot() = [this](int slot)
        {
            // The slot is noted before the write, so written shows the request even if the write
            // fails. One byte is enough, as the test only asks whether the file exists.
            written.push_back(slot);
            const uint8_t bytes[] = {1};
            return SaveFiles::WriteBytes(SaveFileNames::Snapshot(slot), bytes);
        };
        MenuServices::LoadGame() = [this](int slot)
        {
            loaded.push_back(slot);
            // The hook only raises the flag. AfterFrame in Run lowers it, so a load started
            // outside Run would stay in progress.
            saves->Loading = true;
        };
        E().Step();
    }
    void TearDown() override
    {
        MenuServices::Reset();
        PlaythroughFixture::TearDown();
    }
    playthrough::RunResult Run(const std::string& text)
    {
        // Cleared so that a failure prints only the latest run's output.
        out.str("");
        playthrough::Runner runner(E(), out);
        // A restore that has started ends three frames later.
        runner.AfterFrame = [this, frames = 0](double) mutable
        {
            // Three frames in a row with Loading set count 1, 2, 3 and then lower the flag. A
            // frame that finds it down puts the count back to 0, ready for the next load.
            frames = saves->Loading ? frames + 1 : 0;
            if (frames == 3)
                saves->Loading = false;
        };
        return runner.Run(playthrough::ParseScript(text, "slots.play"));
    }

    PauseMenuScene pause;
    SaveLoadMenu* saves = nullptr;
    std::shared_ptr<SavesData> index = SavesData::NewEmpty();
    std::vector<int> written;
    std::vector<int> loaded;
};

TEST_F(PlaythroughSlotsTest, ASaveGoesThroughThePauseMenuToItsSlotAndTheMenuClosesAgain)
{
    auto r = Run("save slot 4\nsave slot 4");
    ASSERT_TRUE(r.ok) << out.str();
    // The second save into the same slot answered the overwrite question with yes.
    EXPECT_EQ(written, (std::vector<int>{4, 4}));
    EXPECT_TRUE(SaveFiles::Exists(SaveFileNames::Snapshot(4)));
    EXPECT_EQ(pause.menu->CurrentSavePage(), 1);
    EXPECT_FALSE(pause.menu->IsOn);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    // A menu the player opened (which holds the input globally blocked) saves and stays open.
    pause.menu->OpenPauseScreen();
    // The menu gets twenty frames to open; without the assert below, a menu that never opened
    // would only show up as a failure of the last check.
    E().Step(20);
    ASSERT_TRUE(pause.menu->IsOn);
    r = Run("save slot 6");
    EXPECT_TRUE(r.ok) << out.str();
    // The list already holds 4, 4 from the first script, so only its last entry belongs to this
    // one.
    EXPECT_EQ(written.back(), 6);
    EXPECT_TRUE(pause.menu->IsOn);
}

TEST_F(PlaythroughSlotsTest, ALoadAnswersTheQuestionAndWaitsForTheRestore)
{
    // Puts a file into slot 5 for the load; the file outlives this Run and its runner.
    ASSERT_TRUE(Run("save slot 5").ok) << out.str();
    auto r = Run("load slot 5\nexpect player state PlayerIdle");
    ASSERT_TRUE(r.ok) << out.str();
    // One entry means that answering the question led to one load and not to a repeated one.
    EXPECT_EQ(loaded, (std::vector<int>{5}));
    EXPECT_FALSE(saves->Loading);
}

TEST_F(PlaythroughSlotsTest, SavesThePauseMenuWouldRefuseAndMissingSlotsFailWithTheReason)
{
    struct Case
    {
        const char* script;
        const char* message;
        // Rows that leave out the flags run with nothing blocking a save, so their failure comes
        // from the slot itself.
        bool blockSaves = false;
        bool blocked = false;
    };
    const Case cases[] = {
        {"save slot 2", "the pause menu refuses a save now: BlockSaves is set", true, false},
        {"save slot 2", "refuses a save now: input is blocked (Blocked)", false, true},
        {"save slot 0", "slot 0 is the autosave"},
        {"save slot 9", "the pause menu's save screen has no slot 9"},
        {"load slot 3", "slot 3 holds no save"},
    };
    for (const Case& c : cases)
    {
        input->BlockSaves = c.blockSaves;
        input->Blocked = c.blocked;
        auto r = Run(c.script);
        EXPECT_FALSE(r.ok) << c.script;
        // Only a part of the message is compared, which lets the second row leave out its
        // beginning.
        EXPECT_NE(r.message.find(c.message), std::string::npos) << c.script << "\n gave: " << r.message;
        EXPECT_FALSE(pause.menu->IsOn) << c.script;
        input->BlockSaves = input->Blocked = false;
    }
    EXPECT_TRUE(written.empty());
}

// The word "refused" turns the result of the step round: a refusal passes, and a menu that would
// save makes the run fail. In both cases nothing is written and the menu ends up closed.
TEST_F(PlaythroughSlotsTest, ARefusedSaveStepPassesOnlyWhenThePauseMenuRefuses)
{
    input->BlockSaves = true;
    auto r = Run("save slot 2 refused");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_FALSE(pause.menu->IsOn);
    input->BlockSaves = false;
    r = Run("save slot 2 refused");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("the pause menu would save into slot 2 now"), std::string::npos) << r.message;
    EXPECT_FALSE(pause.menu->IsOn);
    EXPECT_TRUE(written.empty());
}

} // namespace
} // namespace playthrough_test

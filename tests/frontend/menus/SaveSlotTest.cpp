/*
 * Drives save and load slots against a small in-memory world and checks what they show, write and
 * load. SlotWorld puts its own callbacks into MenuServices, so a click on a slot ends in its lists
 * of written and loaded numbers, while the slot index and the snapshot files feed the slots' time
 * and picture. One fixture places slots on a bare canvas, the other inside a pause menu with a
 * confirmation page. Saves have to be in place before a slot is activated or its screen opened,
 * and pictures need one more frame to arrive.
 */
#include "frontend/menus/SaveSlot.h"

#include "core/character/PlayerServices.h"
#include "engine/asset/AssetCatalog.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/services/ContentBundle.h"
#include "frontend/menus/MenuServices.h"
#include "persistence/save/SaveFileNames.h"
#include "persistence/save/SaveFiles.h"
#include "persistence/save/SaveServices.h"
#include "persistence/save/SaveStamp.h"
#include "persistence/save/SavesData.h"
#include "tests/core/support/GameplayFixture.h"
#include "tests/frontend/menus/MenuFixture.h"
#include "tests/frontend/menus/PauseMenuScene.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace
{

// What the slots reach below the front end, kept by the test: the slot index, slot files written
// on request, the slot loads asked for and a "screens" bundle with the pictures of screens 3 and 7
// and the picture "e".
struct SlotWorld
{
    // Shared with the code under test through SlotIndex(), so entries set by a test and entries
    // changed by a save are the same objects.
    std::shared_ptr<SavesData> index = SavesData::NewEmpty();
    std::vector<int> written;
    std::vector<int> loaded;
    // Tested before anything is recorded: a failing write leaves `written` empty and creates no
    // file.
    bool writesFail = false;
    std::map<std::string, std::shared_ptr<engine::Sprite>> pictures;

    // Three of these callbacks capture `this`, so MenuServices has to be reset before the world is
    // destroyed; both fixtures do that in TearDown.
    void Install()
    {
        // Maps the short key to the asset name: key "3" leads to "screen_3", which the catalog
        // then resolves to the sprite added below.
        auto bundle = std::make_shared<engine::ContentBundle>(
            "screens", std::vector<std::string>{},
            std::map<std::string, std::string>{{"3", "screen_3"}, {"7", "screen_7"}, {"e", "screen_e"}});
        for (const char* name : {"screen_3", "screen_7", "screen_e"})
        {
            pictures[name] = engine::Sprite::Create(nullptr, {0, 0, 16, 9}, {0.5f, 0.5f}, 100.0f, name);
            engine::AssetCatalog::Get().Add(pictures[name]);
        }
        MenuServices::SlotIndex() = [this] { return index; };
        MenuServices::LoadGame() = [this](int slot) { loaded.push_back(slot); };
        MenuServices::SaveToSlot() = [this](int slot)
        {
            if (writesFail)
                return false;
            written.push_back(slot);
            const uint8_t bytes[] = {1};
            return SaveFiles::WriteBytes(SaveFileNames::Snapshot(slot), bytes);
        };
        // The lambda holds its own reference to the bundle, which therefore outlives Install().
        MenuServices::ThumbnailBundle() = [bundle] { return bundle; };
    }
    // A slot that holds a save of `stamp` made on screen `screen`.
    void Saved(int slot, int64_t stamp, int screen)
    {
        // Both halves are needed: the index entry gives the time and screen, but a slot without a
        // snapshot file shows nothing.
        index->Slot(slot)->ID = stamp;
        index->Slot(slot)->ScreenID = screen;
        const uint8_t bytes[] = {1};
        SaveFiles::WriteBytes(SaveFileNames::Snapshot(slot), bytes);
    }
    static SaveSlot* Slot(GameObject* parent, SaveSlotType type, int number, bool active = true)
    {
        // Created switched off and switched on last, so the slot has its type, number and display
        // objects before it first becomes active.
        GameObject* o = PauseMenuScene::Child("Slot" + std::to_string(number), parent, false);
        auto* slot = o->AddComponent<SaveSlot>();
        slot->Type = type;
        slot->SlotI = number;
        slot->SaveGameScreen = PauseMenuScene::ImageOn(PauseMenuScene::Child("Picture", o), 1.0f);
        slot->TimeDisplay = PauseMenuScene::TextOn(PauseMenuScene::Child("Time", o), "");
        slot->OnHoverToActivate = PauseMenuScene::Child("Glow", o, false);
        o->SetActive(active);
        return slot;
    }
    static std::string Picture(const SaveSlot* s)
    {
        const auto& sprite = s->SaveGameScreen->sprite();
        // A picture that has not arrived yet reads as an empty name instead of dereferencing a
        // null sprite.
        return sprite ? sprite->Name() : "";
    }
    // Looks at the picture object's own flag, so the answer does not depend on whether the slot or
    // its page is active.
    static bool Shown(const SaveSlot* s) { return s->SaveGameScreen->GetGameObject()->ActiveSelf(); }
};

engine::PointerEventData& Pointer()
{
    // The handlers take a non-const reference, which a temporary cannot bind to; one static event
    // serves all the calls, since the tests set nothing in it.
    static engine::PointerEventData e;
    return e;
}

class SaveSlotTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        world.Install();
    }
    void TearDown() override
    {
        // Drops the callbacks while `world`, which they point into, still exists.
        MenuServices::Reset();
        MenuFixture::TearDown();
    }
    SlotWorld world;
};

TEST_F(SaveSlotTest, TheTimeReadsOnATwelveHourClock)
{
    // Dates are year, month, day, hour, minute, second. Hour 0 reads as 12 AM, hour 12 stays 12
    // but turns PM, and 23 becomes 23 - 12 = 11 PM; the date follows as month, day and two-digit
    // year.
    const std::pair<SaveStamp::Date, const char*> cases[] = {
        {{2024, 6, 2, 12, 5, 0}, "12:05 PM 06/02/24"},
        {{2024, 6, 2, 0, 5, 0}, "12:05 AM 06/02/24"},
        {{2009, 12, 31, 9, 30, 0}, "09:30 AM 12/31/09"},
        {{2031, 1, 9, 23, 59, 0}, "11:59 PM 01/09/31"},
    };
    for (const auto& [date, text] : cases)
        EXPECT_EQ(SaveSlot::TimeText(SaveStamp::TicksOf(date)), text);
}

TEST_F(SaveSlotTest, AShownSlotReadsItsSaveOrShowsNothingWithoutAFile)
{
    // Slots 2 and 0 share this stamp, so their different time texts come from the slot number
    // alone: the autosave shows a fixed label.
    int64_t stamp = SaveStamp::Now();
    world.Saved(2, stamp, 3);
    world.Saved(0, stamp, 0);
    // Created after the saves, because a slot reads its save when it becomes active; no frame
    // passes before the checks below.
    SaveSlot* two = SlotWorld::Slot(canvas, SaveSlotType::LoadGame, 2);
    SaveSlot* zero = SlotWorld::Slot(canvas, SaveSlotType::LoadGame, 0);
    SaveSlot* five = SlotWorld::Slot(canvas, SaveSlotType::LoadGame, 5);
    EXPECT_EQ(two->SaveID, stamp);
    EXPECT_EQ(two->ScreenID, 3);
    // The index keeps the stamp as saved; the conversion to local time happens only for display.
    EXPECT_EQ(two->TimeDisplay->text(), SaveSlot::TimeText(SaveStamp::ToLocalTicks(stamp)));
    EXPECT_TRUE(two->SaveGameScreen->preserveAspect());
    EXPECT_EQ(zero->TimeDisplay->text(), "Auto Save");
    EXPECT_TRUE(SlotWorld::Shown(two));
    EXPECT_FALSE(SlotWorld::Shown(five));
    EXPECT_TRUE(Logs().Contains("NOT found save file 5"));
    E().Step(); // the pictures arrive from the bundle
    EXPECT_EQ(SlotWorld::Picture(two), "screen_3");
    // Slot 0 was saved with screen 0, and its picture comes from key "e" rather than from a screen
    // number.
    EXPECT_EQ(SlotWorld::Picture(zero), "screen_e");

    // The service is still there but returns null, and UpdateScreen() has to cope with that
    // although screen 7 has a picture.
    MenuServices::ThumbnailBundle() = [] { return std::shared_ptr<engine::ContentBundle>(); };
    two->ScreenID = 7;
    two->UpdateScreen(); // without the bundle the old picture stays
    E().Step();
    EXPECT_EQ(SlotWorld::Picture(two), "screen_3");
}

TEST_F(SaveSlotTest, InTheMainMenuALoadSlotLoadsAtOnce)
{
    // Nothing was saved to slot 0 here; the click still passes its number straight to LoadGame,
    // with no question in between.
    SaveSlot* zero = SlotWorld::Slot(canvas, SaveSlotType::LoadGame, 0);
    zero->OnPointerClick(Pointer());
    EXPECT_EQ(world.loaded, (std::vector<int>{0}));
}

TEST_F(SaveSlotTest, HoverLightsEverySlotButTheAutosaveOfTheSaveScreen)
{
    // Three combinations of type and number show that neither slot 0 nor the save type alone
    // blocks the glow, only the two together.
    SaveSlot* saveZero = SlotWorld::Slot(canvas, SaveSlotType::SaveGame, 0);
    SaveSlot* saveOne = SlotWorld::Slot(canvas, SaveSlotType::SaveGame, 1);
    SaveSlot* loadZero = SlotWorld::Slot(canvas, SaveSlotType::LoadGame, 0);
    for (SaveSlot* s : {saveZero, saveOne, loadZero})
        s->OnPointerEnter(Pointer());
    EXPECT_FALSE(saveZero->OnHoverToActivate->ActiveSelf());
    EXPECT_TRUE(saveOne->OnHoverToActivate->ActiveSelf());
    EXPECT_TRUE(loadZero->OnHoverToActivate->ActiveSelf());
    loadZero->OnPointerExit(Pointer());
    EXPECT_FALSE(loadZero->OnHoverToActivate->ActiveSelf());
    // No exit event is sent here: switching the slot off has to clear the glow by itself, or it
    // would still be lit when the slot is shown again.
    saveOne->GetGameObject()->SetActive(false);
    EXPECT_FALSE(saveOne->OnHoverToActivate->ActiveSelf());
}

// The pause menu of a location with a save and a load screen, slots 0 and 1 on each, the save
// screen's slot 1 twinned with the load screen's; the player stands on screen 7.
class SaveSlotInLocationTest : public GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        world.Install();
        // The screen a save made here must record; the tests expect it as ScreenID 7 and picture
        // "screen_7".
        map->ScreenID = 7;
        canvas = GameObject::Create("Canvas");
        pause = PauseMenuScene::Build(canvas);
        GameObject* savePage = pause.menu->SavePages[0].Get();
        GameObject* loadPage = pause.menu->LoadPages[0].Get();
        saveZero = SlotWorld::Slot(savePage, SaveSlotType::SaveGame, 0);
        saveOne = SlotWorld::Slot(savePage, SaveSlotType::SaveGame, 1);
        loadZero = SlotWorld::Slot(loadPage, SaveSlotType::LoadGame, 0);
        loadOne = SlotWorld::Slot(loadPage, SaveSlotType::LoadGame, 1);
        // The link goes from the save slot to the load slot, so a save made on one page can update
        // the other page's slot directly.
        saveOne->ConnectedSlot = loadOne;
        // ZeroSlot and LoadSlots are what the menu can refresh when a slot is written; the order
        // in LoadSlots matches the slot numbers.
        pause.menu->ZeroSlot = saveZero;
        pause.menu->LoadSlots = engine::List<engine::Handle<SaveSlot>>::New({loadZero, loadOne});
        E().Step();
        // Cleared after the first frame, so the counter covers only what the test itself triggers.
        checkpoints = 0;
    }
    void TearDown() override
    {
        MenuServices::Reset();
        GameplayFixture::TearDown();
    }
    void Open()
    {
        // The save screen is reached through the pause screen, and each change gets half a second
        // to finish before the next action.
        pause.menu->OpenPauseScreen();
        E().AdvanceTime(0.5);
        pause.menu->OpenSaveGameScreen();
        E().AdvanceTime(0.5);
    }
    // The yes/no page is up with that question.
    void Asked(const char* question)
    {
        E().AdvanceTime(0.5);
        // A failed ASSERT leaves this helper only; the test that called it goes on.
        ASSERT_TRUE(pause.confirm->GetGameObject()->ActiveSelf());
        EXPECT_EQ(pause.question->text(), question);
    }

    SlotWorld world;
    GameObject* canvas = nullptr;
    PauseMenuScene pause;
    SaveSlot* saveZero = nullptr;
    SaveSlot* saveOne = nullptr;
    SaveSlot* loadZero = nullptr;
    SaveSlot* loadOne = nullptr;
};

TEST_F(SaveSlotInLocationTest, AnEmptySlotSavesAtOnceWithTheLastCheckpointAndItsTwinFollows)
{
    Open();
    saveZero->OnPointerClick(Pointer()); // the autosave slot takes no saves
    EXPECT_TRUE(world.written.empty());
    saveOne->OnPointerClick(Pointer());
    EXPECT_EQ(world.written, (std::vector<int>{1}));
    EXPECT_EQ(checkpoints, 0); // the menu's block refuses a fresh checkpoint
    const GameSave* entry = world.index->Slot(1);
    // An ID of 0 marks an unused slot, so a nonzero one shows that the index entry was filled.
    EXPECT_NE(entry->ID, 0);
    EXPECT_EQ(entry->ScreenID, 7);
    EXPECT_EQ(saveOne->SaveID, entry->ID);
    EXPECT_EQ(saveOne->ScreenID, 7);
    std::string time = SaveSlot::TimeText(SaveStamp::ToLocalTicks(entry->ID));
    EXPECT_EQ(saveOne->TimeDisplay->text(), time);
    EXPECT_EQ(loadOne->TimeDisplay->text(), time); // at once, before its next refresh
    EXPECT_EQ(loadOne->SaveID, entry->ID);
    EXPECT_TRUE(SlotWorld::Shown(loadOne));
    // Time and ID are set during the click, but the picture still needs this frame.
    E().Step();
    EXPECT_EQ(SlotWorld::Picture(saveOne), "screen_7");
    EXPECT_FALSE(pause.confirm->GetGameObject()->ActiveSelf());
}

TEST_F(SaveSlotInLocationTest, AUsedSlotAsksBeforeOverwritingAndSavesOnlyOnYes)
{
    // Gives slot 1 a nonzero ID before the screen opens, which makes it a used slot; an empty one
    // would save without asking.
    world.Saved(1, SaveStamp::Now() - 1000, 3);
    Open();
    saveOne->OnPointerClick(Pointer());
    Asked("Are you sure that you want to overwrite the game?");
    engine::InputSystem::Get().Scripted().TapKey(engine::KeyCode::Escape); // answers no
    E().Step(2);
    EXPECT_TRUE(world.written.empty());
    // The pending action must be gone after a no. If it stayed, the yes further down could run it
    // as well and slot 1 would be written twice.
    EXPECT_TRUE(pause.menu->OnConfirmed.Empty());
    // Lets the confirmation page give way to the save screen, which must be back before the second
    // click.
    E().AdvanceTime(0.5);
    EXPECT_TRUE(pause.save->ActiveSelf());

    saveOne->OnPointerClick(Pointer());
    Asked("Are you sure that you want to overwrite the game?");
    pause.confirm->OnConfirm(true);
    EXPECT_EQ(world.written, (std::vector<int>{1}));
    EXPECT_TRUE(pause.menu->OnConfirmed.Empty());
}

TEST_F(SaveSlotInLocationTest, ALoadSlotAsksBeforeLosingUnsavedProgress)
{
    world.Saved(0, SaveStamp::Now(), 3);
    Open();
    // The load page is opened from the save page, so that loadZero is clicked on its own screen.
    pause.menu->OpenLoadGameScreen();
    E().AdvanceTime(0.5);
    loadZero->OnPointerClick(Pointer());
    Asked("Are you sure that you want to load game? Unsaved progress will be lost!");
    // The same click that loads at once in the main menu has to wait for the yes here.
    EXPECT_TRUE(world.loaded.empty());
    pause.confirm->OnConfirm(true);
    EXPECT_EQ(world.loaded, (std::vector<int>{0}));
}

TEST_F(SaveSlotInLocationTest, AFailedWriteLeavesTheIndexAndTheSlotAsTheyWere)
{
    world.writesFail = true;
    Open();
    saveOne->OnPointerClick(Pointer());
    // Nothing may be kept from a failed write: index entry, clicked slot and twin all still hold
    // ID 0, and the picture stays hidden.
    EXPECT_EQ(world.index->Slot(1)->ID, 0);
    EXPECT_EQ(world.index->Slot(1)->ScreenID, 0);
    EXPECT_EQ(saveOne->SaveID, 0);
    EXPECT_FALSE(SlotWorld::Shown(saveOne));
    EXPECT_EQ(loadOne->SaveID, 0);
    EXPECT_EQ(loadOne->TimeDisplay->text(), "");
}

TEST_F(SaveSlotInLocationTest, ASlotWriteRefreshesThePicturesOfTheMenusSlots)
{
    // Set by hand without a save, so the picture has to come from the slot's own ScreenID when the
    // menu refreshes it.
    loadOne->ScreenID = 3;
    // Stops the test before the calls below if the menu has installed no callback.
    ASSERT_TRUE(SaveServices::SlotWritten());
    SaveServices::SlotWritten()(1);
    // One report for slot 0 must reach both its views: the save page's through ZeroSlot and the
    // load page's through LoadSlots.
    SaveServices::SlotWritten()(0);
    E().Step();
    EXPECT_EQ(SlotWorld::Picture(loadOne), "screen_3");
    EXPECT_EQ(SlotWorld::Picture(saveZero), "screen_e");
    EXPECT_EQ(SlotWorld::Picture(loadZero), "screen_e");
    SaveServices::SlotWritten()(17); // a slot the menu does not show
}

} // namespace

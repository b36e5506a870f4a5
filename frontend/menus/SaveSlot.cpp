/*
 * Connects one slot widget to the save file, the in-memory slot index and the thumbnail bundle.
 * Showing the widget reads the slot and starts an asynchronous picture load; a click either acts
 * at once or goes through the pause menu's question, whose answer leads back to Load or Save. Save
 * stamps the index entry first, then writes, and restores the entry if the write fails. File,
 * index and thumbnail access go through separate calls, so each can be absent without the others.
 */
#include "frontend/menus/SaveSlot.h"

#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "engine/log/Log.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Sprite.h"
#include "engine/services/ContentBundle.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "frontend/menus/GamePauseUIManager.h"
#include "frontend/menus/MenuServices.h"
#include "persistence/save/SaveFileNames.h"
#include "persistence/save/SaveFiles.h"
#include "persistence/save/SaveStamp.h"
#include "persistence/save/SavesData.h"

#include <cstdio>

ENGINE_DEFINE_CLASS(SaveSlot, "SaveSlot")
{
    builder.Field("Type", &SaveSlot::Type);
    builder.Field("OnHoverToActivate", &SaveSlot::OnHoverToActivate);
    builder.Field("SaveGameScreen", &SaveSlot::SaveGameScreen);
    builder.Field("TimeDisplay", &SaveSlot::TimeDisplay);
    builder.Field("SaveTime", &SaveSlot::SaveTime);
    builder.Field("SlotI", &SaveSlot::SlotI);
    builder.Field("SaveID", &SaveSlot::SaveID);
    builder.Field("ScreenID", &SaveSlot::ScreenID);
    builder.Private("_inited", &SaveSlot::_inited);
    builder.Field("ConnectedSlot", &SaveSlot::ConnectedSlot);
    builder.Method("Initialize", &SaveSlot::Initialize);
    builder.Method("UpdateScreen", &SaveSlot::UpdateScreen);
    builder.Method("Load", &SaveSlot::Load);
    builder.Method("Save", &SaveSlot::Save);
}

namespace
{
const char* const kAutoSaveText = "Auto Save";
const char* const kNoScreenPicture = "e";
constexpr int kLoadQuestion = 1;
constexpr int kOverwriteQuestion = 2;

// Null when the service is unset, there is no index, or the index lacks the slot. The returned
// pointer does not keep the index alive, so use it at once and do not store it.
GameSave* Entry(int slot)
{
    std::shared_ptr<SavesData> index = MenuServices::SlotIndex() ? MenuServices::SlotIndex()() : nullptr;
    return index ? index->Slot(slot) : nullptr;
}
} // namespace

std::string SaveSlot::TimeText(int64_t localTicks)
{
    SaveStamp::Date d = SaveStamp::ToDate(localTicks);
    // Hours 0 and 12 both leave remainder 0 and must read as 12. For 15:04 on 7 March 2021 the
    // result is "03:04 PM 03/07/21".
    int hour12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d %s %02d/%02d/%02d", hour12, d.minute,
                  d.hour < 12 ? "AM" : "PM", d.month, d.day, d.year % 100);
    return text;
}

void SaveSlot::ShowPicture(bool shown) const
{
    if (engine::Image* picture = SaveGameScreen.Get())
        picture->GetGameObject()->SetActive(shown);
    if (engine::Text* time = TimeDisplay.Get())
        time->GetGameObject()->SetActive(shown);
}

// Expects the stamp as stored in the index and converts it to local time here, so passing local
// ticks would shift the time twice.
void SaveSlot::ShowSaved(int64_t stamp)
{
    if (engine::Image* picture = SaveGameScreen.Get())
        picture->SetPreserveAspect(true);
    if (engine::Text* time = TimeDisplay.Get())
        time->SetText(SlotI == SaveFileNames::kAutoSaveSlot ? kAutoSaveText
                                                            : TimeText(SaveStamp::ToLocalTicks(stamp)));
    ShowPicture(true);
}

void SaveSlot::OnEnable()
{
    Initialize();
}

void SaveSlot::Initialize()
{
    _inited = true;
    // The snapshot file decides whether the slot counts as filled; an index entry alone shows
    // nothing.
    if (!SaveFiles::Exists(SaveFileNames::Snapshot(SlotI)))
    {
        engine::Log::Info(engine::Str("NOT found save file ", SlotI));
        ShowPicture(false);
        return;
    }
    // If the file exists but the index has no entry, the widget goes on with the numbers it
    // already holds.
    if (const GameSave* entry = Entry(SlotI))
    {
        SaveID = entry->ID;
        ScreenID = entry->ScreenID;
    }
    UpdateScreen();
    ShowSaved(SaveID);
}

void SaveSlot::UpdateScreen()
{
    std::shared_ptr<engine::ContentBundle> bundle =
        MenuServices::ThumbnailBundle() ? MenuServices::ThumbnailBundle()() : nullptr;
    // Without the bundle the current picture stays as it is.
    if (!bundle)
        return;
    // Screen 12 loads the asset "12"; 0 or less means no screen is known.
    std::string name = ScreenID > 0 ? std::to_string(ScreenID) : kNoScreenPicture;
    auto request = bundle->LoadAssetAsync<engine::Sprite>(name);
    // Stored before the handler is added, because the handler compares itself with _request to
    // tell whether a later call has replaced it.
    _request = request;
    // The request is captured weakly because it owns this handler; a strong capture would form a
    // cycle that keeps it alive. The handle covers a widget destroyed before the load ends.
    request->Completed.Add(
        [self = engine::Handle<SaveSlot>(this),
         weak = std::weak_ptr(request)](engine::BundleAssetRequest& done)
        {
            SaveSlot* slot = self.Get();
            // Only the latest request shows: an older picture never replaces a newer one.
            if (!slot || slot->_request != weak.lock())
                return;
            if (engine::Image* picture = slot->SaveGameScreen.Get())
                picture->SetSprite(done.As<engine::Sprite>());
            slot->_request.reset();
        });
}

void SaveSlot::Load()
{
    if (MenuServices::LoadGame())
        MenuServices::LoadGame()(SlotI);
}

void SaveSlot::Save()
{
    GameSave* entry = Entry(SlotI);
    if (!entry)
    {
        engine::Log::Warning(
            engine::Str("SaveSlot ", SlotI, ": the slot index has no such slot; nothing saved"));
        return;
    }
    // Must come before the write, so that a checkpoint taken now is the one that goes into the
    // slot.
    if (PlayerCharacter* player = PlayerCharacter::Instance())
        player->FastSaveCheck();
    // A full copy, taken before the entry is touched, so that a failed write can restore all of
    // it.
    const GameSave before = *entry;
    const int64_t stamp = SaveStamp::Now();
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = input ? input->CurrentMap.Get() : nullptr;
    // The entry is stamped before the write because the index is written as it stands at that
    // moment.
    entry->ID = stamp;
    // Without a current map the number is 0, which selects the picture for no screen.
    entry->ScreenID = map ? map->ScreenID : 0;
    if (!MenuServices::SaveToSlot() || !MenuServices::SaveToSlot()(SlotI))
    {
        // The index in memory must not claim a save that is not on disk.
        *entry = before;
        engine::Log::Warning(engine::Str("SaveSlot ", SlotI, ": the save could not be written"));
        return;
    }
    // The widget's own fields change only after the write succeeded, so a failure leaves the
    // display as it was.
    SaveTime = SaveStamp::ToLocalTicks(stamp);
    SaveID = stamp;
    ScreenID = entry->ScreenID;
    UpdateScreen();
    if (SaveSlot* twin = ConnectedSlot.Get())
    {
        if (engine::Image* mine = SaveGameScreen.Get())
            if (engine::Image* theirs = twin->SaveGameScreen.Get())
                theirs->SetSprite(mine->sprite());
        // The twin is given the new stamp and screen number directly, so it agrees with this slot
        // without reading the index again.
        twin->SaveID = entry->ID;
        twin->ScreenID = entry->ScreenID;
        twin->ShowSaved(stamp);
    }
    ShowSaved(stamp);
}

void SaveSlot::Ask(int term, void (SaveSlot::*handler)(bool))
{
    GamePauseUIManager* pause = GamePauseUIManager::Instance();
    if (!pause)
    {
        engine::Log::Warning(engine::Str("SaveSlot ", SlotI, ": no pause menu to ask; nothing done"));
        return;
    }
    // The handler needs its own token to unsubscribe, but the token exists only once Add returns.
    // The shared holder is filled in afterwards and seen by the handler's copy.
    auto token = std::make_shared<engine::Event<bool>::Token>(0);
    // The handler removes itself with the answer, whatever it is.
    *token = pause->OnConfirmed.Add(
        [self = engine::Handle<SaveSlot>(this), handler, token](bool ok)
        {
            if (GamePauseUIManager* menu = GamePauseUIManager::Instance())
                menu->OnConfirmed.Remove(*token);
            // The widget may be destroyed while the question is open; the answer is then dropped.
            if (SaveSlot* slot = self.Get())
                (slot->*handler)(ok);
        });
    // Asked after subscribing, so that even an immediate answer reaches the handler.
    pause->SetConfirm("", term);
}

void SaveSlot::OnConfirmLoadHandleLoad(bool ok)
{
    if (ok)
        Load();
}

void SaveSlot::OnConfirmLoadHandleSave(bool ok)
{
    if (ok)
        Save();
}

void SaveSlot::OnPointerClick(engine::PointerEventData&)
{
    if (Type == SaveSlotType::LoadGame)
    {
        // With no player there is no running game to lose, so the load needs no question.
        if (!PlayerCharacter::Instance())
            Load();
        else
            Ask(kLoadQuestion, &SaveSlot::OnConfirmLoadHandleLoad);
        return;
    }
    if (SlotI == SaveFileNames::kAutoSaveSlot)
        return;
    // A stamp of 0 means there is nothing to overwrite. A refused question leaves the slot
    // untouched.
    if (SaveID == 0)
        Save();
    else
        Ask(kOverwriteQuestion, &SaveSlot::OnConfirmLoadHandleSave);
}

void SaveSlot::OnPointerEnter(engine::PointerEventData&)
{
    // No glow where a click would do nothing.
    if (Type == SaveSlotType::SaveGame && SlotI == SaveFileNames::kAutoSaveSlot)
        return;
    if (engine::GameObject* glow = OnHoverToActivate.Get())
        glow->SetActive(true);
}

void SaveSlot::OnPointerExit(engine::PointerEventData&)
{
    if (engine::GameObject* glow = OnHoverToActivate.Get())
        glow->SetActive(false);
}

// A widget hidden under the pointer may get no exit event, and its glow would still be lit when
// shown again.
void SaveSlot::OnDisable()
{
    if (engine::GameObject* glow = OnHoverToActivate.Get())
        glow->SetActive(false);
}

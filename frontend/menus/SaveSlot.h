#pragma once
// One save slot widget of the pause menu's save or load screen, or of the main menu's load screen.
// Whenever it is shown it reads its slot from the slot index: the picture of the screen where the
// save was made (from the "screens" bundle) and the save time ("Auto Save" for slot 0), or nothing
// when the slot has no file. A click saves into its slot or loads it, asking first through the
// pause menu where progress or a save could be lost. The autosave slot 0 cannot be saved into.

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/EnumInfo.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class BundleAssetRequest;
class Image;
class Text;
} // namespace engine

enum class SaveSlotType : int32_t
{
    LoadGame = 0,
    SaveGame = 1,
};
ENGINE_ENUM(SaveSlotType, "SaveSlotType", LoadGame = 0, SaveGame = 1)

class SaveSlot : public engine::Behaviour,
                 public engine::PointerClickHandler,
                 public engine::PointerEnterHandler,
                 public engine::PointerExitHandler
{
    ENGINE_CLASS(SaveSlot, engine::Behaviour)

public:
    SaveSlotType Type = SaveSlotType::LoadGame;
    engine::Handle<engine::GameObject> OnHoverToActivate;
    // The thumbnail.
    engine::Handle<engine::Image> SaveGameScreen;
    engine::Handle<engine::Text> TimeDisplay;
    // The local moment of the last save made through this slot, in ticks.
    int64_t SaveTime = 0;
    int SlotI = 0;
    // The slot's save stamp as the slot index holds it; 0 for an empty slot.
    int64_t SaveID = 0;
    // The thumbnail number: the walk map's screen at save time.
    int ScreenID = 0;
    // The slot of the same number on the other screen.
    engine::Handle<SaveSlot> ConnectedSlot;

    // "hh:mm tt MM/dd/yy" of a local moment: 12-hour clock, AM for hours 0 to 11.
    static std::string TimeText(int64_t localTicks);

    // Reads the slot from the slot index (runs whenever the slot is shown).
    void Initialize();
    // Loads the thumbnail of ScreenID ("e" for none).
    void UpdateScreen();
    void Load();
    // Saves the running game into the slot: the last checkpoint (or a fresh one when one may be
    // taken now), stamped with now and the current screen.
    void Save();
    void OnConfirmLoadHandleLoad(bool ok);
    void OnConfirmLoadHandleSave(bool ok);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    // Asks question `term` through the pause menu; `handler` gets the answer.
    void Ask(int term, void (SaveSlot::*handler)(bool));
    void ShowSaved(int64_t stamp);
    void ShowPicture(bool shown) const;

    bool _inited = false;
    std::shared_ptr<engine::BundleAssetRequest> _request;
};

// The runner's save slot steps: they go through the pause menu as a player would (open it, pick the
// save or load screen, the slot's page, the slot, yes on the question), and a run can start from a
// slot the way the menus load one.

#include "app/playthrough/PlaythroughRunner.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "engine/interface/EventSystem.h"
#include "engine/interface/PointerEventData.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Text.h"
#include "frontend/menus/ConfirmPage.h"
#include "frontend/menus/GamePauseUIManager.h"
#include "frontend/menus/MainMenuController.h"
#include "frontend/menus/MainMenuButton.h"
#include "frontend/menus/MenuServices.h"
#include "frontend/menus/SaveSlot.h"
#include "persistence/save/SaveFileNames.h"
#include "persistence/save/SaveFiles.h"
#include "persistence/save/SaveLoadMenu.h"

namespace playthrough
{

using engine::GameObject;

namespace
{

// Menu fades run on real time; this is far more than any of them takes.
constexpr double kMenuSeconds = 5.0;

// Why the pause menu would refuse a save now: the same locks and player states its save button
// follows (read before it opens, as the menu reads them). Empty when a save may be taken.
std::string SaveRefusal()
{
    // Reasons are gathered, not stopped at the first, so the message names each cause. With
    // BlockSaves and Blocked both set it reads "BlockSaves is set, input is blocked (Blocked)". An
    // absent input controller or player adds nothing.
    std::string why;
    auto add = [&](const std::string& reason) { why += (why.empty() ? "" : ", ") + reason; };
    if (InputController* input = InputController::Instance())
    {
        if (input->BlockSaves)
            add("BlockSaves is set");
        if (input->GlobalBlocked)
            add("input is globally blocked (GlobalBlocked)");
        if (input->Blocked)
            add("input is blocked (Blocked)");
    }
    if (PlayerCharacter* player = PlayerCharacter::Instance())
    {
        StateID state = player->CurrentStateID();
        if (state == StateID::PlayerCutscene || state == StateID::PlayerMiniCutscene ||
            state == StateID::PlayerObjectMove)
            add("the player is in " + engine::EnumName(state));
    }
    return why;
}

// True as well when both are the same object. A null object or a null ancestor gives false, since
// the walk ends at null before comparing it.
bool Under(const GameObject* o, const GameObject* ancestor)
{
    for (const GameObject* p = o; p; p = p->ParentObject())
        if (p == ancestor)
            return true;
    return false;
}

// Searches from the newest line back, so the message quotes the latest matching error. The result
// begins with ": " to be appended directly to a failure text, and is empty when nothing matches.
std::string LastError(const std::vector<std::string>& log)
{
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->find("SaveLoadMenu") != std::string::npos || it->find("slot") != std::string::npos)
            return ": the game logged \"" + *it + "\"";
    return "";
}

} // namespace

// Returns the menu once it is on and no longer fading, or null with `failure` set. A menu that is
// already open is not opened again, but its fade is still waited for.
GamePauseUIManager* Runner::OpenPauseMenu(std::string& failure)
{
    GamePauseUIManager* menu = GamePauseUIManager::Instance();
    if (!menu)
    {
        failure = "the scene has no pause menu";
        return nullptr;
    }
    // Waiting runs game frames, in which the menu may be destroyed. The handle notices that where
    // the raw pointer would dangle.
    engine::Handle<GamePauseUIManager> handle(menu);
    if (!menu->PauseMenuOpened)
        menu->OpenPauseScreen();
    if (!FramesUntil([&] { return handle && handle->IsOn && !handle->Fading; }, kMenuSeconds))
    {
        failure = "the pause menu did not open (a drag or a fade was under way)";
        return nullptr;
    }
    return handle.Get();
}

// Lets a running fade end before asking the menu to close, then waits until it is off. Neither
// timeout is reported. The handle, not the reference, must be used after the first wait.
void Runner::ClosePauseMenu(GamePauseUIManager& menu)
{
    engine::Handle<GamePauseUIManager> handle(&menu);
    FramesUntil([&] { return !handle || !handle->Fading; }, kMenuSeconds);
    if (!handle)
        return;
    handle->ClosePauseScreen();
    FramesUntil([&] { return !handle || !handle->IsOn; }, kMenuSeconds);
}

// Needs the pause menu open already. Shows the save or load screen, finds the slot on it and turns
// to its page. Returns null with `failure` set when any of this does not work out, and leaves
// closing the menu to the caller.
SaveSlot* Runner::ShowSlot(GamePauseUIManager& menu, int slot, bool save, std::string& failure)
{
    engine::Handle<GamePauseUIManager> handle(&menu);
    if (save)
        menu.OpenSaveGameScreen();
    else
        menu.OpenLoadGameScreen();
    GameObject* screen = save ? menu.SaveGameScreen.Get() : menu.LoadGameScreen.Get();
    // A destroyed menu ends the wait early and also keeps `screen` from being read; the second
    // `!handle` test then turns that outcome into a failure.
    if (!FramesUntil([&] { return !handle || (!handle->Fading && screen && screen->ActiveInHierarchy()); },
                     kMenuSeconds) ||
        !handle)
    {
        failure = std::string("the pause menu's ") + (save ? "save" : "load") + " screen did not show";
        return nullptr;
    }
    SaveSlot* found = nullptr;
    // Number, type and place under the shown screen must all match, because both screens can hold
    // a slot with the same number. When loading, any type other than SaveGame passes the type
    // test.
    for (SaveSlot* s : engine::FindObjectsOfType<SaveSlot>(true))
        if (!found && s->SlotI == slot && (s->Type == SaveSlotType::SaveGame) == save && Under(s->GetGameObject(), screen))
            found = s;
    if (!found)
    {
        failure = std::string("the pause menu's ") + (save ? "save" : "load") + " screen has no slot " +
                  std::to_string(slot);
        return nullptr;
    }
    // Turn to the slot's page, as a player would with the arrows.
    auto& pages = save ? menu.SavePages : menu.LoadPages;
    // Each turn reads the current page again and steps towards the slot's. From page 0 to page 2
    // of 3 that is two forward turns, then the break. The limit on turns ends the loop even if the
    // page never changes. A slot that sits under no page causes no turns.
    for (size_t i = 0; i < pages.Length(); ++i)
        if (GameObject* page = pages[i].Get(); page && Under(found->GetGameObject(), page))
            for (size_t turns = 0; turns < pages.Length(); ++turns)
            {
                int now = save ? menu.CurrentSavePage() : menu.CurrentLoadPage();
                if (now == static_cast<int>(i))
                    break;
                if (save)
                    menu.ChangeSavePage(static_cast<int>(i) > now);
                else
                    menu.ChangeLoadPage(static_cast<int>(i) > now);
            }
    Frame();
    // The callers send their click straight to the slot's handler, so this test is what keeps the
    // runner from clicking a slot that a player could not see.
    if (!found->GetGameObject()->ActiveInHierarchy())
    {
        failure = "slot " + std::to_string(slot) + " is not on the pause menu's shown page";
        return nullptr;
    }
    return found;
}

void Runner::AnswerYesIfAsked(GamePauseUIManager& menu)
{
    // A question fades the shown screen out and then the yes/no page in.
    engine::Handle<GamePauseUIManager> handle(&menu);
    // Taken before the wait, because `menu` may no longer exist once frames have run.
    engine::Handle<ConfirmPage> page(menu.ConfirmPage.Get());
    FramesUntil([&] { return !handle || !handle->Fading; }, kMenuSeconds);
    // With the fade over, an inactive page means that no question was asked, and there is nothing
    // to answer.
    if (ConfirmPage* p = page.Get(); p && p->GetGameObject()->ActiveInHierarchy())
    {
        p->OnConfirm(true);
        Frame();
    }
}

// Keeps two outcomes apart: null means the menu could not be opened and `failure` says why, while
// a menu with a non-empty `refusal` is open but will not save. SaveRefused counts the second as
// success, SaveToSlot as failure.
GamePauseUIManager* Runner::OpenForSave(bool& wasOpen, std::string& refusal, std::string& failure)
{
    // A menu that the script opened itself has read the locks already: its save button tells.
    GamePauseUIManager* existing = GamePauseUIManager::Instance();
    wasOpen = existing && existing->PauseMenuOpened;
    refusal = wasOpen ? std::string() : SaveRefusal();
    GamePauseUIManager* menu = OpenPauseMenu(failure);
    // The button is found as the parent of its label. If the label, the parent or the button
    // component is missing, `refusal` stays empty and the save counts as allowed.
    if (menu && refusal.empty())
        if (engine::Text* label = menu->SaveGameText.Get())
            if (engine::Transform* parent = label->GetTransform()->parent())
                if (auto* button = parent->GetComponent<MainMenuButton>(); button && !button->IsEnabled())
                    refusal = "the pause menu's save button is disabled";
    return menu;
}

// Succeeds when the menu refuses a save. Nothing is clicked, so `slot` serves only the message.
bool Runner::SaveRefused(int slot, std::string& failure)
{
    bool wasOpen = false;
    std::string refusal;
    GamePauseUIManager* menu = OpenForSave(wasOpen, refusal, failure);
    if (!menu)
        return false;
    // Closed before the verdict, so both outcomes leave the menu as the script had it.
    if (!wasOpen)
        ClosePauseMenu(*menu);
    if (refusal.empty())
    {
        failure = "the pause menu would save into slot " + std::to_string(slot) + " now";
        return false;
    }
    return true;
}

bool Runner::SaveToSlot(int slot, std::string& failure)
{
    // Only the autosave slot is turned away here. Any other number the menu does not offer fails
    // in ShowSlot.
    if (slot == SaveFileNames::kAutoSaveSlot)
    {
        failure = "slot 0 is the autosave: the pause menu saves into slots 1 to " +
                  std::to_string(SaveFileNames::kSlotCount - 1);
        return false;
    }
    bool wasOpen = false;
    std::string refusal;
    GamePauseUIManager* menu = OpenForSave(wasOpen, refusal, failure);
    if (!menu)
        return false;
    engine::Handle<GamePauseUIManager> handle(menu);
    if (!refusal.empty())
    {
        if (!wasOpen)
            ClosePauseMenu(*menu);
        failure = "the pause menu refuses a save now: " + refusal;
        return false;
    }
    SaveSlot* target = ShowSlot(*menu, slot, true, failure);
    if (!target)
    {
        if (handle && !wasOpen)
            ClosePauseMenu(*handle);
        return false;
    }
    engine::Handle<SaveSlot> slotHandle(target);
    // Remembered to tell a new save from an old one: a slot that was already filled has its file
    // whether or not the click did anything.
    const int64_t before = target->SaveID;
    engine::PointerEventData click(engine::EventSystem::current());
    target->OnPointerClick(click);
    Frame();
    if (handle)
        AnswerYesIfAsked(*handle);
    // If the slot held ID 5 and still does, this is false although the file exists. It is read
    // before the menu closes, since closing runs more frames that could destroy the slot.
    bool saved = slotHandle && slotHandle->SaveID != 0 && slotHandle->SaveID != before &&
                 SaveFiles::Exists(SaveFileNames::Snapshot(slot));
    if (handle && !wasOpen)
        ClosePauseMenu(*handle);
    if (!saved)
        failure = "slot " + std::to_string(slot) + " was not saved" + LastError(_log);
    return saved;
}

// Call this only after the restore has been triggered: a manager that is not loading yet is
// reported as a failure at once, without waiting.
bool Runner::AwaitRestore(int slot, std::string& failure)
{
    SaveLoadMenu* saves = SaveLoadMenu::Instance();
    if (!saves || !saves->Loading)
    {
        failure = "the game did not start restoring slot " + std::to_string(slot) + LastError(_log);
        return false;
    }
    engine::Handle<SaveLoadMenu> handle(saves);
    // The manager disappearing also ends the wait and counts as finished; RestoreShown then judges
    // the result from the log.
    if (!FramesUntil([&] { return !handle || !handle->Loading; }, kSceneWaitSeconds))
    {
        failure = "the restore of slot " + std::to_string(slot) + " did not finish within " +
                  std::to_string(static_cast<int>(kSceneWaitSeconds)) + " s";
        return false;
    }
    return RestoreShown(failure);
}

// The end of loading alone does not prove success, so a logged "is not restored" line fails the
// step.
bool Runner::RestoreShown(std::string& failure)
{
    for (const std::string& line : _log)
        if (line.find("is not restored") != std::string::npos)
        {
            failure = "the game logged \"" + line + "\"";
            return false;
        }
    // The restored scene's own first frames.
    Frames(2);
    return true;
}

bool Runner::LoadFromSlot(int slot, std::string& failure)
{
    // Checked before the menu is opened, so an empty slot fails without touching the game.
    if (!SaveFiles::Exists(SaveFileNames::Snapshot(slot)))
    {
        failure = "slot " + std::to_string(slot) + " holds no save";
        return false;
    }
    GamePauseUIManager* menu = OpenPauseMenu(failure);
    if (!menu)
        return false;
    engine::Handle<GamePauseUIManager> handle(menu);
    SaveSlot* target = ShowSlot(*menu, slot, false, failure);
    if (!target)
    {
        if (handle)
            ClosePauseMenu(*handle);
        return false;
    }
    engine::PointerEventData click(engine::EventSystem::current());
    target->OnPointerClick(click);
    Frame();
    if (handle)
        AnswerYesIfAsked(*handle);
    return AwaitRestore(slot, failure);
}

bool Runner::StartFromSlot(int slot, std::string& failure)
{
    MarkAction();
    if (!SaveFiles::Exists(SaveFileNames::Snapshot(slot)))
    {
        failure = "slot " + std::to_string(slot) + " holds no save";
        return false;
    }
    // Tested here so that a missing manager gets its own message, not AwaitRestore's more general
    // one.
    if (!SaveLoadMenu::Instance())
    {
        failure = "the scene has no save manager to restore slot " + std::to_string(slot);
        return false;
    }
    // When no load function is set, nothing is started and AwaitRestore reports it.
    if (MenuServices::LoadGame())
        MenuServices::LoadGame()(slot);
    return AwaitRestore(slot, failure);
}

// ---- restart points ----

bool Runner::QuitToMainMenu(std::string& failure)
{
    GamePauseUIManager* menu = OpenPauseMenu(failure);
    if (!menu)
        return false;
    engine::Handle<GamePauseUIManager> handle(menu);
    menu->OpenMainMenu();
    Frame();
    if (handle)
        AnswerYesIfAsked(*handle);
    // Asks the scene manager, not the pause menu, which may be gone by the time the main menu has
    // loaded.
    auto menuOpen = []
    {
        engine::Scene* s = engine::SceneManager::Get().GetSceneByName("MainMenu");
        return s && s->IsLoaded();
    };
    if (!FramesUntil(menuOpen, kSceneWaitSeconds))
    {
        failure = "the pause menu's main-menu button did not open the main menu" + LastError(_log);
        return false;
    }
    return true;
}

// Must run with the main menu open or opening. Records which restart point to resume after, for
// ResumeIndex, and returns as soon as the restore has begun; AwaitContinuedRestore waits for its
// end.
bool Runner::ContinueAtRestartPoint(int n, std::string& failure)
{
    _continueAt = n;
    MarkAction();
    auto shown = []
    {
        engine::GameObject* button = FindObject("ContinueButton");
        return button && button->ActiveInHierarchy();
    };
    if (!FramesUntil(shown, kSceneWaitSeconds))
    {
        failure = "the main menu did not offer Continue (no save on this data folder?)";
        return false;
    }
    // The menu takes taps only once it has faded in from black: tap again, as a player would,
    // until the restore starts.
    Point button;
    button.form = Point::Form::Object;
    button.name = "ContinueButton";
    auto restoring = []
    {
        SaveLoadMenu* saves = SaveLoadMenu::Instance();
        return saves && saves->Loading;
    };
    // At most 40 taps, with 15 frames after each one that started nothing: 600 frames of pauses in
    // all, besides those the taps themselves may take.
    for (int tries = 0; !restoring(); ++tries)
    {
        if (tries == 40)
        {
            failure = "Continue started no restore" + LastError(_log);
            return false;
        }
        if (!Tap(button, failure))
            return false;
        if (!restoring())
            Frames(15);
    }
    return true;
}

// Gives the index of the first step to run. The count of restart points carries over between
// scripts. When resuming at point 3, a script with two points returns -1 and is passed over; if
// the next has its first point at index 4, the result is 5. Scripts after that return 0 and run
// whole.
int Runner::ResumeIndex(const Script& script)
{
    if (_restartPoints >= _continueAt)
        return 0;
    // The count rises only on restart point steps, and only top-level steps are looked at, not the
    // bodies of `if` or `repeat`. A point that is the last step gives an index equal to the number
    // of steps, leaving nothing to run.
    for (size_t i = 0; i < script.steps.size(); ++i)
        if (script.steps[i].kind == Step::Kind::RestartPoint && ++_restartPoints == _continueAt)
            return static_cast<int>(i) + 1;
    return -1;
}

bool Runner::AwaitContinuedRestore(std::string& failure)
{
    // Looks the manager up anew on each check, so it may be replaced while scenes change. Having
    // none counts as not finished, unlike in AwaitRestore.
    auto restored = []
    {
        SaveLoadMenu* m = SaveLoadMenu::Instance();
        return m && !m->Loading;
    };
    if (!FramesUntil(restored, kSceneWaitSeconds))
    {
        failure = "the continued save was not restored within " + std::to_string(static_cast<int>(kSceneWaitSeconds)) +
                  " s";
        return false;
    }
    return RestoreShown(failure);
}

} // namespace playthrough

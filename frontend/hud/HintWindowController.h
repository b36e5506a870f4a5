#pragma once
// The hint window behind the HUD's hint button: its Journal, Collection and Minigame tabs, the
// notification on the hint button for news in the journal, and the entry point for creatures
// collected into the book. The controller sits on the hint button's picture, whose skeleton shows
// the notification.

#include <memory>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class Collection;
class KeyMiniGame;
class SoundHelperObject;
namespace engine
{
class Image;
class RectTransform;
class Sprite;
} // namespace engine

class HintWindowController : public engine::Behaviour
{
    ENGINE_CLASS(HintWindowController, engine::Behaviour)

public:
    // The active controller of the open scenes, else a hidden one, cached until it is destroyed;
    // null when none.
    static HintWindowController* Instance();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Select a tab. With `force` false a tab whose page is open already is left alone.
    void OnJournal(bool force);
    void OnCollection(bool force);
    void OnMinigame(bool force);
    // Marks the hint button until the player has looked into the window.
    void NewMessage();
    // Puts a creature into the book; a new one lights ToEnableOnCollection and, when the player is
    // idle with empty hands, plays the player's "collection" animation.
    void AddToCollection(const std::string& templatePath, const std::string& ID, bool silent);

    engine::Handle<engine::Transform> HintButtonTransform;
    engine::Handle<engine::GameObject> Journal;
    engine::Handle<engine::GameObject> CollectionP;
    engine::Handle<engine::GameObject> Minigame;
    // The window's root; the player plays no idle variants while it is active.
    engine::Handle<engine::GameObject> WholeWindow;
    engine::Handle<KeyMiniGame> KeyMinigame;
    engine::Handle<engine::GameObject> ToEnableOnCollection;
    engine::Handle<engine::Image> JournalRepr;
    std::shared_ptr<engine::Sprite> JournalActive;
    std::shared_ptr<engine::Sprite> JournalInactive;
    engine::Handle<engine::Image> CollectionRepr;
    std::shared_ptr<engine::Sprite> CollectionActive;
    std::shared_ptr<engine::Sprite> CollectionInactive;
    engine::Handle<engine::Image> MinigameRepr;
    std::shared_ptr<engine::Sprite> MinigameActive;
    std::shared_ptr<engine::Sprite> MinigameInactive;
    engine::Handle<engine::Transform> JournalReprTransform;
    engine::Handle<engine::Transform> CollectionReprTransform;
    engine::Handle<engine::Transform> MinigameReprTransform;
    // Local y of the selected tab and of the others.
    float TransformReprActive = 0.0f;
    float TransformReprInactive = 0.0f;
    engine::Array<engine::Handle<engine::GameObject>> Journals;
    int CurrentJournal = 0;
    // A notification lasts until this is off while the whole window is on.
    engine::Handle<engine::GameObject> NotifIndicator;
    engine::Handle<Collection> CollectionComponent;
    engine::Array<engine::Handle<engine::RectTransform>> CollectionHolders;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    enum class Tab
    {
        Journal,
        Collection,
        Minigame,
    };
    void ShowTab(Tab selected);
    void SetSkin(const char* skin);
    engine::Routine WaitForNotNotificated();

    // News came while the button was hidden: its wait starts when the button shows.
    bool _notifiedWhileHidden = false;
};

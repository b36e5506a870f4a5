#pragma once
// The collection book on the Collection tab of the hint window: pages of three slots, each filled
// slot showing a copy of its creature, with arrows to turn the pages. A newly collected creature is
// announced by a card that grows in the middle of the screen and flies to the hint button. The
// book's content reaches other scenes and saves as the save manager's list of creature IDs; the
// book refills itself from that list, silently, when it starts. None of its fields is saved.

#include <memory>
#include <string>
#include <vector>

#include "engine/collections/StringStringDictionary.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/event/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/List.h"
#include "engine/routine/Routine.h"
#include "persistence/services/PlaySessionEvents.h"

class Page;
class SoundHelperObject;
namespace engine
{
class Button;
class Image;
class Sprite;
} // namespace engine

class Collection : public engine::Behaviour
{
    ENGINE_CLASS(Collection, engine::Behaviour)

public:
    // The book of the open scenes, found again after the cached one is destroyed; null when none.
    static Collection* Instance();
    // Raised at the start of every add request, duplicates and silent refills included (the
    // play-session log counts them).
    static inline engine::Event<>& OnAddedToCollection = PlaySessionEvents::AddedToCollection();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Adds a creature made from `templatePath` under `ID`; false when the book holds it already.
    // Unless `silent`, the announcement card shows it.
    bool AddToCollection(const std::string& templatePath, const std::string& ID, bool silent);
    // Any slot of any page holds that ID.
    bool HasElement(const std::string& ID) const;
    // The IDs of the filled slots, page by page and slot by slot.
    std::vector<std::string> CollectedIDs() const;
    // Shows the book from its first page.
    void OpenCollection();
    void SwapRight();
    void SwapLeft();
    void EnableLeftButton();
    void DisableLeftButton();
    void EnableRightButton();
    void DisableRightButton();
    // Unlocks the achievement for a full book of more than 16 slots.
    void checkoutCount();
    // The announcement card for a new creature.
    engine::Routine EffectStart(std::string templatePath);

    // Creature ID to the path of its template.
    engine::StringStringDictionary KeysToCollectionPrefabs;
    engine::List<engine::Handle<Page>> Pages = engine::List<engine::Handle<Page>>::New();
    std::string PagePrefab;
    engine::Handle<engine::Transform> ContentHolder;
    engine::Handle<engine::GameObject> Card;
    engine::Handle<engine::Button> LeftButton;
    engine::Handle<engine::Button> RightButton;
    std::shared_ptr<engine::Sprite> ButtonEnabled;
    std::shared_ptr<engine::Sprite> ButtonDisabled;
    engine::AnimationCurve CardInCurve;
    engine::AnimationCurve CardOutCurve;
    std::shared_ptr<engine::Sprite> CardDefault;
    engine::Handle<engine::Image> CardImage;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    // Adds the creature of that ID without the card; false when the book has no template for it.
    bool AddSilently(const std::string& ID);
    Page* NewPage();
    void ShowPages();
    void SetArrow(const engine::Handle<engine::Button>& arrow, bool enabled);

    int _currentPage = 0;
};

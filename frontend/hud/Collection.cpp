/*
 * Keeps the collected creatures in a list of pages and shows one page at a time. A request passes
 * through AddToCollection, which rejects duplicates, finds or makes a page with room, fills its
 * first empty slot and, unless silent, starts the card routine. Saved IDs take the same path
 * through AddSilently, both at start-up and through the save manager's hooks. The slots themselves
 * are the only record of what is collected: HasElement, CollectedIDs and checkoutCount all walk
 * them. Page turning depends on OpenCollection having set the index and the arrows first.
 */
#include "frontend/hud/Collection.h"

#include <cmath>

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "frontend/hud/CollectionAnimatorHelper.h"
#include "frontend/hud/HintWindowController.h"
#include "frontend/hud/Page.h"
#include "frontend/hud/PageContent.h"
#include "persistence/save/SaveLoadMenu.h"
#include "persistence/save/SaveServices.h"
#include "persistence/services/AchievementsBase.h"

ENGINE_DEFINE_CLASS(Collection, "Assets.Scripts.UI.Collections.Collection")
{
    builder.Field("KeysToCollectionPrefabs", &Collection::KeysToCollectionPrefabs).DontSave();
    builder.Field("Pages", &Collection::Pages).DontSave();
    builder.Private("_currentPage", &Collection::_currentPage).DontSave();
    builder.Field("PagePrefab", &Collection::PagePrefab).DontSave();
    builder.Field("ContentHolder", &Collection::ContentHolder).DontSave();
    builder.Field("Card", &Collection::Card).DontSave();
    builder.Field("LeftButton", &Collection::LeftButton).DontSave();
    builder.Field("RightButton", &Collection::RightButton).DontSave();
    builder.Field("ButtonEnabled", &Collection::ButtonEnabled).DontSave();
    builder.Field("ButtonDisabled", &Collection::ButtonDisabled).DontSave();
    builder.Field("CardInCurve", &Collection::CardInCurve).DontSave();
    builder.Field("CardOutCurve", &Collection::CardOutCurve).DontSave();
    builder.Field("CardDefault", &Collection::CardDefault).DontSave();
    builder.Field("CardImage", &Collection::CardImage).DontSave();
    builder.Field("SoundHelper", &Collection::SoundHelper).DontSave();
    builder.Method("OpenCollection", &Collection::OpenCollection);
    builder.Method("SwapRight", &Collection::SwapRight);
    builder.Method("SwapLeft", &Collection::SwapLeft);
    builder.Method("EnableLeftButton", &Collection::EnableLeftButton);
    builder.Method("DisableLeftButton", &Collection::DisableLeftButton);
    builder.Method("EnableRightButton", &Collection::EnableRightButton);
    builder.Method("DisableRightButton", &Collection::DisableRightButton);
    builder.Method("checkoutCount", &Collection::checkoutCount);
}

namespace
{
// The book's pages hold three creatures each.
constexpr size_t kSlotsPerPage = 3;
// A full book of more slots than this earns the achievement.
constexpr int kAchievementSlots = 16;
// The card: seconds of growing, showing, its creature's entrance, holding and flying; the card's
// turn finishes in the first 0.2 s of the flight.
constexpr float kGrowTime = 0.1f;
// With both speed curves at 1 the card takes about 0.1 + 0.5 + 0.25 + 1.75 + 0.5 = 3.1 seconds,
// and input is blocked for all of it.
constexpr double kShowTime = 0.5;
constexpr double kEntranceTime = 0.25;
constexpr double kHoldTime = 1.75;
constexpr float kFlyTime = 0.5f;
constexpr float kTurnTime = 0.2f;

// A plain flag, not a count: whoever sets it has to clear it again. Nothing happens without an
// input controller.
void SetBlocked(bool blocked)
{
    if (InputController* input = InputController::Instance())
        input->Blocked = blocked;
}

// A missing slot counts as not empty, so a page without its last slot is treated as full.
bool SlotEmpty(const Page& page, size_t index)
{
    const PageContent* slot = page.Slot(index);
    return slot && slot->Empty;
}

// A curve the scene left without keys would hold the card still with input blocked; it counts as 1.
float Speed(const engine::AnimationCurve& curve, float at)
{
    return curve.Length() == 0 ? 1.0f : curve.Evaluate(engine::Mathf::Clamp01(at));
}
} // namespace

Collection* Collection::Instance() { return engine::Instance<Collection>::Find(); }

void Collection::Awake()
{
    // The rest of the class calls Pages.Count() without a null check, so the list has to exist
    // from here on.
    if (Pages.IsNull())
        Pages = engine::List<engine::Handle<Page>>::New();
    // The save manager reads and refills the book through these; they look the book up on every
    // call, so they stay safe after it is gone.
    SaveServices::CollectedIDs() = [] {
        Collection* book = Instance();
        return book ? book->CollectedIDs() : std::vector<std::string>{};
    };
    SaveServices::AddToCollection() = [](const std::string& id) {
        Collection* book = Instance();
        return book && book->AddSilently(id);
    };
}

// Only the index is reset; the pages' visibility changes when OpenCollection or an arrow calls
// ShowPages.
void Collection::OnEnable() { _currentPage = 0; }

void Collection::Start()
{
    // The creatures collected before this scene (or restored from a slot) come back silently.
    SaveLoadMenu* saves = SaveLoadMenu::Instance();
    if (!saves || !saves->_saveGame || saves->_saveGame->collection.IsNull())
        return;
    // The IDs are copied out before the first add, because each add raises an event and the loop
    // should not depend on the save's list staying unchanged meanwhile.
    std::vector<std::string> ids;
    for (size_t i = 0; i < saves->_saveGame->collection.Count(); ++i)
        ids.push_back(saves->_saveGame->collection[i]);
    for (const std::string& id : ids)
        AddSilently(id);
}

// Drops the cached book, so that Instance does not hand out one that is being destroyed.
void Collection::OnDestroy() { engine::Instance<Collection>::Forget(this); }

// True means that a template is known for the ID, not that something was added: an ID already in
// the book also gives true.
bool Collection::AddSilently(const std::string& ID)
{
    const std::string* templatePath = KeysToCollectionPrefabs.Find(ID);
    if (!templatePath)
        return false;
    AddToCollection(*templatePath, ID, true);
    return true;
}

// Gives null when the template cannot be instantiated or has no Page; callers have to check.
Page* Collection::NewPage()
{
    engine::GameObject* copy = engine::SceneManager::Get().Instantiate(PagePrefab, ContentHolder.Get());
    Page* page = copy ? copy->GetComponent<Page>() : nullptr;
    if (copy && !page)
        engine::Log::Error(engine::Str("Collection on '", GetGameObject()->Path(), "': the page template '",
                                       PagePrefab, "' has no Page"));
    return page;
}

bool Collection::AddToCollection(const std::string& templatePath, const std::string& ID, bool silent)
{
    // Raised before the duplicate check, so listeners hear of requests that add nothing.
    OnAddedToCollection.Invoke();
    if (HasElement(ID))
        return false;
    if (Pages.Count() == 0)
        Pages.Add(NewPage());
    // Slots fill from the first to the last, so a filled last slot means a full page. With seven
    // creatures, pages 0 and 1 are passed and the eighth goes to page 2. The search also stops at
    // a null entry, which is then given a page.
    size_t k = 0;
    while (k < Pages.Count() && Pages[k] && !SlotEmpty(*Pages[k], kSlotsPerPage - 1))
        ++k;
    // Every page is full: with six creatures k is 2, and a third entry is added for the page made
    // below.
    if (k == Pages.Count())
        Pages.Add(nullptr);
    if (!Pages[k])
        Pages[k] = NewPage();
    Page* page = Pages[k].Get();
    // The null entry stays in the list, and the next add tries again to make its page.
    if (!page)
    {
        engine::Log::Error(engine::Str("Collection on '", GetGameObject()->Path(), "': no page for \"", ID,
                                       "\"; the creature is not added"));
        return false;
    }
    // The card makes its own copy of the creature, separate from the one placed in the slot below.
    if (!silent)
        StartRoutine("EffectStart", EffectStart(templatePath));
    for (size_t i = 0; i < kSlotsPerPage; ++i)
    {
        PageContent* slot = page->Slot(i);
        if (!slot || !slot->Empty)
            continue;
        if (engine::GameObject* copy = engine::SceneManager::Get().Instantiate(templatePath, slot->GetTransform()))
            if (auto* helper = copy->GetComponentInChildren<CollectionAnimatorHelper>(true))
                helper->Show = false;
        // The slot is marked even when the template gave no copy, so the ID still counts as
        // collected and reaches the save.
        slot->ID = ID;
        slot->Empty = false;
        break;
    }
    return true;
}

// Compares IDs without looking at Empty, whereas CollectedIDs goes by Empty.
bool Collection::HasElement(const std::string& ID) const
{
    for (size_t p = 0; p < Pages.Count(); ++p)
        if (const Page* page = Pages[p].Get())
            for (const auto& slot : page->Contents)
                if (slot && slot->ID == ID)
                    return true;
    return false;
}

std::vector<std::string> Collection::CollectedIDs() const
{
    std::vector<std::string> ids;
    for (size_t p = 0; p < Pages.Count(); ++p)
        if (const Page* page = Pages[p].Get())
            for (const auto& slot : page->Contents)
                if (slot && !slot->Empty)
                    ids.push_back(slot->ID);
    return ids;
}

// Switches the button and swaps its picture to match. An arrow that is not set is ignored, and one
// without an image is only switched.
void Collection::SetArrow(const engine::Handle<engine::Button>& arrow, bool enabled)
{
    engine::Button* button = arrow.Get();
    if (!button)
        return;
    button->SetEnabled(enabled);
    if (auto* image = button->GetComponent<engine::Image>())
        image->SetSprite(enabled ? ButtonEnabled : ButtonDisabled);
}

void Collection::EnableLeftButton() { SetArrow(LeftButton, true); }
void Collection::DisableLeftButton() { SetArrow(LeftButton, false); }
void Collection::EnableRightButton() { SetArrow(RightButton, true); }
void Collection::DisableRightButton() { SetArrow(RightButton, false); }

// Activates the page at _currentPage and hides the others. Null entries are skipped but keep their
// index, and an index outside the list hides every page.
void Collection::ShowPages()
{
    for (size_t p = 0; p < Pages.Count(); ++p)
        if (Page* page = Pages[p].Get())
            page->GetGameObject()->SetActive(static_cast<int>(p) == _currentPage);
}

void Collection::OpenCollection()
{
    _currentPage = 0;
    DisableLeftButton();
    // The right arrow needs a second page to go to; the left one is off because the book opens at
    // page 0.
    if (Pages.Count() >= 2)
        EnableRightButton();
    else
        DisableRightButton();
    if (Pages.Count() == 0)
        return;
    // Hides the unfilled slots on all pages now, so turning a page only has to switch whole pages.
    for (size_t p = 0; p < Pages.Count(); ++p)
        if (Page* page = Pages[p].Get())
            for (const auto& slot : page->Contents)
                if (slot)
                    slot->GetGameObject()->SetActive(!slot->Empty);
    ShowPages();
}

// The index is not checked here; the disabled arrow is what keeps it inside the list. With three
// pages, the step from 1 to 2 reaches the last page and turns the right arrow off.
void Collection::SwapRight()
{
    ++_currentPage;
    EnableLeftButton();
    if (_currentPage >= static_cast<int>(Pages.Count()) - 1)
        DisableRightButton();
    ShowPages();
}

// The mirror of SwapRight: leaving any page makes the right arrow usable, and reaching page 0
// turns the left one off.
void Collection::SwapLeft()
{
    --_currentPage;
    EnableRightButton();
    if (_currentPage <= 0)
        DisableLeftButton();
    ShowPages();
}

void Collection::checkoutCount()
{
    int slots = 0;
    for (size_t p = 0; p < Pages.Count(); ++p)
        if (const Page* page = Pages[p].Get())
            for (const auto& slot : page->Contents)
            {
                if (!slot)
                    continue;
                // A single empty slot means the book is not full, whatever the count so far.
                if (slot->Empty)
                    return;
                ++slots;
            }
    // With three slots on each page the first full book to pass is one of six pages, 18 slots;
    // five full pages give 15.
    if (slots > kAchievementSlots)
        AchievementsBase::Instance()->UnlockAchievement(AchievementsBase::AchievementsEnum::ALL_CREATURES_COLLECTED);
}

// The path is taken by value because the routine reads it several frames later, when the caller's
// string may be gone.
engine::Routine Collection::EffectStart(std::string templatePath)
{
    engine::GameObject* card = Card.Get();
    if (!card)
    {
        engine::Log::Error(engine::Str("Collection on '", GetGameObject()->Path(), "': no card to announce a creature"));
        // Leaves before input is blocked, so a scene without a card does not lock the player out.
        co_return;
    }
    engine::Transform* t = card->GetTransform();
    auto* animator = card->GetComponent<engine::Animator>();
    card->SetActive(true);
    SetBlocked(true);
    // The animator is off while the routine sets the scale by hand, and on only for the creature's
    // entrance.
    if (animator)
        animator->SetEnabled(false);
    if (SoundHelperObject* sounds = SoundHelper.Get())
        sounds->OnSoundEvent("collection_add");
    engine::Camera* camera = engine::Camera::main();
    // The point lies 10 units from the camera along the world's z axis and is taken once, so the
    // card does not follow a camera that moves later. Without a camera it is (0, 0, 10).
    engine::Vector3 centre = (camera ? camera->GetTransform()->position() : engine::Vector3::Zero()) + engine::Vector3{0, 0, 10};
    t->SetLocalScale(engine::Vector3::Zero());
    float time = 0.0f;
    co_await engine::WaitForEndOfFrame();

    while (time < kGrowTime)
    {
        // The curve scales the passing of time, not the size: at a steady 2 the card grows in 0.05
        // seconds instead of 0.1. At 1, a frame of 0.02 seconds adds a fifth of the full size.
        time += engine::Time::deltaTime() * Speed(CardInCurve, time / kGrowTime);
        t->SetPosition(centre);
        t->SetLocalScale(engine::Vector3::Lerp(engine::Vector3::Zero(), engine::Vector3::One(), time / kGrowTime));
        co_await engine::WaitForEndOfFrame();
    }
    co_await engine::WaitForSeconds(kShowTime);

    if (animator)
    {
        animator->SetEnabled(true);
        animator->Play("Card");
    }
    // The creature becomes a child of the card, so it turns, shrinks and flies with it.
    engine::SceneManager::Get().Instantiate(templatePath, t);
    co_await engine::WaitForSeconds(kEntranceTime);

    if (animator)
        animator->SetEnabled(false);
    // The flight shrinks the card from a scale of one, so whatever scale the animation left is
    // replaced first.
    t->SetLocalScale(engine::Vector3::One());
    co_await engine::WaitForSeconds(kHoldTime);

    HintWindowController* window = HintWindowController::Instance();
    engine::Transform* hintButton = window ? window->HintButtonTransform.Get() : nullptr;
    engine::Vector3 start = centre;
    // Without a hint button the target is the start, and the card shrinks on the spot.
    engine::Vector3 target = hintButton ? hintButton->position() : start;
    t->SetAsFirstSibling();
    engine::Vector3 card2d = t->position();
    // atan2 measures from the x axis in radians; the factor turns that into degrees, and taking
    // off 90 measures from straight up, so the card's top points at the target. A target directly
    // above gives 0, one directly to the right gives -90.
    float degrees = std::atan2(target.y - card2d.y, target.x - card2d.x) * 57.29578f - 90.0f;
    engine::Quaternion turn = engine::Quaternion::AngleAxis(degrees, engine::Vector3::Forward());
    time = 0.0f;
    co_await engine::WaitForEndOfFrame();
    while (time < kFlyTime)
    {
        // Turn and flight share one clock with different lengths: at a time of 0.1 the turn is
        // half done, while the position is a fifth of the way.
        t->SetRotation(engine::Quaternion::Slerp(engine::Quaternion::Identity(), turn, time / kTurnTime));
        time += engine::Time::deltaTime() * Speed(CardOutCurve, time / kFlyTime);
        t->SetPosition(engine::Vector3::Lerp(start, target, time / kFlyTime));
        t->SetLocalScale(engine::Vector3::Lerp(engine::Vector3::One(), engine::Vector3::Zero(), time / kFlyTime));
        co_await engine::WaitForEndOfFrame();
    }

    // The hint window hears of the creature only once the card has arrived.
    if (window)
        window->NewMessage();
    if (engine::Image* image = CardImage.Get())
        image->SetSprite(CardDefault);
    // Puts the card upright for the next announcement; its scale needs no reset, as each run
    // starts by setting it to zero.
    t->SetRotation(engine::Quaternion::Identity());
    card->SetActive(false);
    // Input has been blocked since the card appeared, so any new way out of this routine has to
    // clear the flag too.
    SetBlocked(false);
}

/*
 * Exercises the collection book from a request to add a creature to the slot, page, card and
 * arrows that show it. The fixture wires a book by hand and counts the static added event, while
 * Layout turns the pages into one string that tests can compare. Most tests add silently and look
 * at the book at once; the card test steps through the timed announcement instead. The book also
 * answers the save services through static hooks, so the teardown has to clear those as well as
 * the event handler.
 */
#include <gtest/gtest.h>

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/core/Time.h"
#include "engine/camera/Camera.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "frontend/hud/Collection.h"
#include "frontend/hud/CollectionAnimatorHelper.h"
#include "frontend/hud/Page.h"
#include "frontend/hud/PageContent.h"
#include "persistence/save/SaveLoadMenu.h"
#include "persistence/save/SaveServices.h"
#include "persistence/services/AchievementsBase.h"
#include "tests/frontend/hud/HudFixture.h"

using engine::GameObject;

namespace
{

const char* const kCreature = "HUD/CollectionCreature";

// The book as the hint window carries it: the book on an object that stays active, its pages on
// the Collection page, the announcement card over the screen, the two arrows, and creature IDs that
// all use the sample creature template.
class CollectionTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        auto* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        // The card test expects the card at (2, 1, 0): the camera's x and y, but on the plane z =
        // 0.
        camera->GetTransform()->SetPosition({2, 1, -10});
        hintButton->GetTransform()->SetPosition({8, 4, 0});

        GameObject* bookObject = Child(hintButton->GetTransform()->parent()->GetGameObject(), "Book");
        book = bookObject->AddComponent<Collection>();
        bookSounds = bookObject->AddComponent<SoundHelperObject>();
        book->SoundHelper = bookSounds;
        for (const char* id : {"snail", "frog", "owl", "mole", "bee", "fox", "cow", "yak"})
            book->KeysToCollectionPrefabs.dictionary()[id] = kCreature;
        book->PagePrefab = "HUD/CollectionPage";
        book->ContentHolder = Child(collectionPage, "Content")->GetTransform();
        card = Child(hintButton->GetTransform()->parent()->GetGameObject(), "Card");
        card->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::Find("CollectionCard"));
        book->CardImage = card->AddComponent<engine::Image>();
        card->SetActive(false);
        book->Card = card;
        book->CardInCurve = engine::AnimationCurve::Constant(0, 1, 1);
        book->CardOutCurve = engine::AnimationCurve::Constant(0, 1, 1);
        book->CardDefault = Picture("card");
        book->ButtonEnabled = Picture("arrow on");
        book->ButtonDisabled = Picture("arrow off");
        book->LeftButton = Arrow("Left");
        book->RightButton = Arrow("Right");
        window->CollectionComponent = book;
        window->ToEnableOnCollection = Child(page, "NewCreatureMark");
        window->ToEnableOnCollection->SetActive(false);
        addedToken = Collection::OnAddedToCollection.Add([this] { ++added; });
        // A book refills itself from the save during its first step, so this step gets that over
        // before a test adds creatures.
        E().Step();
    }
    void TearDown() override
    {
        // The event is static and outlives the fixture. A handler left on it would write to the
        // counter of a destroyed object in the next test that adds a creature.
        Collection::OnAddedToCollection.Remove(addedToken);
        // These hooks are static too and lead to this test's book, so they are emptied before the
        // scene goes away.
        SaveServices::CollectedIDs() = nullptr;
        SaveServices::AddToCollection() = nullptr;
        HudFixture::TearDown();
    }
    // The sprites have no texture; the tests care only about which sprite object an image holds,
    // not how it looks.
    static std::shared_ptr<engine::Sprite> Picture(const std::string& name)
    {
        return engine::Sprite::Create(nullptr, {0, 0, 4, 4}, {0.5f, 0.5f}, 100.0f, name);
    }
    engine::Button* Arrow(const char* name)
    {
        GameObject* o = Child(collectionPage, name);
        o->AddComponent<engine::Image>();
        return o->AddComponent<engine::Button>();
    }
    // Silent by default, so that filling the book starts no card, sound or input block; a test of
    // the announcement passes false.
    bool Add(const std::string& id, bool silent = true) { return book->AddToCollection(kCreature, id, silent); }
    // The book's slots as "id" or "-" per slot, pages separated by "|".
    std::string Layout() const
    {
        std::string out;
        for (size_t p = 0; p < book->Pages.Count(); ++p)
        {
            out += p ? "|" : "";
            // A null page adds nothing between its separators, so a lost page shows up in the
            // compared string instead of crashing the helper.
            const Page* pg = book->Pages[p].Get();
            for (size_t i = 0; pg && i < pg->Contents.Length(); ++i)
                out += (i ? " " : "") + (pg->Contents[i]->Empty ? std::string("-") : pg->Contents[i]->ID);
        }
        return out;
    }
    // Needs both signs of a usable arrow, the enabled button and its picture. A false result
    // therefore means that at least one of them is off, not necessarily both.
    bool ArrowOn(const engine::Button* b) const
    {
        return b->IsEnabled() && b->GetComponent<engine::Image>()->sprite() == book->ButtonEnabled;
    }

    Collection* book = nullptr;
    SoundHelperObject* bookSounds = nullptr;
    GameObject* card = nullptr;
    // Counts raises of the event, which duplicates cause too, so it can be higher than the number
    // of creatures in the book.
    int added = 0;
    engine::Event<>::Token addedToken = 0;
};

TEST_F(CollectionTest, CreaturesFillThreeSlotsAPageAndAPageIsAddedOnlyWhenTheLastIsFull)
{
    for (const char* id : {"snail", "frog", "owl", "mole"})
        EXPECT_TRUE(Add(id));
    EXPECT_EQ(Layout(), "snail frog owl|mole - -");
    EXPECT_TRUE(Add("bee"));
    EXPECT_EQ(Layout(), "snail frog owl|mole bee -");
    EXPECT_EQ(book->CollectedIDs(), (std::vector<std::string>{"snail", "frog", "owl", "mole", "bee"}));

    // Pages and slots count from zero: the fifth creature, "bee", has index 4 = 1 * 3 + 1, hence
    // page 1, slot 1.
    PageContent* slot = book->Pages[1]->Slot(1);
    ASSERT_EQ(slot->GetTransform()->childCount(), 1u);
    auto* helper = slot->GetTransform()->GetChild(0)->GetComponent<CollectionAnimatorHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_FALSE(helper->Show) << "a copy in the book plays no appearance";
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_FALSE(input->Blocked);
    EXPECT_TRUE(bookSounds->Requested().empty()) << "silent adds make no sound";
}

TEST_F(CollectionTest, ThePageTheNextCreatureGoesToIsTheFirstWhoseThirdSlotIsEmpty)
{
    Add("snail");
    Add("frog");
    Add("owl");
    Add("mole");
    // Makes a gap by hand in the first slot. The search looks at a page's third slot, still held
    // by "owl", so "bee" goes to page 1 and the gap stays open.
    book->Pages[0]->Slot(0)->Empty = true;
    book->Pages[0]->Slot(0)->ID.clear();
    EXPECT_EQ(Layout(), "- frog owl|mole - -");
    Add("bee");
    EXPECT_EQ(Layout(), "- frog owl|mole bee -") << "page 0's third slot is full, so it is passed over";
}

TEST_F(CollectionTest, ADuplicateOnlyRaisesTheEventAndEveryRequestCounts)
{
    Add("snail");
    int before = added;
    // Asked for loudly on purpose: a silent request would show no card and make no sound even for
    // a new creature, and the checks below would prove nothing.
    EXPECT_FALSE(Add("snail", false));
    EXPECT_EQ(added, before + 1);
    EXPECT_EQ(Layout(), "snail - -");
    EXPECT_FALSE(card->ActiveSelf()) << "no card for a creature already in the book";
    EXPECT_TRUE(bookSounds->Requested().empty());
}

TEST_F(CollectionTest, ANewCreatureIsAnnouncedByACardThatBlocksInputAndFliesToTheHintButton)
{
    float start = engine::Time::time();
    // No step follows before the next checks, so the card, the input block and the sound must come
    // from the call itself. The card starts at zero scale and grows in the steps after it.
    EXPECT_TRUE(Add("owl", false));
    EXPECT_TRUE(card->ActiveSelf());
    EXPECT_TRUE(input->Blocked);
    EXPECT_EQ(bookSounds->Requested(), std::vector<std::string>{"collection_add"});
    EXPECT_EQ(card->GetTransform()->localScale(), engine::Vector3::Zero());

    E().AdvanceTime(0.3);
    EXPECT_EQ(card->GetTransform()->position(), (engine::Vector3{2, 1, 0}));
    EXPECT_EQ(card->GetTransform()->localScale(), engine::Vector3::One());
    // Now 1.0 s after the request, past the first two phases of 0.1 + 0.5 = 0.6 s, so the
    // creature's copy is on the card. Its Show flag is set, unlike that of a copy in the book.
    E().AdvanceTime(0.7);
    ASSERT_EQ(card->GetTransform()->childCount(), 1u) << "the card shows a copy of the creature";
    auto* shown = card->GetTransform()->GetChild(0)->GetComponent<CollectionAnimatorHelper>();
    EXPECT_TRUE(shown->Show);
    EXPECT_EQ(shown->Animator->GetCurrentAnimatorStateInfo().name, "Appear");

    // The card switching itself off marks the end of the sequence. The phases add up to 3.1 s from
    // the request, and the checks after it make sure that input, picture and rotation are back to
    // normal for the next card.
    ASSERT_TRUE(E().StepUntil([&] { return !card->ActiveSelf(); }, 300));
    // Growing, showing, the creature's entrance, holding and flying.
    EXPECT_NEAR(engine::Time::time() - start, 0.1f + 0.5f + 0.25f + 1.75f + 0.5f, 0.1f);
    EXPECT_FALSE(input->Blocked);
    EXPECT_EQ(card->GetTransform()->position(), hintButton->GetTransform()->position());
    EXPECT_EQ(book->CardImage->sprite(), book->CardDefault);
    EXPECT_EQ(card->GetTransform()->rotation(), engine::Quaternion::Identity());
    EXPECT_EQ(hintButtonSkeleton->GetSkeleton()->GetSkin()->Name(), "Notificated");
    // Destruction takes effect in a later step, so the copy is looked for only after the engine
    // has moved on.
    E().Step();
    E().Step();
    EXPECT_EQ(card->GetTransform()->childCount(), 0u) << "the card's copy went with the card";
}

TEST_F(CollectionTest, TheArrowsFollowThePageShownAndOnlyFilledSlotsShow)
{
    Add("snail");
    book->OpenCollection();
    EXPECT_FALSE(ArrowOn(book->LeftButton.Get()));
    EXPECT_FALSE(ArrowOn(book->RightButton.Get()));
    EXPECT_TRUE(book->Pages[0]->Slot(0)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(book->Pages[0]->Slot(1)->GetGameObject()->ActiveSelf());

    // Seven creatures with "snail" make pages of 3, 3 and 1, so there is a middle page on the way
    // from the first to the last.
    for (const char* id : {"frog", "owl", "mole", "bee", "fox", "cow"})
        Add(id);
    ASSERT_EQ(book->Pages.Count(), 3u);
    book->OpenCollection();
    EXPECT_TRUE(ArrowOn(book->RightButton.Get()));
    auto shownPage = [&] {
        // Gives -1 when no page is active and 99 when more than one is: with pages 0 and 2 both
        // active, 0 is replaced by 99. A match with a real index thus proves that exactly one page
        // shows.
        int shown = -1;
        for (size_t p = 0; p < book->Pages.Count(); ++p)
            if (book->Pages[p]->GetGameObject()->ActiveSelf())
                shown = shown < 0 ? static_cast<int>(p) : 99;
        return shown;
    };
    EXPECT_EQ(shownPage(), 0);
    book->SwapRight();
    book->SwapRight();
    EXPECT_EQ(shownPage(), 2);
    EXPECT_FALSE(ArrowOn(book->RightButton.Get()));
    EXPECT_TRUE(ArrowOn(book->LeftButton.Get()));
    book->SwapLeft();
    book->SwapLeft();
    EXPECT_EQ(shownPage(), 0);
    EXPECT_FALSE(ArrowOn(book->LeftButton.Get()));
    EXPECT_TRUE(ArrowOn(book->RightButton.Get()));
}

TEST_F(CollectionTest, AFullBookOfEighteenCreaturesUnlocksTheAchievementAndSeventeenDoNot)
{
    // Eighteen creatures fill six pages of three. The first 17 leave the last slot of the sixth
    // page empty, so the two checks differ by a single slot.
    for (int i = 0; i < 18; ++i)
        book->KeysToCollectionPrefabs.dictionary()["c" + std::to_string(i)] = kCreature;
    for (int i = 0; i < 17; ++i)
        Add("c" + std::to_string(i));
    AchievementsBase* achievements = AchievementsBase::Instance();
    book->checkoutCount();
    EXPECT_FALSE(achievements->Achievements[0].Achieved) << "one slot of the sixth page is empty";
    Add("c17");
    book->checkoutCount();
    EXPECT_TRUE(achievements->Achievements[0].Achieved);
}

TEST_F(CollectionTest, TheBookRefillsSilentlyFromTheSnapshotAndTheSaveManagerReadsItBack)
{
    auto* saves = GameObject::Create("Saves")->AddComponent<SaveLoadMenu>();
    for (const char* id : {"fox", "unknown", "cow", "yak", "bee", "owl"})
        saves->_saveGame->collection.Add(id);
    GameObject* other = Child(hintButton->GetTransform()->parent()->GetGameObject(), "Book2");
    // The fixture's book goes first, and a step completes its destruction, so that the new book is
    // the one behind the save hooks.
    engine::Engine::Destroy(book->GetGameObject());
    E().Step();
    auto* refilled = other->AddComponent<Collection>();
    for (const char* id : {"fox", "cow", "yak", "bee", "owl"})
        refilled->KeysToCollectionPrefabs.dictionary()[id] = kCreature;
    refilled->PagePrefab = "HUD/CollectionPage";
    refilled->ContentHolder = collectionPage->GetTransform();
    // Taken after the new book has its table but before its first step, in which the refill runs.
    // Of the six saved IDs "unknown" has no template, which leaves five requests, kept in saved
    // order. The book has no card or sound helper, and a silent refill needs none.
    int before = added;
    E().Step();
    EXPECT_EQ(added, before + 5) << "each restored creature is one add request; the unknown one is skipped";
    EXPECT_EQ(refilled->CollectedIDs(), (std::vector<std::string>{"fox", "cow", "yak", "bee", "owl"}));
    // The first pair of parentheses fetches the stored hook and the second calls it.
    EXPECT_EQ(SaveServices::CollectedIDs()(), refilled->CollectedIDs());
    EXPECT_TRUE(SaveServices::AddToCollection()("snail") == false) << "no template for it in this book";
    // The same request now succeeds, which shows that the missing table entry was the reason for
    // the refusal above.
    refilled->KeysToCollectionPrefabs.dictionary()["snail"] = kCreature;
    EXPECT_TRUE(SaveServices::AddToCollection()("snail"));
    EXPECT_TRUE(refilled->HasElement("snail"));
}

TEST_F(CollectionTest, TheHintWindowLightsNewCreaturesAndCallsThePlayerOnlyWhenIdleWithEmptyHands)
{
    window->AddToCollection(kCreature, "snail", true);
    EXPECT_TRUE(window->ToEnableOnCollection->ActiveSelf());
    EXPECT_EQ(BroadcastCount("collection"), 1);

    // Switched off by hand so that a second lighting for the same creature would be visible.
    window->ToEnableOnCollection->SetActive(false);
    window->AddToCollection(kCreature, "snail", true);
    EXPECT_FALSE(window->ToEnableOnCollection->ActiveSelf()) << "nothing new";
    EXPECT_EQ(BroadcastCount("collection"), 1);

    auto* coin = AddInteractable<InventoryOnFloorObject>("Coin", 1, 0.5f);
    // Full hands hold back the call to the player but not the creature, which still enters the
    // book.
    player->ObjectInHands = coin;
    window->AddToCollection(kCreature, "frog", true);
    EXPECT_TRUE(book->HasElement("frog"));
    EXPECT_EQ(BroadcastCount("collection"), 1) << "the hands are full";
}

TEST_F(CollectionTest, ABookCopyKeepsItsPoseOnceItsPageIsHidden)
{
    collectionPage->SetActive(true);
    page->SetActive(true);
    Add("snail");
    book->OpenCollection();
    E().Step();
    auto* helper = book->Pages[0]->Slot(0)->GetTransform()->GetChild(0)->GetComponent<CollectionAnimatorHelper>();
    EXPECT_EQ(helper->Animator->GetCurrentAnimatorStateInfo().name, "Default");
    // The animator must be off at once, with no step in between. Since showing the page again does
    // not turn it back on, the copy keeps the pose it had, and its helper stays in place rather
    // than being destroyed.
    collectionPage->SetActive(false);
    EXPECT_FALSE(helper->Animator->IsEnabled());
    collectionPage->SetActive(true);
    E().Step();
    EXPECT_FALSE(helper->Animator->IsEnabled()) << "nothing enables it again";
    EXPECT_FALSE(helper->IsDestroyPending());
}

} // namespace

/*
 * Drives the hint window's controller and reads the result back from the scene: which page objects
 * are active, which picture and height the tabs have, and which skin and animation the button's
 * skeleton shows. Tests start from the HudFixture scene, with the tab images wired in and the page
 * opened. Tab changes show at once, while a notification is cleared on an engine step, so those
 * tests step between a change and its check. The last test asks PlayerServices, whose answers
 * follow the button and the page separately.
 */
#include <gtest/gtest.h>

#include "core/character/PlayerServices.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Image.h"
#include "tests/frontend/hud/HudFixture.h"

using engine::GameObject;

namespace
{

// The window's three tab buttons, each an image with its selected and unselected pictures.
class HintWindowControllerTest : public HudFixture
{
protected:
    void SetUp() override
    {
        // Must come first: window and page are null until the base fixture has built them.
        HudFixture::SetUp();
        // The two heights differ, so SelectedTab can tell a raised tab (12) from a lowered one (4)
        // and from one still at its starting height of 0.
        window->TransformReprActive = 12.0f;
        window->TransformReprInactive = 4.0f;
        struct Wiring
        {
            const char* name;
            // References to the controller's own fields, so filling a row in the loop below wires
            // the window itself.
            engine::Handle<engine::Image>& image;
            std::shared_ptr<engine::Sprite>& active;
            std::shared_ptr<engine::Sprite>& inactive;
            engine::Handle<engine::Transform>& transform;
        };
        Wiring tabs[] = {
            {"JournalTab", window->JournalRepr, window->JournalActive, window->JournalInactive, window->JournalReprTransform},
            {"CollectionTab", window->CollectionRepr, window->CollectionActive, window->CollectionInactive,
             window->CollectionReprTransform},
            {"MinigameTab", window->MinigameRepr, window->MinigameActive, window->MinigameInactive,
             window->MinigameReprTransform},
        };
        for (Wiring& w : tabs)
        {
            GameObject* tab = Child(page, w.name);
            // The x of 3 is a marker: SelectedTab rejects a tab whose x has changed, which catches
            // a selection that moves more than the height.
            tab->GetTransform()->SetLocalPosition({3.0f, 0.0f, -1.0f});
            w.image = tab->AddComponent<engine::Image>();
            w.transform = tab->GetTransform();
            // The sprites have no texture; their names carry the test's information. The " on" and
            // " off" endings are what SelectedTab reads.
            w.active = engine::Sprite::Create(nullptr, {0, 0, 8, 8}, {0.5f, 0.5f}, 100.0f, std::string(w.name) + " on");
            w.inactive = engine::Sprite::Create(nullptr, {0, 0, 8, 8}, {0.5f, 0.5f}, 100.0f, std::string(w.name) + " off");
        }
        // HudFixture leaves the page closed, while these tests begin with an open window.
        page->SetActive(true);
    }

    // "J", "C", "M" for the open pages, in that order.
    std::string OpenPages() const
    {
        return std::string(journal->ActiveSelf() ? "J" : "") + (collectionPage->ActiveSelf() ? "C" : "") +
               (minigamePage->ActiveSelf() ? "M" : "");
    }
    // The selected tab by picture and height, as "J", "C" or "M"; "?" when they disagree.
    std::string SelectedTab() const
    {
        // Needs a tab to have been selected first, because SetUp creates the sprites without
        // putting one on an image.
        const engine::Image* images[] = {window->JournalRepr.Get(), window->CollectionRepr.Get(), window->MinigameRepr.Get()};
        const char* names[] = {"J", "C", "M"};
        std::string selected;
        for (int i = 0; i < 3; ++i)
        {
            bool on = images[i]->sprite()->Name().ends_with(" on");
            float y = images[i]->GetTransform()->localPosition().y;
            // Picture and height must agree: an " on" sprite at height 4 gives "?", and so does an
            // " off" sprite at 12. Exact comparison works because the heights are assigned values,
            // not sums.
            if (on != (y == window->TransformReprActive) || images[i]->GetTransform()->localPosition().x != 3.0f)
                return "?";
            // Letters add up, so two raised tabs read "JC" and none reads "". Comparing with a
            // single letter therefore also proves that the other tabs are lowered.
            if (on)
                selected += names[i];
        }
        return selected;
    }
    std::string Skin() const { return hintButtonSkeleton->GetSkeleton()->GetSkin()->Name(); }
    std::string Playing() const
    {
        // Track 0 has no entry when nothing plays; that reads as an empty name.
        auto* entry = hintButtonSkeleton->GetAnimationState()->GetCurrent(0);
        return entry ? entry->AnimationName() : "";
    }
};

// One row of the tab test: name chooses the entry point in Select, and page is the letter expected
// from both OpenPages and SelectedTab.
struct TabCase
{
    const char* name;
    const char* page;
};

// The tab's own entry point, opened with force.
void Select(HintWindowController& window, const std::string& tab)
{
    // Any name other than the first two falls through to the minigame.
    if (tab == "journal")
        window.OnJournal(true);
    else if (tab == "collection")
        window.OnCollection(true);
    else
        window.OnMinigame(true);
}

TEST_F(HintWindowControllerTest, EachTabOpensItsPageAloneAndSelectsItsPicture)
{
    const TabCase cases[] = {
        {"journal", "J"},
        {"collection", "C"},
        {"minigame", "M"}, // the deal hides the tip of an unsolved screen
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Opening all three pages first means that a single letter afterwards proves the other two
        // were closed by the call.
        for (GameObject* p : {journal, collectionPage, minigamePage})
            p->SetActive(true);
        // Both are switched on by hand so that finding them off afterwards is the work of the tab
        // change, not of the fixture's starting state.
        game->Tips->SetActive(true);
        game->ButtonToActivate->SetActive(true);

        Select(*window, c.name);
        EXPECT_EQ(OpenPages(), c.page);
        EXPECT_EQ(SelectedTab(), c.page);
        EXPECT_FALSE(game->ButtonToActivate->ActiveSelf());
        EXPECT_FALSE(game->Tips->ActiveSelf());
    }
}

TEST_F(HintWindowControllerTest, AnOpenTabIsLeftAloneUnlessForced)
{
    window->OnJournal(true);
    // Puts the pages in a state that a real tab change would correct, so a call that does nothing
    // can be told from one that runs.
    collectionPage->SetActive(true);
    window->OnJournal(false);
    EXPECT_EQ(OpenPages(), "JC") << "the Journal page was open, so nothing changes";
    window->OnJournal(true);
    EXPECT_EQ(OpenPages(), "J");

    // The Minigame page is closed here, so this unforced call goes through. The next one finds it
    // open and leaves the reopened Journal alone.
    window->OnMinigame(false);
    journal->SetActive(true);
    window->OnMinigame(false);
    EXPECT_EQ(OpenPages(), "JM");
    EXPECT_EQ(SelectedTab(), "M");
}

TEST_F(HintWindowControllerTest, ANotificationLastsUntilTheWindowIsOpenWithItsIndicatorOff)
{
    auto* indicator = Child(page, "NotifIndicator");
    window->NotifIndicator = indicator;
    page->SetActive(false);

    window->NewMessage();
    EXPECT_EQ(Skin(), "Notificated");
    EXPECT_EQ(Playing(), "new_message");
    // Time alone must not clear the skin: two seconds pass with the page closed and it stays.
    E().AdvanceTime(2.0);
    EXPECT_EQ(Skin(), "Notificated") << "the window is closed";

    page->SetActive(true);
    E().Step();
    EXPECT_EQ(Skin(), "Notificated") << "the indicator is on";

    // Overwrites the track, so that finding "new_message" again proves a replay and not a leftover
    // entry.
    hintButtonSkeleton->GetAnimationState()->SetAnimation(0, "idle", false);
    window->NewMessage();
    EXPECT_EQ(Playing(), "new_message") << "a second message replays the animation";
    indicator->SetActive(false);
    E().Step();
    EXPECT_EQ(Skin(), "default");

    window->NewMessage();
    EXPECT_EQ(Skin(), "Notificated") << "news while the window is open shows until the next check";
    E().Step();
    EXPECT_EQ(Skin(), "default");
}

TEST_F(HintWindowControllerTest, AButtonHiddenSinceTheStartTakesNewsAndShowsItOnceItAppears)
{
    // Removes the fixture's controller, so that Instance() can refer to the one made below.
    engine::Engine::Destroy(hintButton);
    E().Step();
    auto* hidden = Child(page->ParentObject(), "HiddenButton");
    // Deactivated before its components are added, so the controller and skeleton join an object
    // that is already hidden. Initialize is not called on the skeleton either; the assertions
    // below show that it has a state once NewMessage has run.
    hidden->SetActive(false);
    auto* skeleton = hidden->AddComponent<engine::SkeletonGraphic>();
    skeleton->DataAsset = engine::SkeletonDataAsset::Load("HudButton");
    auto* hiddenWindow = hidden->AddComponent<HintWindowController>();
    hiddenWindow->WholeWindow = page;

    ASSERT_EQ(HintWindowController::Instance(), hiddenWindow) << "creatures and news reach a hidden button";
    hiddenWindow->NewMessage();
    ASSERT_NE(skeleton->GetAnimationState(), nullptr);
    EXPECT_EQ(skeleton->GetSkeleton()->GetSkin()->Name(), "Notificated");
    EXPECT_EQ(skeleton->GetAnimationState()->GetCurrent(0)->AnimationName(), "new_message");
    // The hook answers for the visible button, so it is false even though Instance() already
    // returns this controller.
    EXPECT_FALSE(PlayerServices::Ask(PlayerServices::HintWindowActive()));

    page->SetActive(true);
    E().Step();
    EXPECT_EQ(skeleton->GetSkeleton()->GetSkin()->Name(), "Notificated") << "the player has not seen the button";
    hidden->SetActive(true);
    E().Step();
    EXPECT_EQ(skeleton->GetSkeleton()->GetSkin()->Name(), "default");
}

TEST_F(HintWindowControllerTest, ThePlayerSeesTheWindowAndItsWholeWindowThroughItsHooks)
{
    EXPECT_TRUE(PlayerServices::Ask(PlayerServices::HintWindowActive()));
    EXPECT_TRUE(PlayerServices::Ask(PlayerServices::HintWholeWindowActive()));
    // The two hooks differ: closing the page turns off the whole-window answer, and hiding the
    // button turns off the window answer.
    page->SetActive(false);
    EXPECT_FALSE(PlayerServices::Ask(PlayerServices::HintWholeWindowActive()));
    hintButton->SetActive(false);
    EXPECT_FALSE(PlayerServices::Ask(PlayerServices::HintWindowActive()));
}

} // namespace

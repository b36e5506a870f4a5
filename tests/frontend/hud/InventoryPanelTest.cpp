/*
 * Follows items from the player's inventory to the screen: the button's first appearance and later
 * bounces, the opening and closing of the panel, and the removal of items and their slots. The
 * InventoryTest fixture wires a panel, a grid, a button and an animator by hand, and the tests
 * read the results from those objects and from the recorded sounds. The last two tests use the
 * "Frontend/HUD" template on the plain GameplayFixture instead, to check its layout and its saved
 * objects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "core/inventory/InventoryObjectUI.h"
#include "core/inventory/InventoryUIManager.h"
#include "engine/camera/Camera.h"
#include "engine/interface/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/Animator.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "frontend/hud/GameplayUIManager.h"
#include "frontend/hud/HintButtonAppear.h"
#include "persistence/save/ObjectIdentifier.h"
#include "tests/core/support/GameplayFixture.h"

using engine::GameObject;

namespace
{

// Counts exact matches in the whole list, so a sound from an earlier part of a test is included.
int CountOf(const std::vector<std::string>& list, const std::string& what)
{
    return static_cast<int>(std::count(list.begin(), list.end(), what));
}

// The HUD's panel as a location scene carries it: the panel (closed), its grid, the button (hidden
// until the first item), and the state animator on the HUD object whose "Close" end reports back.
class InventoryTest : public GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        auto* camera = GameObject::Create("Main Camera");
        // A test fetches this camera through Camera::main() and moves it, so it needs the main
        // camera's tag.
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();

        auto* hudObject = GameObject::Create("HUD");
        // Sits on the HUD object, which stays active, and not on the panel, which is deactivated
        // when it closes.
        animator = hudObject->AddComponent<engine::Animator>();
        animator->SetController(engine::AnimatorController::Find("InventoryPanel"));
        auto* panelObject = GameObject::Create("InventoryPanel");
        panel = panelObject->AddComponent<InventoryUIManager>();
        sounds = panelObject->AddComponent<SoundHelperObject>();
        auto* skeleton = panelObject->AddComponent<engine::SkeletonGraphic>();
        skeleton->DataAsset = engine::SkeletonDataAsset::Load("InventoryPanel");
        skeleton->Initialize(true);
        auto* grid = GameObject::Create("Grid");
        grid->GetTransform()->SetParent(panelObject->GetTransform());
        button = GameObject::Create("InventoryButton");
        button->AddComponent<SoundHelperObject>();
        button->SetActive(false);

        panel->SoundHelper = sounds;
        panel->SkeletonGraphic = skeleton;
        panel->InventoryAnimator = animator;
        panel->GridLayoutTransform = grid->GetTransform();
        panel->InventoryButton = button->GetTransform();
        panel->UIRepresentationPrefab = "HUD/InventorySlot";
        hud = hudObject->AddComponent<GameplayUIManager>();
        hud->InventoryManager = panel;
        hud->InventoryButton = button;
        // Matches the hidden button above. The first item is expected to turn both on.
        hud->InventoryActive = false;
        // The panel gets one frame while active before it is closed, and a second step follows so
        // that tests start from a settled scene.
        E().Step();
        panelObject->SetActive(false);
        E().Step();
    }

    // Makes an item that belongs to no inventory yet; Add is the variant that hands it to the
    // player.
    InventoryObjectRef Item(const std::string& key)
    {
        auto item = std::make_shared<InventoryObject>();
        item->Key = key;
        return item;
    }
    // Returns the same shared pointer that went into the inventory, so a test can compare
    // identities and call Destroy on it later.
    InventoryObjectRef Add(const std::string& key)
    {
        auto item = Item(key);
        player->PlayerInventory->AddObjectToInventory(item, false);
        return item;
    }
    // Writes each entry as key and stored index, for example "c@1" for the second item. One
    // comparison thus checks order, numbering and the absence of empty entries.
    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        for (auto& item : player->PlayerInventory->InventoryObjects)
            keys.push_back(item ? item->Key + "@" + std::to_string(item->InventoryIndex) : "null");
        return keys;
    }
    std::string Skin() const
    {
        // Without a current skin the name reads as empty.
        const auto* s = panel->SkeletonGraphic->GetSkeleton()->GetSkin();
        return s ? s->Name() : "";
    }

    GameplayUIManager* hud = nullptr;
    InventoryUIManager* panel = nullptr;
    SoundHelperObject* sounds = nullptr;
    engine::Animator* animator = nullptr;
    GameObject* button = nullptr;
};

TEST_F(InventoryTest, TheFirstItemShowsTheButtonAndLaterOnesBounceItOncePerFrame)
{
    Add("key");
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_TRUE(hud->InventoryActive);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Bounce");
    EXPECT_EQ(CountOf(sounds->Requested(), "appear"), 1);
    // Bouncing() reports the button's own bounce, not the animator state named "Bounce". The first
    // item sets that state and leaves Bouncing() false.
    EXPECT_FALSE(panel->Bouncing());

    // Both items arrive with no step between them, so they fall into the same frame.
    Add("coin");
    Add("rope");
    EXPECT_TRUE(panel->Bouncing());
    // The condition below doubles as a sampler: it runs during the stepping and keeps the largest
    // scale seen. The real peak can lie between two samples, hence the tolerance of 0.03 around
    // 1.2.
    float peak = 1.0f;
    ASSERT_TRUE(E().StepUntil(
        [&] {
            peak = std::max(peak, button->GetTransform()->localScale().x);
            return !panel->Bouncing();
        },
        120));
    EXPECT_NEAR(peak, 1.2f, 0.03f);
    // Compared exactly: the bounce has to end at full size, not just near it.
    EXPECT_EQ(button->GetTransform()->localScale(), engine::Vector3::One());
    EXPECT_EQ(CountOf(sounds->Requested(), "appear"), 1) << "a bounce makes no sound";
    EXPECT_EQ(panel->GridLayoutTransform->childCount(), 3u);
}

TEST_F(InventoryTest, TheOpenPanelClosesItselfAfterFiveSecondsAndACameraMoveClosesItSilently)
{
    Add("key");
    panel->OnInventoryButton();
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(panel->UIInventoryActive);
    EXPECT_EQ(Skin(), "Opened");
    EXPECT_EQ(CountOf(sounds->Requested(), "open"), 1);

    // Stops half a second short of the limit; the wait below then has 120 steps for the rest of
    // the time and the closing animation.
    E().AdvanceTime(4.5);
    EXPECT_TRUE(panel->UIInventoryActive) << "not yet: 5 s since the last use";
    ASSERT_TRUE(E().StepUntil([&] { return !panel->GetGameObject()->ActiveSelf(); }, 120))
        << "the closing animation's end deactivates the panel through the HUD";
    EXPECT_FALSE(panel->UIInventoryActive);
    EXPECT_EQ(CountOf(sounds->Requested(), "close"), 0) << "closing by itself is silent";

    panel->OnInventoryButton();
    E().Step();
    // Taken after the panel has opened, so that the opening sounds do not count against the silent
    // close.
    size_t heard = sounds->Requested().size();
    engine::Camera::main()->GetTransform()->SetPosition({1, 0, -10});
    E().Step();
    // One step is enough here, whereas the timed close waits for its animation to end.
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(sounds->Requested().size(), heard);

    panel->DisableAutoClose = true;
    panel->OnInventoryButton();
    E().Step();
    // Differs from the position set earlier, so it is a real move. Reusing x = 1 would leave the
    // camera where it was and prove nothing.
    engine::Camera::main()->GetTransform()->SetPosition({2, 0, -10});
    E().Step();
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
}

TEST_F(InventoryTest, PressingTheButtonOfAnEmptyOpenPanelClosesAtOnce)
{
    // No item has been added, and no step runs between the presses, so the second one has to close
    // the panel within the call itself.
    panel->OnInventoryButton();
    ASSERT_TRUE(panel->UIInventoryActive);
    panel->OnInventoryButton();
    EXPECT_FALSE(panel->UIInventoryActive);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    // One click for each press, while "close" is heard once, since the player closes the panel
    // here and not the timer.
    EXPECT_EQ(CountOf(sounds->Requested(), "click"), 2);
    EXPECT_EQ(CountOf(sounds->Requested(), "close"), 1);
}

TEST_F(InventoryTest, DestroyRemovesThatItemByIdentityAndRenumbersTheRest)
{
    auto a = Add("a");
    auto b = Add("b");
    auto c = Add("c");
    // Fetched through the item while it is still in the inventory; the slot in turn has to point
    // back to the same item.
    GameObject* slotB = b->UIRepresentation.Get();
    ASSERT_NE(slotB, nullptr);
    ASSERT_NE(slotB->GetComponent<InventoryObjectUI>(), nullptr);
    EXPECT_EQ(slotB->GetComponent<InventoryObjectUI>()->ConnectedTo, b);

    b->InventoryIndex = 0; // stale: the item must still be found by identity
    // With the stale index 0, a removal by index would take "a" and leave "b" and "c". The
    // expected result keeps "a" and moves "c" from 2 to 1.
    b->Destroy();
    // Gives the removed slot a frame to leave the grid before the children are counted.
    E().Step();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"a@0", "c@1"}));
    EXPECT_EQ(panel->GridLayoutTransform->childCount(), 2u);

    // The item itself still exists, because this test holds a shared pointer to it.
    b->Destroy();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"a@0", "c@1"})) << "a second Destroy is harmless";
}

TEST_F(InventoryTest, DestroyingAHandItemLeavesTheInventoryAndPutsTheCarriedObjectDown)
{
    Add("a");
    auto big = Item("crate");
    big->HandObject = true;
    // The crate was never added to the inventory, so Destroy has to take the hand-object path. The
    // one stored item stays, and "grab_out" is broadcast.
    big->Destroy();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"a@0"}));
    EXPECT_NE(std::find(Broadcasts().begin(), Broadcasts().end(), "grab_out"), Broadcasts().end());
}

// The HUD as locations carry it lays its slots out in the grid, and puts a slot back in its place
// after a drag has left it where it was dropped.
TEST_F(GameplayFixture, TheHudTemplatesGridPlacesItsSlotsAndPutsADraggedOneBack)
{
    GameObject* hudObject = E().Scenes().Instantiate("Frontend/HUD");
    ASSERT_NE(hudObject, nullptr);
    // The argument includes inactive objects, so the panel is found even when the template keeps
    // it closed.
    InventoryUIManager* panel = hudObject->GetComponentInChildren<InventoryUIManager>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GridLayoutTransform.Get(), nullptr);
    panel->GetGameObject()->SetActive(true);
    GameObject* first = E().Scenes().Instantiate(panel->UIRepresentationPrefab, panel->GridLayoutTransform.Get());
    GameObject* second = E().Scenes().Instantiate(panel->UIRepresentationPrefab, panel->GridLayoutTransform.Get());
    ASSERT_TRUE(first && second);
    // The slots' positions are read after a step, because the grid places them during the frame.
    E().Step();
    auto* a = first->GetComponent<engine::RectTransform>();
    auto* b = second->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(a && b);
    // A copy, so moving the slot below does not change the value it is compared with.
    const engine::Vector2 placed = b->anchoredPosition();
    EXPECT_NE(a->anchoredPosition(), placed) << "the slots lie side by side";

    // Stands in for a drop: the slot is moved away without any drag events, and the next step has
    // to return it to exactly the same place.
    b->SetAnchoredPosition(placed + engine::Vector2{400, 300});
    E().Step();
    EXPECT_EQ(b->anchoredPosition(), placed);
}

// The HUD's own state (whether the inventory button shows, whether each button's entrance is still
// to come) is part of a saved game: a restored game keeps the inventory button it had.
TEST_F(GameplayFixture, TheHudTemplatesStateAndButtonsAreSavedObjects)
{
    GameObject* hudObject = E().Scenes().Instantiate("Frontend/HUD");
    ASSERT_NE(hudObject, nullptr);
    auto* hud = hudObject->GetComponent<GameplayUIManager>();
    ASSERT_NE(hud, nullptr);
    // No game is saved here. The test checks that the HUD and both buttons carry the identifier
    // component.
    EXPECT_NE(hudObject->GetComponent<ObjectIdentifier>(), nullptr) << "the HUD";
    ASSERT_NE(hud->InventoryButton.Get(), nullptr);
    EXPECT_NE(hud->InventoryButton->GetComponent<ObjectIdentifier>(), nullptr) << "the inventory button";
    auto* hint = hudObject->GetComponentInChildren<HintButtonAppear>(true);
    ASSERT_NE(hint, nullptr);
    EXPECT_NE(hint->GetGameObject()->GetComponent<ObjectIdentifier>(), nullptr) << "the hint button";
}

} // namespace


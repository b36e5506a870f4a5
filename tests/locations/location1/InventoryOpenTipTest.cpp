/*
 * Drives the tutorial that shows the player how to open the inventory, frame by frame in a small
 * built scene. The fixture makes a closed panel first; MakeTip then wires the tip to three pointer
 * skeletons, an overlay and a shared spot material, and GiveItem supplies the condition that
 * starts it. From there the tests act as the player by flipping the panel's flag or forcing a
 * transition, and read the result from the input lock, the material and the playing animations.
 * The last test does without the tip and checks a separate helper that darkens the screen between
 * button and panel.
 */
#include "locations/location1/ControlPult.h"
#include "locations/location1/InventoryDarkenerHelp.h"
#include "locations/location1/InventoryOpenTip.h"
#include "tests/locations/location1/BodiesScene.h"

#include "core/inventory/InventoryUIManager.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "frontend/effects/Darkener.h"
#include "frontend/hud/GameplayUIManager.h"
#include "frontend/menus/ButtonExtended.h"

using location1::InventoryOpenTip;

namespace
{

TEST(InventoryOpenTipScale, NarrowerThanSixteenByNineScalesThePointerDown)
{
    struct Case
    {
        float width, height, factor;
    };
    // The factor is the aspect ratio over 16:9, capped at 1. For 1024x768 it is 1.3333 / 1.7778 =
    // 0.75, while 2560x1080 would give 1.33 and stays at 1.
    const Case cases[] = {{1024, 768, 0.75f}, {1920, 1080, 1.0f}, {2560, 1080, 1.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(InventoryOpenTip::PointerScale(c.width / c.height), c.factor, 1e-4f) << c.width << "x" << c.height;
}

class InventoryOpenTipTest : public BodiesScene
{
protected:
    void SetUp() override
    {
        BodiesScene::SetUp();
        auto* hud = engine::GameObject::Create("HUD")->AddComponent<GameplayUIManager>();
        auto* panelObject = engine::GameObject::Create("InventoryPanel");
        // The panel object starts inactive, which is the closed inventory; the darkener test later
        // opens it by activating this same object.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<InventoryUIManager>();
        hud->InventoryManager = panel;
        E().Step();
    }

    // Builds the whole tip and returns it after one frame. The tip's object stays inactive until
    // every reference and the animation callback are in place, so enabling it finds nothing unset.
    // The player has no item yet, so the tutorial is still waiting when this returns.
    InventoryOpenTip* MakeTip()
    {
        first = Skeleton("Pointer1", {{"fade_in", 0.3f}, {"1", 0.5f}, {"fade_out", 0.3f}});
        second = Skeleton("Pointer2", {{"fade_in", 0.3f}, {"4", 0.5f}, {"fade_out", 0.3f}});
        third = Skeleton("Pointer3", {{"5", 0.5f}, {"fade_out", 0.3f}});
        overlay = engine::GameObject::Create("Overlay")->AddComponent<engine::Image>();
        overlay->GetGameObject()->SetActive(false);
        material = engine::Material::Create(nullptr, "spots");
        // These x values differ from the 6.82 and 9.25 expected once the tutorial is over, so a
        // tip that left the material alone would fail the checks.
        material->SetVector("_FirstPosition", {1, 1, 0, 0});
        material->SetVector("_SecondPosition", {3, 2, 0, 0});
        pult = AddInteractable<location1::ControlPult>("ControlPult", 1, 0.5f, false);
        button = engine::GameObject::Create("InventoryButton")->AddComponent<ButtonExtended>();
        // Set to true so that the later check for false proves the tip cleared it.
        button->BlockedOnInputBlock = true;
        button->GetTransform()->SetPosition({-5, 4, 0});
        placeholder = engine::GameObject::Create("Placeholder")->GetTransform();
        placeholder->SetPosition({2, -1, 0});
        pointer = engine::GameObject::Create("StoneTip")->GetTransform();
        auto* o = engine::GameObject::Create("InventoryOpenTip");
        o->SetActive(false);
        auto* tip = o->AddComponent<InventoryOpenTip>();
        tip->FadeImage = overlay;
        tip->Animator = first;
        tip->AnimatorSecond = second;
        tip->AnimatorThird = third;
        tip->MeshRenderer = first->GetGameObject()->AddComponent<engine::MeshRenderer>();
        tip->MeshRendererSecond = second->GetGameObject()->AddComponent<engine::MeshRenderer>();
        tip->MeshRendererThird = third->GetGameObject()->AddComponent<engine::MeshRenderer>();
        tip->MapToBe = map;
        tip->MaterialToMakeUp = material;
        tip->ControlPult = pult;
        tip->InventoryButtonTransform = button->GetTransform();
        tip->StoneTipTransformOverride = pointer;
        tip->StoneTipTransformPlaceholder = placeholder;
        tip->InventoryButton = button;
        // What the scene's action table binds on the first pointer.
        first->GetAnimationState()->OnComplete.Add([tip](engine::TrackEntry* e) {
            // One callback receives the completions of all animations on this skeleton, so it
            // picks by name; a finished fade_out falls through and does nothing here.
            if (e->AnimationName() == "fade_in")
                tip->HandleFadedIn(e);
            else if (e->AnimationName() == "1")
                tip->HandleInventoryOpenCycleComplete(e);
        });
        o->SetActive(true);
        E().Step();
        return tip;
    }

    // Replaces the player's inventory with a new one that holds a single stone. The tip reacts to
    // it in the frames that follow, not in this call.
    void GiveItem()
    {
        auto stone = std::make_shared<InventoryObject>();
        stone->Key = "Stone";
        player->PlayerInventory = std::make_shared<PlayerCharacter::Inventory>();
        player->PlayerInventory->InventoryObjects = engine::Array<InventoryObjectRef>::Of({stone});
    }

    // Set by SetUp, while the pointers below stay null until MakeTip has run.
    InventoryUIManager* panel = nullptr;
    engine::SkeletonAnimation* first = nullptr;
    engine::SkeletonAnimation* second = nullptr;
    engine::SkeletonAnimation* third = nullptr;
    engine::Image* overlay = nullptr;
    std::shared_ptr<engine::Material> material;
    location1::ControlPult* pult = nullptr;
    ButtonExtended* button = nullptr;
    engine::Transform* placeholder = nullptr;
    engine::Transform* pointer = nullptr;
};

TEST_F(InventoryOpenTipTest, StartsOnItsScreenWithAnItemAndLeavesOnlyTheInventoryButton)
{
    MakeTip();
    // A whole second without an item must change nothing, which shows that the item and not the
    // passing time starts the tutorial.
    StepSeconds(1.0);
    EXPECT_EQ(input->Exception.Get(), nullptr);
    EXPECT_FALSE(overlay->GetGameObject()->ActiveSelf());

    GiveItem();
    StepSeconds(0.1);
    EXPECT_EQ(input->Exception.Get(), pult->GetTransform());
    EXPECT_TRUE(overlay->GetGameObject()->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(input->Blocked);
    // With this flag cleared the button still answers during the input block, so the player has
    // one way forward.
    EXPECT_FALSE(button->BlockedOnInputBlock);
    EXPECT_FLOAT_EQ(overlay->color().a, 0.6f);
    engine::Vector4 spot1 = material->GetVector("_FirstPosition");
    engine::Vector4 spot2 = material->GetVector("_SecondPosition");
    EXPECT_FLOAT_EQ(spot1.x, -5.0f);
    EXPECT_FLOAT_EQ(spot1.y, 4.0f);
    // The second spot keeps its offset from the first (9.25 - 6.82, 0).
    EXPECT_NEAR(spot2.x - spot1.x, 2.43f, 1e-4f);
    EXPECT_FLOAT_EQ(pointer->position().x, 2.0f);

    // The panel is kept from closing for as long as the block lasts.
    for (int i = 0; i < 10; ++i)
    {
        StepSeconds(1.0);
        EXPECT_FLOAT_EQ(panel->LastActionTime(), engine::Time::time());
    }
    // The animation lasts 0.5 s and over ten seconds have passed, so the hint must be repeating
    // until the inventory opens.
    EXPECT_EQ(Playing(first), "1");
}

TEST_F(InventoryOpenTipTest, OpeningTheInventoryLeadsToTheDragStepAndTheInsertionEndsIt)
{
    engine::Screen::SetResolution(1024, 768);
    InventoryOpenTip* tip = MakeTip();
    GiveItem();
    StepSeconds(1.0);
    panel->UIInventoryActive = true;
    // What may lie between is the rest of a cycle of "1" (up to 0.5 s), a fade_out and a fade_in
    // of 0.3 s each, 1.1 s together and well inside the limit.
    ASSERT_TRUE(StepFor([&] { return Playing(second) == "4"; }, 2.0));
    EXPECT_NEAR(pointer->localScale().x, 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(material->GetFloat("_ChangePoint1"), 2.3f);
    EXPECT_FLOAT_EQ(material->GetFloat("_ChangePoint2"), 0.4f);
    // 2.0 is the placeholder's x, so the first spot has moved there from the button at -5.
    EXPECT_FLOAT_EQ(material->GetVector("_FirstPosition").x, 2.0f);
    EXPECT_TRUE(input->Blocked);

    // The transition stands in for the stone being inserted. Input is released at once, while the
    // overlay stays until the 0.3 s fade_out has ended.
    player->SetTransition(Transition::PlayerAnimating);
    StepSeconds(0.1);
    EXPECT_FALSE(input->Blocked);
    EXPECT_EQ(input->Exception.Get(), nullptr);
    EXPECT_EQ(Playing(second), "fade_out");
    StepSeconds(0.3);
    EXPECT_FALSE(overlay->GetGameObject()->ActiveSelf());

    // Taught once, the tutorial switches itself off; the shared material gets its resting values back
    // (the positions as the inventory step found them).
    EXPECT_FALSE(tip->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(material->GetFloat("_ChangePoint1"), 0.8f);
    EXPECT_FLOAT_EQ(material->GetFloat("_ChangePoint2"), -0.5f);
    EXPECT_FLOAT_EQ(material->GetVector("_FirstPosition").x, 6.82f);
    EXPECT_FLOAT_EQ(material->GetVector("_SecondPosition").x, 9.25f);
    // The resolution is set through a static call and not held by the fixture, so the test puts
    // the usual size back itself.
    engine::Screen::SetResolution(1920, 1080);
}

TEST_F(InventoryOpenTipTest, DarkenerHelpBlocksFromTheButtonToTheOpenPanel)
{
    auto* darkener = engine::GameObject::Create("Darkener")->AddComponent<Darkener>();
    darkener->DarkValue = 0.5f;
    auto* inventoryButton = engine::GameObject::Create("InventoryButton");
    inventoryButton->SetActive(false);
    auto* help = engine::GameObject::Create("Help")->AddComponent<location1::InventoryDarkenerHelp>();
    help->Darkener = darkener;
    help->Inventory = panel->GetGameObject();
    help->InventoryButton = inventoryButton;
    StepSeconds(1.0);
    EXPECT_FALSE(input->Blocked);
    inventoryButton->SetActive(true);
    StepSeconds(0.5);
    EXPECT_TRUE(input->Blocked);
    // Checked as more than zero because the darkness may still be rising; the two seconds after
    // the panel opens give it time to fall back to exactly zero.
    EXPECT_GT(darkener->CurrentAmount(), 0.0f);
    panel->GetGameObject()->SetActive(true);
    StepSeconds(2.0);
    EXPECT_FALSE(input->Blocked);
    EXPECT_FLOAT_EQ(darkener->CurrentAmount(), 0.0f);
}

} // namespace

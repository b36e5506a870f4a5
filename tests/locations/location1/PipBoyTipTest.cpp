/*
 * Follows the tip from its appearance through the pickup to the moment saving is allowed again,
 * and checks how it shares the save block with the door after a load. MakeTip wires a tip to its
 * device skeleton, overlay, sounds, interface object and hint button, and can leave it inactive so
 * that a test chooses the start order. Progress is read from the shared input object, the
 * skeletons, the overlay's alpha and the checkpoint count, often against a time taken at the
 * pickup.
 */
#include "locations/location1/Door.h"
#include "locations/location1/PipBoyTip.h"
#include "tests/locations/location1/BodiesScene.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Image.h"
#include "frontend/hud/HintButtonAppear.h"

using location1::PipBoyTip;

namespace
{

class PipBoyTipTest : public BodiesScene
{
protected:
    // Passing used as true imitates a save made after the pickup. Passing start as false returns
    // the tip wired but inactive and without a step, which the load tests need to decide what
    // starts first.
    PipBoyTip* MakeTip(bool used = false, bool start = true)
    {
        device = Skeleton("Device", {{"fade_in", 0.5f}, {"2", 1.0f}, {"fade_out", 0.5f}});
        overlay = engine::GameObject::Create("Overlay")->AddComponent<engine::Image>();
        overlay->GetGameObject()->SetActive(false);
        ui = engine::GameObject::Create("PipBoyUI");
        ui->SetActive(false);
        auto* appearObject = engine::GameObject::Create("HintButton");
        appearObject->SetActive(false);
        appear = appearObject->AddComponent<HintButtonAppear>();
        sounds = Sounds("TipSounds");
        PipBoyTip* tip = AddInteractable<PipBoyTip>("PipBoyTip", 1, 0.5f, false);
        // The object stays inactive while its references and the _used flag are filled in, so
        // enabling it finds everything in place.
        tip->GetGameObject()->SetActive(false);
        collider = tip->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        renderer = tip->GetGameObject()->AddComponent<engine::SpriteRenderer>();
        tip->GetTransform()->SetPosition({3, 1, 0});
        tip->Animator = device;
        tip->PipBoyUI = ui;
        tip->FadeImage = overlay;
        tip->HintButtonAppear = appear;
        tip->SoundHelper = sounds;
        SetField(tip, "_used", used);
        if (start)
        {
            tip->GetGameObject()->SetActive(true);
            E().Step();
        }
        return tip;
    }

    engine::SkeletonAnimation* device = nullptr;
    engine::Image* overlay = nullptr;
    engine::GameObject* ui = nullptr;
    HintButtonAppear* appear = nullptr;
    SoundHelperObject* sounds = nullptr;
    engine::BoxCollider2D* collider = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(PipBoyTipTest, ShowsOnceThePlayerIsIdleAndOnlyTheDeviceTakesTaps)
{
    player->SetTransition(Transition::PlayerAnimating);
    // The player is put into the animating state with a 0.1 second animation, which gives the tip
    // something to wait for. The first checks then see no device animation and no input exception
    // yet.
    girl->SetSituativeAnimation("Level 1-1 - lever", 0.1f);
    PipBoyTip* tip = MakeTip();
    E().Step();
    EXPECT_EQ(Playing(device), "");
    EXPECT_EQ(input->Exception.Get(), nullptr);
    ASSERT_TRUE(StepFor([&] { return Playing(device) == "fade_in"; }, 3.0));
    // From the moment the device fades in, the tip's transform is the input exception, which is
    // what limits taps to it.
    EXPECT_EQ(input->Exception.Get(), tip->GetTransform());
    EXPECT_EQ(renderer->sortingOrder(), 4);
    // Only the depth moves: z goes from the 0 set in MakeTip to -9, while x keeps its 3.
    EXPECT_FLOAT_EQ(tip->GetTransform()->position().z, -9.0f);
    EXPECT_FLOAT_EQ(tip->GetTransform()->position().x, 3.0f);
    // The fade-in lasts 0.5 seconds, so after 0.6 the device has gone on to its next animation and
    // the overlay has reached an alpha of 0.6. The later check makes sure the alpha holds there
    // instead of climbing on.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(overlay->color().a, 0.6f);
    EXPECT_EQ(Playing(device), "2");
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(overlay->color().a, 0.6f);
}

TEST_F(PipBoyTipTest, PickupShowsTheHintButtonThenSavesAndFreesSaving)
{
    // Saving starts out blocked so that the test can see exactly when the sequence lets go of it.
    input->BlockSaves = true;
    PipBoyTip* tip = MakeTip();
    StepSeconds(1.0);
    tip->OnMouseDown();
    ASSERT_TRUE(StepFor([&] { return GetField<bool>(tip, "_used"); }, 5.0));
    // All the later times are measured from the step in which _used was seen to change, so the
    // walk or wait before the pickup does not affect them.
    float used = engine::Time::time();
    EXPECT_TRUE(Requested(sounds, "use"));
    EXPECT_FALSE(collider->IsEnabled());
    EXPECT_EQ(Playing(girl), "Level 1-2 - pip-boy pickup");
    EXPECT_EQ(Playing(device), "fade_out");
    EXPECT_EQ(FalseGestures(), 0);
    // A second use changes nothing.
    tip->OnUse();
    // Still a single request, so the repeated use neither plays the sound again nor starts a
    // second sequence.
    EXPECT_EQ(Requests(sounds).size(), 1u);

    StepFor([&] { return !renderer->IsEnabled(); }, 2.0);
    // The schedule after the pickup: the renderer is off at 1.1 seconds, the interface object is
    // on at 1.733, and the appear sound comes at 4.333, which is 2.6 seconds after the interface.
    // The 0.02 tolerance leaves room for the length of a step.
    EXPECT_NEAR(engine::Time::time() - used, 1.1f, 0.02f);
    ASSERT_TRUE(StepFor([&] { return ui->ActiveSelf(); }, 1.0));
    EXPECT_NEAR(engine::Time::time() - used, 1.733f, 0.02f);
    EXPECT_EQ(Broadcasts().back(), "idle");
    ASSERT_TRUE(StepFor([&] { return Requested(sounds, "appear"); }, 3.0));
    EXPECT_NEAR(engine::Time::time() - used, 4.333f, 0.02f);
    StepSeconds(0.5);
    EXPECT_FALSE(input->Blocked);
    EXPECT_EQ(input->Exception.Get(), nullptr);
    EXPECT_FLOAT_EQ(overlay->color().a, 0.0f);
    // The checkpoint waits for the hint button's appearance.
    int before = checkpoints;
    StepSeconds(2.0);
    EXPECT_EQ(checkpoints, before);
    EXPECT_TRUE(overlay->GetGameObject()->ActiveSelf());
    // Disabling the hint button's component is the signal that its appearance is over. One step
    // later the checkpoint is taken and the overlay goes inactive.
    appear->SetEnabled(false);
    E().Step();
    EXPECT_EQ(checkpoints, before + 1);
    EXPECT_FALSE(overlay->GetGameObject()->ActiveSelf());
    // The checkpoint comes while BlockSaves is still set, and the tip has to stay active until the
    // block is lifted. Both change within the following 1.05 seconds; deactivating the tip along
    // with the overlay would break this order.
    EXPECT_TRUE(input->BlockSaves);
    EXPECT_TRUE(tip->GetGameObject()->ActiveSelf());
    StepSeconds(1.05);
    EXPECT_FALSE(input->BlockSaves);
    EXPECT_FALSE(tip->GetGameObject()->ActiveSelf());
}

TEST_F(PipBoyTipTest, LoadedAfterThePickupSavingIsFreeWhicheverStartsFirst)
{
    for (bool doorFirst : {true, false})
    {
        // Both flags are set again on each pass to the opposite of a finished start for Blocked
        // and to free for BlockSaves, so the second order does not inherit its result from the
        // first.
        input->Blocked = true;
        input->BlockSaves = false;
        auto* doorObject = engine::GameObject::Create("Door");
        doorObject->SetActive(false);
        doorObject->AddComponent<location1::Door>();
        PipBoyTip* tip = MakeTip(true, false);
        if (doorFirst)
            doorObject->SetActive(true);
        tip->GetGameObject()->SetActive(true);
        if (!doorFirst)
            doorObject->SetActive(true);
        E().Step();
        // Names the start order in any failure message below, since both passes share the same
        // expectations.
        SCOPED_TRACE(doorFirst ? "door first" : "tip first");
        EXPECT_FALSE(input->BlockSaves);
        EXPECT_FALSE(input->Blocked);
        EXPECT_EQ(input->Exception.Get(), nullptr);
        EXPECT_FALSE(tip->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(ui->ActiveSelf());
        EXPECT_FALSE(overlay->GetGameObject()->ActiveSelf());
    }
}

TEST_F(PipBoyTipTest, LoadedAfterThePickupWithTheTipRestoredInactiveTheDoorFreesSaving)
{
    input->Blocked = true;
    auto* doorObject = engine::GameObject::Create("Door");
    doorObject->SetActive(false);
    doorObject->AddComponent<location1::Door>();
    // The tip is built as used but never activated, so its own startup cannot help. The door alone
    // has to lift both blocks and show the interface object.
    PipBoyTip* tip = MakeTip(true, false);
    doorObject->SetActive(true);
    E().Step();
    EXPECT_FALSE(input->BlockSaves);
    EXPECT_FALSE(input->Blocked);
    EXPECT_TRUE(ui->ActiveSelf());
    EXPECT_FALSE(tip->GetGameObject()->ActiveSelf());
}

TEST_F(PipBoyTipTest, BeforeThePickupTheDoorKeepsSavingBlockedWhileTheTipWaitsInactive)
{
    auto* doorObject = engine::GameObject::Create("Door");
    doorObject->SetActive(false);
    doorObject->AddComponent<location1::Door>();
    // The same arrangement with _used false: the door must see that the pickup has not happened
    // yet, so it keeps saving blocked and leaves the interface object hidden.
    MakeTip(false, false);
    doorObject->SetActive(true);
    E().Step();
    EXPECT_TRUE(input->BlockSaves);
    EXPECT_FALSE(ui->ActiveSelf());
}

} // namespace

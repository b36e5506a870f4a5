// The bamboo shower: its panel of leaves, the water along them, the win and the wash.

#include <gtest/gtest.h>

#include "core/effects/MaskEffect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "locations/location6/Bamboo.h"
#include "locations/location6/BambooMinigame.h"
#include "locations/location6/Leaf.h"
#include "locations/location6/SaveHelper63.h"
#include "tests/locations/location6/Location6Fixture.h"

namespace location6_tests
{
namespace
{

using location6::BambooUI::BambooMinigame;
using location6::BambooUI::Leaf;

// MakePanel builds everything with the panel hidden and Open shows it, so a test can change saved
// fields in between. Taps normally go through TapWhenFree, because the panel ignores them while a
// leaf turns.
class BambooTest : public Location6Fixture
{
protected:
    // The designer's panel: three leaves starting at 1, 0, 4, right at 2, 3, 2; leaf 1 turns leaf 2.
    void MakePanel(std::vector<int> starts = {1, 0, 4})
    {
        bambooSkeleton = Skeleton("BambooSkeleton", {{"undone", 1.0f, true}, {"done", 1.0f, true}});
        bamboo = AddInteractable<location6::Bamboo>("Bamboo", 0, 0.5f, false);
        bamboo->Animator = bambooSkeleton;
        bamboo->soundHelper = Sounds("BambooSounds");
        bamboo->Collider = bamboo->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        helper = engine::GameObject::Create("Helper")->AddComponent<SaveHelper63>();
        bamboo->SaveHelper = helper;
        bamboo->ToAdd = std::make_shared<InventoryObject>();
        bamboo->ToAdd->Key = "EmptyMask";

        panelObject = engine::GameObject::Create("BambooPanel");
        // Hidden before the components are added, so the panel and the leaves parented under it do
        // not wake until Open.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<BambooMinigame>();
        panel->Bamboo = bamboo;
        shower = Graphic("Shower", {{"03 - shower_main", 1.0f, true}, {"04 - shower_on_leaf", 1.0f, true}});
        panel->MainAnimator = static_cast<engine::SkeletonGraphic*>(shower);
        const int rights[] = {2, 3, 2};
        std::vector<engine::Handle<Leaf>> handles;
        for (int i = 0; i < 3; ++i)
        {
            auto* o = engine::GameObject::Create("Leaf" + std::to_string(i));
            o->GetTransform()->SetParent(panelObject->GetTransform(), false);
            Leaf* leaf = o->AddComponent<Leaf>();
            leaf->BambooMinigame = panel;
            // StartingState also serves as the current position: the tests read it again after
            // each tap.
            leaf->StartingState = starts[static_cast<size_t>(i)];
            leaf->RightPosition = rights[i];
            leaf->JustConnect = "just";
            leaf->DropConnect = "drop";
            water[i] = Graphic("Water" + std::to_string(i), {{"just", 1.0f, true}, {"drop", 1.0f, true}});
            // Water starts hidden, so a test that finds it active knows the panel turned it on.
            water[i]->GetGameObject()->SetActive(false);
            leaf->Animator = static_cast<engine::SkeletonGraphic*>(water[i]);
            // The first leaf has no left neighbour; the others link to the one made in the
            // previous round.
            if (i > 0)
                leaf->LeftLeaf = leaves[i - 1];
            leaves[i] = leaf;
            handles.push_back(leaf);
        }
        // Done after the loop because leaf 2 does not exist yet when leaf 1 is made.
        leaves[1]->ConnectedLeaves = engine::Array<engine::Handle<Leaf>>::Of({leaves[2]});
        panel->Leaves = engine::Array<engine::Handle<Leaf>>::Of({handles[0], handles[1], handles[2]});
        bamboo->Minigame = panelObject;
        E().Step();
    }
    void Open()
    {
        panelObject->SetActive(true);
        E().Step();
    }
    // Taps a leaf once the panel takes taps again.
    void TapWhenFree(int i)
    {
        // A failed assertion leaves only this helper: the tap is skipped and the calling test goes
        // on, already marked as failed.
        ASSERT_TRUE(StepFor([&] { return !panel->Blocked; }, 2.0));
        leaves[i]->Tap();
    }
    static float ZAngle(const Leaf* l) { return l->GetTransform()->localEulerAngles().z; }
    // Brings angles above 180 into the negative range: 270 becomes -90 and 269 becomes -91.
    static float Normal(float a) { return a > 180.0f ? a - 360.0f : a; }

    engine::SkeletonAnimation* bambooSkeleton = nullptr;
    location6::Bamboo* bamboo = nullptr;
    SaveHelper63* helper = nullptr;
    engine::GameObject* panelObject = nullptr;
    BambooMinigame* panel = nullptr;
    engine::SkeletonComponent* shower = nullptr;
    Leaf* leaves[3] = {};
    engine::SkeletonComponent* water[3] = {};
};

TEST_F(BambooTest, FourTapsSolveItOnePassingFourToZeroAndThePanelGoesASecondLater)
{
    // The leaves must go from 1, 0, 4 to 2, 3, 2. One tap brings leaf 0 to 2; three taps on leaf 1
    // bring it to 3 and take leaf 2 along through 0 and 1 to 2.
    MakePanel();
    Open();
    EXPECT_TRUE(input->Blocked && input->Dragging);
    EXPECT_NEAR(Normal(ZAngle(leaves[2])), -90.0f, 1e-3f) << "position 4 after a reset";
    EXPECT_EQ(Playing(shower), "03 - shower_main");
    TapWhenFree(0);
    TapWhenFree(1);
    EXPECT_EQ(leaves[2]->StartingState, 0) << "4 wraps to 0";
    TapWhenFree(1);
    TapWhenFree(1);
    const double last = engine::Time::timeAsDouble();
    ASSERT_TRUE(StepFor([&] { return !panelObject->ActiveSelf(); }, 3.0));
    // A third of a second for the turn, one second of waiting and two frames at 60 per second make
    // about 1.367 s; the tolerance is three such frames.
    EXPECT_NEAR(engine::Time::timeAsDouble() - last, 1.0 / 3.0 + 1.0 + 2.0 / 60.0, 0.05);
    EXPECT_EQ(Playing(bambooSkeleton), "done");
    EXPECT_TRUE(Requested(bamboo->soundHelper.Get(), "win"));
    EXPECT_TRUE(Requested(bamboo->soundHelper.Get(), "done loop"));
    EXPECT_FALSE(input->Blocked || input->Dragging);
    EXPECT_TRUE(GetField<bool>(bamboo, "_puzzleSolved"));
}

TEST_F(BambooTest, ATurnIntoFourRestsAtMinusNinetyOne)
{
    // Leaf 0 starts in its right position and two taps take it through 3 to 4, out of place again.
    MakePanel({2, 0, 4});
    Open();
    TapWhenFree(0);
    TapWhenFree(0);
    ASSERT_TRUE(StepFor([&] { return !panel->Blocked; }, 2.0));
    EXPECT_EQ(leaves[0]->StartingState, 4);
    // A leaf turned into position 4 rests one degree further than one put there by a reset, which
    // stands at -90.
    EXPECT_NEAR(Normal(ZAngle(leaves[0])), -91.0f, 1e-2f);
    EXPECT_EQ(Playing(shower), "03 - shower_main") << "turned out of its right position";
}

TEST_F(BambooTest, WaterRunsAsFarAsTheLeavesStandRight)
{
    // Leaves 0 and 1 are right and leaf 2 is not, since it needs 2. The water therefore runs along
    // leaf 1 and drops at leaf 2.
    MakePanel({2, 3, 0});
    Open();
    EXPECT_EQ(Playing(shower), "04 - shower_on_leaf");
    EXPECT_TRUE(water[1]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Playing(water[1]), "just");
    EXPECT_EQ(Playing(water[2]), "drop");
    // A tap during the turn is ignored.
    leaves[2]->Tap();
    // The tap before this one started the turn from 0 to 1. If this one counted too, the leaf
    // would reach 2 and complete the panel.
    leaves[2]->Tap();
    EXPECT_EQ(leaves[2]->StartingState, 1);
}

TEST_F(BambooTest, ClosingDuringTheLastTurnWinsNothingAndReopeningShowsTheDesignersLayout)
{
    // One tap from the solution: it turns leaf 1 from 2 to 3 and the connected leaf 2 from 1 to 2.
    MakePanel({2, 2, 1});
    Open();
    leaves[1]->Tap(); // the winning turn
    // Called before any frame has passed, so the turn cannot finish and the win must not be given.
    panel->Close();
    ASSERT_TRUE(StepFor([&] { return !panelObject->ActiveSelf(); }, 2.0));
    EXPECT_FALSE(GetField<bool>(bamboo, "_puzzleSolved"));
    EXPECT_EQ(Playing(bambooSkeleton), "undone");
    Open();
    // The tap had already moved leaf 1 to 3; opening the panel again puts it back to 2.
    EXPECT_EQ(leaves[1]->StartingState, 2);
    EXPECT_FALSE(panel->Blocked);
}

TEST_F(BambooTest, ALeafFirstCreatedAfterALoadKeepsTheDesignersStart)
{
    MakePanel();
    // The restore writes the saved fields before the leaf first wakes: a turned position and the
    // designer's start taken in the earlier session.
    SetField(leaves[0], "StartingState", 3);
    SetField(leaves[0], "_rememberStart", 1);
    // The flag says that the remembered 1 already holds the start. A leaf that took its start anew
    // here would pick up the turned position 3.
    SetField(leaves[0], "_startRemembered", true);
    Open();
    EXPECT_EQ(leaves[0]->StartingState, 1);
}

TEST_F(BambooTest, WashingWhileTheGirlWearsTheMaskTakesItOffFirst)
{
    MakePanel();
    // Marks the shower as running without playing the panel.
    SetField(bamboo, "_puzzleSolved", true);
    auto* mask = girl->GetGameObject()->AddComponent<MaskEffect>();
    // 100 s is much longer than the test runs, so the mask comes off because of the wash and not
    // because its time is up.
    mask->EffectLast = 100.0f;
    mask->SaveHelper = helper;
    E().Step();
    effects->InstantlyAddEffect(mask);
    helper->MaskOn = true;
    E().Step();
    InventoryObjectRef dirty = GiveItem("DirtyMask");
    bamboo->OnDropReached(dirty);
    // Input stays blocked while the mask is taken off and is free again by the time the washing
    // clip plays.
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_EQ(Playing(girl), "mask_off");
    EXPECT_FALSE(helper->MaskOn);
    ASSERT_TRUE(StepFor([&] { return Playing(girl) == "wash_mask"; }, 1.2));
    EXPECT_FALSE(input->GlobalBlocked);
    // The clean mask is not handed over when the wash begins; it must turn up during the next 1.2
    // s, with the dirty one gone.
    EXPECT_FALSE(HasItem("EmptyMask"));
    ASSERT_TRUE(StepFor([&] { return HasItem("EmptyMask"); }, 1.2));
    EXPECT_FALSE(HasItem("DirtyMask"));
    // With the collider off and the cleaned flag set, the bamboo is finished with for good.
    EXPECT_FALSE(bamboo->Collider->IsEnabled());
    EXPECT_TRUE(GetField<bool>(bamboo, "_maskCleaned"));
}

TEST_F(BambooTest, OnlyTheDirtyMaskAndOnlyOnceTheShowerRuns)
{
    MakePanel();
    // The right item is refused here because the panel is not solved yet.
    EXPECT_FALSE(bamboo->OnDropObject(GiveItem("DirtyMask")));
    SetField(bamboo, "_puzzleSolved", true);
    // Each further drop waits until the player is idle again, so the answer depends on the item
    // and the solved flag and not on a player still busy with the last refusal.
    ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 2.0));
    EXPECT_FALSE(bamboo->OnDropObject(GiveItem("Carrot")));
    ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 2.0));
    EXPECT_TRUE(bamboo->OnDropObject(GiveItem("DirtyMask")));
}

} // namespace
} // namespace location6_tests

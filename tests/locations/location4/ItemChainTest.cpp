#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/character/PlayerServices.h"
#include "core/inventory/InventoryObject.h"
#include "core/speech/SpeechBubble.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "locations/location4/Bloodworm.h"
#include "locations/location4/ChestTree.h"
#include "locations/location4/Location4Intro.h"
#include "locations/location4/Magpie.h"
#include "tests/locations/location4/Location4Fixture.h"

using engine::GameObject;

namespace
{

class ItemChainTest : public location4_tests::Location4Fixture
{
protected:
    // The keys take the defaults of Key: one second, no loop, no events. Waits of 1.1 s in the
    // tests are sized to outlast animations of that length.
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        return {Key("exchange"), Key("open_tree"), Key("grab_cup")};
    }
    // Builds the magpie switched off, so that its skeleton, sounds, reward and saved flag are in
    // place before it comes on; the one frame afterwards lets it settle into its first animation.
    // A test that needs the cube form must change form itself, as the form is not set here.
    location4::Magpie* MakeMagpie(bool traded = false)
    {
        auto* m = AddInteractable<location4::Magpie>("Magpie", 1, 0.5f);
        m->GetGameObject()->SetActive(false);
        collider = m->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        m->Animator = Skeleton("MagpieSkeleton", {{"idle1", 2.0f, true}, {"idle2", 1.0f}, {"shiny", 1.0f}, {"nope", 1.0f},
                                                  {"exchange_girl", 1.0f}, {"exchange_cube", 1.0f},
                                                  {"idle_with_medalion", 2.0f, true}});
        m->soundHelper = sounds = Sounds("MagpieSounds");
        // Made without being given to the player, so Holds("GoldKey") can turn true only through
        // the trade.
        m->ToAdd = Item("GoldKey", false);
        SetSaved(m, "_hasMedalion", traded);
        m->GetGameObject()->SetActive(true);
        Frames(1);
        return m;
    }
    // Same order as MakeMagpie: off, fill, restore both flags, on, one frame. The look checked
    // right after this call therefore comes from the flags alone, with no click or drop involved.
    location4::ChestTree* MakeTree(bool opened, bool taken)
    {
        auto* t = AddInteractable<location4::ChestTree>("ChestTree", 1, 0.5f);
        t->GetGameObject()->SetActive(false);
        t->Animator = Skeleton("TreeSkeleton", {{"closed", 1.0f, true}, {"girl open", 1.0f}, {"cube open", 1.0f},
                                                {"open idle", 2.0f, true}, {"girl grab cup2", 1.0f},
                                                {"cube grab cup2", 1.0f}, {"idle without cup", 2.0f, true}});
        t->soundHelper = sounds = Sounds("TreeSounds");
        t->Coffee = Item("Coffee", false);
        SetSaved(t, "Opened", opened);
        SetSaved(t, "Taken", taken);
        t->GetGameObject()->SetActive(true);
        Frames(1);
        return t;
    }

    // Set by MakeMagpie; it stays null in tests that build no magpie.
    engine::BoxCollider2D* collider = nullptr;
    // The player of the actor built last: each helper call overwrites it, so a test with two
    // sounding actors would have to keep its own pointers.
    SoundHelperObject* sounds = nullptr;
};

TEST_F(ItemChainTest, AnIntroAlreadyPlayedDoesNothing)
{
    engine::Vector3 before = player->Transform->position();
    GameObject* o = GameObject::Create("Intro");
    o->SetActive(false);
    auto* intro = o->AddComponent<location4::Location4Intro>();
    intro->Bubble = GameObject::Create("Bubble");
    intro->Bubble->SetActive(false);
    // Has to be written before the object is switched on, because the intro moves the player as
    // soon as it wakes.
    SetSaved(intro, "PlayOnStart", false);
    int checkpoints = PlayerCheckpoints();
    o->SetActive(true);
    // Longer than the 9.083 s after which a played intro raises its bubble, so a late start would
    // show up too.
    Seconds(10.0);
    EXPECT_FALSE(intro->Bubble->ActiveSelf());
    EXPECT_EQ(player->Transform->position().x, before.x);
    EXPECT_EQ(PlayerCheckpoints(), checkpoints) << "no autosave";
}

TEST_F(ItemChainTest, TheIntroParksThePlayerShowsTheBubbleAndLaysTheBloodwormToRest)
{
    GameObject* o = GameObject::Create("Intro");
    auto* intro = o->AddComponent<location4::Location4Intro>();
    intro->Bubble = GameObject::Create("Bubble");
    intro->Bubble->SetActive(false);
    intro->soundHelper = sounds = Sounds("IntroSounds");
    intro->BloodwormAnim = Skeleton("BloodwormSkeleton", {{"awake", 1.0f, true}, {"1_idle_sleep", 2.0f, true}});
    // The object is active, so adding the component already wakes it; no frame has been stepped
    // yet.
    EXPECT_FLOAT_EQ(player->Transform->position().x, 100500.0f) << "parked on waking, before any start";
    Frames(2);
    EXPECT_FLOAT_EQ(player->Transform->position().x, 100500.0f);
    Seconds(1.1);
    EXPECT_TRUE(_log->ContainsSubstring("autosave")) << "the location's autosave";
    EXPECT_EQ(Count(sounds, "Location_4-1_cutscene_intro (WITH ROOT)"), 1);
    EXPECT_FALSE(intro->PlayOnStart) << "no sequence: it ends with the delay";
    EXPECT_EQ(Current(intro->BloodwormAnim.Get()), "1_idle_sleep");
    // Brings the total to 1.1 + 7.8 = 8.9 s plus the two frames, just short of 9.083 s. The next
    // 0.2 s passes that mark.
    Seconds(7.8);
    EXPECT_FALSE(intro->Bubble->ActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(intro->Bubble->ActiveSelf()) << "at 9.083 s";
}

TEST_F(ItemChainTest, ThePlayerIsBackInIdleOnlyOnceTheIntroIsOver)
{
    GameObject* o = GameObject::Create("Intro");
    auto* intro = o->AddComponent<location4::Location4Intro>();
    // What each checkpoint would save: the intro's flag and whether the player is idle.
    std::vector<std::pair<bool, bool>> seen;
    // Replaces the save hook with a recorder, so the pair is taken at the very moment of each
    // checkpoint and not after the frame has ended.
    PlayerServices::CheckPointSave() = [&seen, intro, this] {
        seen.emplace_back(intro->PlayOnStart, player->CurrentStateID() == StateID::PlayerIdle);
    };
    Seconds(1.5);
    ASSERT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
    // Without a recorded checkpoint the loop below would pass without checking anything.
    ASSERT_FALSE(seen.empty());
    for (const auto& [toPlay, idle] : seen)
        EXPECT_FALSE(toPlay && idle) << "a load of this checkpoint would play the intro again";
}

TEST_F(ItemChainTest, TheMagpieLooksAtEveryItemButKeepsOnlyTheMedalion)
{
    auto* m = MakeMagpie();
    m->OnMouseClick();
    EXPECT_EQ(Current(m->Animator.Get()), "shiny");
    EXPECT_FALSE(m->Usable);
    m->OnMouseClick();
    EXPECT_EQ(Count(sounds, "shine"), 1) << "a tap during shiny does nothing";
    Seconds(1.1);
    EXPECT_TRUE(m->Usable);

    InventoryObjectRef spoon = Item("Spoon");
    // Calls the end of a drop directly, leaving out the drag and the walk to the bird.
    m->OnDropReached(spoon);
    EXPECT_EQ(Current(m->Animator.Get()), "nope");
    EXPECT_TRUE(Holds("Spoon"));
    EXPECT_FALSE(m->HasMedalion());
}

struct TradeCase
{
    bool cube;
    // Seconds from the drop to the start of the exchange animation, which differs between the two
    // forms.
    double wait;
    const char* exchange;
};

class MagpieTradeTable : public ItemChainTest, public testing::WithParamInterface<TradeCase>
{
};

TEST_P(MagpieTradeTable, TheMedalionIsTradedAfterTheFormsWait)
{
    if (GetParam().cube)
        BecomeCube();
    auto* m = MakeMagpie();
    InventoryObjectRef medal = Item("Medalion");
    int checkpoints = PlayerCheckpoints();
    m->OnDropReached(medal);
    // All the lasting results are in place as soon as the drop lands, before the exchange is even
    // played. The checkpoint saved with them therefore cannot hold a half-finished trade.
    EXPECT_TRUE(m->HasMedalion());
    EXPECT_FALSE(Holds("Medalion"));
    EXPECT_TRUE(Holds("GoldKey"));
    EXPECT_FALSE(collider->IsEnabled());
    EXPECT_EQ(PlayerCheckpoints(), checkpoints + 1);
    // Brackets the wait from both sides. For the girl the checks fall at about 1.45 s and 1.55 s
    // around 1.5 s; for the cube at about 1.116 s and 1.216 s around 1.166 s.
    Seconds(GetParam().wait - 0.05);
    EXPECT_NE(Current(m->Animator.Get()), GetParam().exchange);
    Seconds(0.1);
    EXPECT_EQ(Current(m->Animator.Get()), GetParam().exchange);
    // The exchange lasts 1.0 s and began up to 0.05 s ago, so by now it has given way to the idle
    // loop.
    Seconds(1.0);
    EXPECT_EQ(Current(m->Animator.Get()), "idle_with_medalion");
}

INSTANTIATE_TEST_SUITE_P(Forms, MagpieTradeTable,
                         testing::Values(TradeCase{false, 1.5, "exchange_girl"}, TradeCase{true, 1.166, "exchange_cube"}));

TEST_F(ItemChainTest, ARestoredTradedMagpieIdlesWithTheMedalionAndCannotBeTapped)
{
    auto* m = MakeMagpie(true);
    EXPECT_EQ(Current(m->Animator.Get()), "idle_with_medalion");
    EXPECT_FALSE(collider->IsEnabled());
}

struct TreeCase
{
    bool opened;
    bool taken;
    const char* look;
};

class TreeLookTable : public ItemChainTest, public testing::WithParamInterface<TreeCase>
{
};

TEST_P(TreeLookTable, TheRestoredTreeShowsItsLook)
{
    auto* t = MakeTree(GetParam().opened, GetParam().taken);
    EXPECT_EQ(Current(t->Animator.Get()), GetParam().look);
}

// Taken is paired only with an opened tree, the state that the chain test below ends in.
INSTANTIATE_TEST_SUITE_P(Flags, TreeLookTable,
                         testing::Values(TreeCase{false, false, "closed"}, TreeCase{true, false, "open idle"},
                                         TreeCase{true, true, "idle without cup"}));

TEST_F(ItemChainTest, TheGoldKeyOpensTheTreeAndTheCupStaysTakenWithTheTreeOpen)
{
    auto* t = MakeTree(false, false);
    EXPECT_FALSE(t->OnDropObject(Item("Spoon")));
    InventoryObjectRef key = Item("GoldKey");
    // Set by hand, as OnDropReached is called here without the drop that would come before it.
    t->DropActive = true;
    t->OnDropReached(key);
    EXPECT_TRUE(t->Opened);
    EXPECT_FALSE(Holds("GoldKey"));
    EXPECT_EQ(Current(t->Animator.Get()), "girl open");
    // Outlasts the 1.0 s "girl open", after which the tree must loop "open idle".
    Seconds(1.1);
    EXPECT_EQ(Current(t->Animator.Get()), "open idle");
    t->OnMouseClick();
    EXPECT_TRUE(t->Active);
    ASSERT_TRUE(StepFor([&] { return Holds("Coffee"); }, 5.0)) << "the walk, then the cup";
    Seconds(1.1);
    EXPECT_TRUE(t->Opened) << "the tree stays open once emptied";
    EXPECT_TRUE(t->Taken);
    EXPECT_EQ(Current(t->Animator.Get()), "idle without cup");
    Seconds(1.0);
    // Counted just before the tap, so that earlier gestures do not affect the result.
    int refusals = FalseGestures();
    t->OnMouseClick();
    EXPECT_FALSE(t->Active);
    EXPECT_EQ(FalseGestures(), refusals + 1);
}

TEST_F(ItemChainTest, OnlyTheGirlsCoffeeStartsTheOutroThatLoadsTheNextScene)
{
    auto* worm = AddInteractable<location4::Bloodworm>("Bloodworm", 1, 0.5f);
    // A depth other than zero, so the check on the player's z below has something to show: 3.0 -
    // 0.01 = 2.99.
    worm->GetTransform()->SetPosition({0.0f, 0.0f, 3.0f});
    worm->SoundHelper = sounds = Sounds("WormSounds");
    GameObject* bubble = GameObject::Create("WormBubble");
    bubble->SetActive(false);
    worm->Bubble2 = bubble->AddComponent<SpeechBubble>();
    Frames(1);
    InventoryObjectRef coffee = Item("Coffee");
    BecomeCube();
    // The cube is refused at the drop itself and no pending drop is left behind. The same coffee
    // stays in the inventory for the girl.
    EXPECT_FALSE(worm->OnDropObject(coffee));
    EXPECT_FALSE(worm->DropActive);
    player->SetCurrentPlayerState(PlayerState::Girl);
    worm->DropActive = true;
    worm->OnDropReached(coffee);
    EXPECT_EQ(Count(sounds, "outro"), 1);
    EXPECT_FALSE(Holds("Coffee"));
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    EXPECT_FLOAT_EQ(player->Transform->position().z, 2.99f);
    Seconds(3.0);
    EXPECT_TRUE(_log->Contains("loading scene CutsceneGoToLocation5 / from bundle? False"));
}

TEST_F(ItemChainTest, ABloodwormTapWhileItsBubbleIsUpIsIgnored)
{
    auto* worm = AddInteractable<location4::Bloodworm>("Bloodworm", 1, 0.5f, false);
    GameObject* bubble = GameObject::Create("WormBubble");
    bubble->SetActive(false);
    worm->Bubble2 = bubble->AddComponent<SpeechBubble>();
    // Up, without running its speeches.
    worm->Bubble2->SetEnabled(false);
    bubble->SetActive(true);
    Frames(1);
    // Both effects of a tap must be missing: the worm does not become active and the player does
    // not set off.
    worm->OnMouseClick();
    EXPECT_FALSE(worm->Active);
    EXPECT_NE(player->CurrentStateID(), StateID::PlayerMove);
}

} // namespace

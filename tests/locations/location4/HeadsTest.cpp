/*
 * Plays through the chain of heads, birds, girl, fridge and monster, checking that items,
 * animations and input blocks change at the right moments. Make builds an object while inactive,
 * lets the test write references and saved fields, and then activates it, so start-up sees the
 * restored values. The heads share one Seagulls object: helping a head removes one bird, and the
 * spoon can be taken once none are left. Many waits come in pairs, one just before and one just
 * after a delay, to pin down when a step happens.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/inventory/InventoryObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location4/Fridge.h"
#include "locations/location4/GirlNpc.h"
#include "locations/location4/Lock.h"
#include "locations/location4/Monster.h"
#include "locations/location4/MonsterHead1.h"
#include "locations/location4/MonsterHead2.h"
#include "locations/location4/MonsterHead3.h"
#include "locations/location4/Seagulls.h"
#include "tests/locations/location4/Location4Fixture.h"

using engine::GameObject;

namespace
{

class HeadsTest : public location4_tests::Location4Fixture
{
protected:
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        return {Key("take_spoon"),
                Key("give_lollipop"),
                Key("take_bandage"),
                Key("bandage")};
    }
    // Expects a BoxCollider2D on the object, as Make adds; there is no check for a missing one.
    static bool ColliderOn(InteractableObject* o)
    {
        return o->GetGameObject()->GetComponent<engine::BoxCollider2D>()->IsEnabled();
    }
    // Restore runs after the common parts are attached and before activation, so it is the place
    // for saved values and for references the object needs at start-up.
    template <class T>
    T* Make(const std::string& name, const std::vector<location4_tests::Anim>& anims,
            const std::function<void(T*)>& restore = {})
    {
        auto* o = AddInteractable<T>(name, 1, 0.5f);
        o->GetGameObject()->SetActive(false);
        o->GetGameObject()->template AddComponent<engine::BoxCollider2D>();
        o->Animator = Skeleton(name + "Skeleton", anims);
        o->soundHelper = Sounds(name + "Sounds");
        // An empty function counts as false, so callers with nothing to restore can leave the
        // argument out.
        if (restore)
            restore(o);
        o->GetGameObject()->SetActive(true);
        return o;
    }
    // Left and taken are written as saved fields, so the same helper gives a fresh flock or one
    // restored part way.
    location4::Seagulls* Birds(int left = 3, bool taken = false)
    {
        return Make<location4::Seagulls>(
            "Seagulls",
            {{"01 - all_birds_idle", 2.0f, true}, {"02 - bird_r_remove", 1.0f}, {"03 - mid-left-idle", 2.0f, true},
             {"04 - bird-mid_remove", 1.0f}, {"05 - left-idle", 2.0f, true}, {"06 - bird_l_remove", 1.0f}},
            [&](location4::Seagulls* s) {
                SetSaved(s, "BirdsLeft", left);
                SetSaved(s, "SpoonTaken", taken);
                s->ToAdd = Item("Spoon", false);
            });
    }
};

TEST_F(HeadsTest, BirdsLeaveRightMiddleLeftAndNeverCountBelowZero)
{
    auto* birds = Birds();
    Frames(1);
    const char* order[] = {"02 - bird_r_remove", "04 - bird-mid_remove", "06 - bird_l_remove"};
    for (const char* expected : order)
    {
        birds->RemoveBird();
        EXPECT_EQ(Current(birds->Animator.Get()), expected);
        // The removal clips last one second, so this lets the current one finish before the next
        // bird is sent off.
        Seconds(1.1);
    }
    EXPECT_TRUE(ColliderOn(birds)) << "the spoon can be taken";
    // A fourth removal with no birds left must leave the count at zero.
    birds->RemoveBird();
    EXPECT_EQ(birds->BirdsLeft, 0);
    // The spoon is in the inventory at once, but the object goes only when the pick-up is over:
    // still there at 1.2 seconds, gone by 1.3.
    birds->OnUse();
    EXPECT_TRUE(Holds("Spoon"));
    EXPECT_TRUE(birds->SpoonTaken);
    Seconds(1.2);
    EXPECT_TRUE(birds->GetGameObject()->ActiveSelf());
    Seconds(0.1);
    EXPECT_FALSE(birds->GetGameObject()->ActiveSelf()) << "the girl's 1.2333 s";
}

TEST_F(HeadsTest, RestoredBirdsShowTheirLook)
{
    // With no birds but the spoon still there, the restored object shows the last removal clip and
    // can be used. Once the spoon is taken as well, it switches itself off.
    auto* none = Birds(0);
    Frames(1);
    EXPECT_EQ(Current(none->Animator.Get()), "06 - bird_l_remove");
    EXPECT_TRUE(ColliderOn(none));
    auto* gone = Birds(0, true);
    Frames(1);
    EXPECT_FALSE(gone->GetGameObject()->ActiveSelf());
    auto* two = Birds(2);
    Frames(1);
    EXPECT_EQ(Current(two->Animator.Get()), "03 - mid-left-idle");
}

TEST_F(HeadsTest, HeadOneOpensTheLockAndScaresABirdAfterTwoBlockedSeconds)
{
    auto* birds = Birds();
    auto* lock = AddInteractable<location4::Lock>("Lock", 1, 0.5f);
    auto* head = Make<location4::MonsterHead1>("Head1", {{"idle_3", 2.0f, true}, {"scare_the_bird5", 1.0f}, {"idle_head", 2.0f, true}},
                                               [&](location4::MonsterHead1* h) {
                                                   h->Seagulls = birds;
                                                   h->Lock = lock;
                                               });
    Frames(1);
    // Taken before the use, so that only checkpoints caused by the head count. The test asks for
    // at least one more, not an exact number.
    int checkpoints = PlayerCheckpoints();
    head->OnUse();
    EXPECT_TRUE(head->Interacted);
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_TRUE(input->BlockSaves);
    // Past the end of the one-second scare clip the head is already idle, but the lock and the
    // bird follow only at two seconds, which the next wait passes.
    Seconds(1.1);
    EXPECT_EQ(Current(head->Animator.Get()), "idle_head");
    Seconds(1.0);
    EXPECT_TRUE(lock->Opened);
    EXPECT_EQ(birds->BirdsLeft, 2);
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_GT(PlayerCheckpoints(), checkpoints);
}

TEST_F(HeadsTest, HeadTwoWaitsForTheGirlThenHandsOutTheBandageAndScaresABird)
{
    auto* birds = Birds();
    GameObject* talk = GameObject::Create("Head2Talk");
    talk->SetActive(false);
    auto* head = Make<location4::MonsterHead2>(
        "Head2", {{"01 - main_idle", 2.0f, true}, {"06 - monster_idle_no_cupgirl", 2.0f, true},
                  {"07 - monster_gives_bint", 1.0f}, {"08 - monster_scares_bird", 1.0f},
                  {"09 - monster_final_idle", 2.0f, true}},
        [&](location4::MonsterHead2* h) {
            h->Seagulls = birds;
            h->BubbleBig = talk;
            h->ToAdd = Item("Bandage", false);
        });
    // Made after the head because she needs a reference to it: when she leaves, she sets it free.
    auto* cupGirl = Make<location4::GirlNpc>("CupGirl", {{"idle", 2.0f, true}, {"05 - cupgirl_gets_lollipop", 1.0f}},
                                             [&](location4::GirlNpc* g) { g->MonsterHead2 = head; });
    Frames(1);
    head->OnUse();
    EXPECT_TRUE(talk->ActiveSelf()) << "only its talk while she holds it";
    EXPECT_FALSE(Holds("Bandage"));

    InventoryObjectRef lollipop = Item("Lollipop");
    // The drop is staged directly, with no drag or walk: the flag is raised and OnDropReached is
    // called with the item.
    cupGirl->DropActive = true;
    cupGirl->OnDropReached(lollipop);
    EXPECT_FALSE(Holds("Lollipop"));
    EXPECT_TRUE(input->BlockSaves);
    // The waits stop at 1.8 and 1.9 seconds, one on each side of the 1.866 at which the girl's
    // clip starts.
    Seconds(1.8);
    EXPECT_NE(Current(cupGirl->Animator.Get()), "05 - cupgirl_gets_lollipop");
    Seconds(0.1);
    EXPECT_EQ(Current(cupGirl->Animator.Get()), "05 - cupgirl_gets_lollipop") << "the girl's 1.866 s";
    // About 2.95 seconds after the drop her one-second clip has ended, so she is gone and the head
    // is free.
    Seconds(1.05);
    EXPECT_TRUE(cupGirl->Freed);
    EXPECT_FALSE(cupGirl->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(head->FreedFromGirl);
    EXPECT_FALSE(input->GlobalBlocked);

    // The same call that only opened the talk before now gives the bandage, because the girl has
    // left. The item arrives at once, while the clips and the bird come later.
    head->OnUse();
    EXPECT_TRUE(Holds("Bandage"));
    EXPECT_TRUE(head->FreedFromBandage);
    Seconds(1.05);
    EXPECT_EQ(Current(head->Animator.Get()), "08 - monster_scares_bird");
    EXPECT_FALSE(ColliderOn(head));
    // About 3.35 seconds after the use the bird is gone and input is free again, though the final
    // idle is not checked until two seconds later.
    Seconds(2.3);
    EXPECT_EQ(birds->BirdsLeft, 2);
    EXPECT_FALSE(input->GlobalBlocked);
    Seconds(2.0);
    EXPECT_EQ(Current(head->Animator.Get()), "09 - monster_final_idle");
    head->OnMouseClick();
    EXPECT_FALSE(head->Active) << "after both steps a tap only refuses";
}

// The wait is the time in seconds from the drop to the start of the transformation, which depends
// on the player's form.
struct HeadThreeCase
{
    bool cube;
    double wait;
};

class HeadThreeTable : public HeadsTest, public testing::WithParamInterface<HeadThreeCase>
{
};

TEST_P(HeadThreeTable, TheBandagedHeadTransformsAfterTheFormsWaitAndScaresTheLastBird)
{
    // The form is set first, since it decides how long the hand-over takes: 2.666 seconds for the
    // girl, 0.8333 for the cube.
    if (GetParam().cube)
        BecomeCube();
    // Only one bird is left, so this head's scare must bring the count to zero.
    auto* birds = Birds(1);
    GameObject* line = GameObject::Create("GoalLine");
    line->SetActive(false);
    auto* head = Make<location4::MonsterHead3>("Head3", {{"idle1", 2.0f, true}, {"transformation", 1.0f}, {"idle2", 2.0f, true}},
                                               [&](location4::MonsterHead3* h) {
                                                   h->Seagulls = birds;
                                                   h->UIToActivateOnCompletion = line;
                                               });
    Frames(1);
    InventoryObjectRef bandage = Item("Bandage");
    // A head that wants the bandage must refuse another item.
    EXPECT_FALSE(head->OnDropObject(Item("Spoon", false)));
    head->DropActive = true;
    head->OnDropReached(bandage);
    EXPECT_FALSE(Holds("Bandage"));
    // Stops 0.05 seconds short of the wait, and the next step goes 0.05 past it, so the change of
    // clip is fixed to within a tenth of a second.
    Seconds(GetParam().wait - 0.05);
    EXPECT_EQ(Current(head->Animator.Get()), "idle1");
    Seconds(0.1);
    EXPECT_EQ(Current(head->Animator.Get()), "transformation");
    EXPECT_TRUE(head->Bandaged);
    // The bird leaves between 6.65 and 6.75 seconds after the transformation starts, give or take
    // a frame. The clip here lasts only one second, so the delay does not come from its length.
    Seconds(6.6);
    EXPECT_EQ(birds->BirdsLeft, 1);
    EXPECT_TRUE(input->GlobalBlocked);
    Seconds(0.1);
    EXPECT_EQ(birds->BirdsLeft, 0);
    EXPECT_TRUE(line->ActiveSelf());
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_FALSE(input->BlockSaves);
}

INSTANTIATE_TEST_SUITE_P(Forms, HeadThreeTable, testing::Values(HeadThreeCase{false, 2.666}, HeadThreeCase{true, 0.8333}));

class FridgeTest : public HeadsTest
{
protected:
    // Clicks is the saved count of uses, written before activation so that the fridge starts up
    // with it. The renderer, opened and products members follow the fridge made last.
    location4::Fridge* MakeFridge(int clicks)
    {
        auto* f = AddInteractable<location4::Fridge>("Fridge", 1, 0.5f);
        f->GetGameObject()->SetActive(false);
        f->SpriteRenderer = renderer = f->GetGameObject()->AddComponent<engine::SpriteRenderer>();
        f->OpenedSprite = opened = std::make_shared<engine::Sprite>("FridgeOpen", nullptr, engine::Rect(0, 0, 1, 1));
        f->Products = engine::Array<engine::Handle<GameObject>>::New(3);
        for (size_t i = 0; i < 3; ++i)
        {
            products[i] = GameObject::Create("Product" + std::to_string(i));
            products[i]->SetActive(false);
            f->Products[i] = products[i];
        }
        f->ObjectToAdd = Item("Pendant", false);
        SetSaved(f, "_clicks", clicks);
        f->GetGameObject()->SetActive(true);
        Frames(1);
        return f;
    }

    engine::SpriteRenderer* renderer = nullptr;
    std::shared_ptr<engine::Sprite> opened;
    GameObject* products[3] = {};
};

TEST_F(FridgeTest, TheFourthUseHandsOutTheItemAfterShowingAndEmptyingTheProducts)
{
    auto* f = MakeFridge(0);
    // The first use opens the door and shows the products, the second and third hide one product
    // each in order, and the fourth hides the last and gives the item.
    f->OnUse();
    EXPECT_EQ(renderer->sprite(), opened);
    EXPECT_TRUE(products[0]->ActiveSelf());
    EXPECT_TRUE(products[2]->ActiveSelf());
    f->OnUse();
    f->OnUse();
    EXPECT_FALSE(products[0]->ActiveSelf());
    EXPECT_FALSE(products[1]->ActiveSelf());
    EXPECT_TRUE(products[2]->ActiveSelf());
    EXPECT_FALSE(Holds("Pendant"));
    f->OnUse();
    EXPECT_FALSE(products[2]->ActiveSelf());
    EXPECT_TRUE(Holds("Pendant"));
    // With the count used up, a click must leave the fridge inactive.
    f->OnMouseClick();
    EXPECT_FALSE(f->Active);
}

TEST_F(FridgeTest, ARestoredFridgeLooksOpenAndASavedCountOutOfRangeIsClamped)
{
    MakeFridge(2);
    EXPECT_EQ(renderer->sprite(), opened);
    // The saved 9 is brought down to 4, the count of an emptied fridge, so a further use has
    // nothing to give.
    auto* odd = MakeFridge(9);
    EXPECT_EQ(odd->Clicks(), 4);
    EXPECT_TRUE(_log->ContainsSubstring("saved _clicks 9"));
    odd->OnUse();
    EXPECT_FALSE(Holds("Pendant")) << "an emptied fridge gives nothing more";
}

TEST_F(FridgeTest, OnlyTheCubesRopeFreesAPartAndTheMonsterGivesItsItemOnce)
{
    auto* monster = GameObject::Create("Monster")->AddComponent<location4::Monster>();
    monster->ObjectToAdd = Item("MonsterToy", false);
    monster->Alarm = GameObject::Create("Alarm");
    auto* f = MakeFridge(0);
    f->Monster = monster;
    // The same kind of item is offered in both forms; only the cube's drop goes through.
    EXPECT_FALSE(f->OnDropObject(Item("Rope", false))) << "the girl cannot tie it";
    BecomeCube();
    InventoryObjectRef rope = Item("Rope");
    f->DropActive = true;
    f->OnDropReached(rope);
    EXPECT_FALSE(f->GetGameObject()->ActiveSelf());
    EXPECT_EQ(monster->PartsFreed(), 1);
    // The fridge has freed one part. Two direct calls bring the count to three, at which the
    // monster gives its item and the alarm goes off the scene.
    monster->OnPartFreed();
    monster->OnPartFreed();
    EXPECT_TRUE(Holds("MonsterToy"));
    EXPECT_FALSE(monster->Alarm->ActiveSelf());
    int items = 0;
    // A fourth call goes past the full count. Holds could not reveal a second copy, so the loop
    // counts the entries with that key and skips empty slots.
    monster->OnPartFreed();
    for (const auto& item : player->PlayerInventory->InventoryObjects)
        items += item && item->Key == "MonsterToy" ? 1 : 0;
    EXPECT_EQ(items, 1);
}

} // namespace

/*
 * Plays the lollipop puzzle of location 2: candies are handed to three moustaches, the monster
 * gives its verdict after a delay, and a solved one yields a lollipop. The builder wires monster,
 * moustaches and candies to each other while the monster is off, writes the saved flags and only
 * then activates it. Tests use candies by index and step time to just before or after the moment a
 * change is due. The last test concerns the clue picture and builds its own object instead of the
 * monster.
 */
#include "locations/location2/Candy.h"
#include "locations/location2/Hints.h"
#include "locations/location2/Monster.h"
#include "tests/locations/location2/Location2Fixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

using location2::Candy;
using location2::Monster;
using location2::Mustache;

namespace location2_tests
{
namespace
{

// monster and lollipop are set by Make, and the helpers below dereference monster, so they can
// only be called after it.
class MonsterTest : public Location2Fixture
{
protected:
    // Moustache i can reach candies i and i + 3 (and candy 3 also reaches moustache 1); the right
    // candies are 0, 1 and 2.
    Monster* Make(bool hasEye = true, bool solved = false, bool candyTaken = false)
    {
        monster = AddInteractable<Monster>("Monster", 0, 0.5f);
        monster->GetGameObject()->SetActive(false);
        const std::vector<StandInAnimation> looks = {{"sitting_idle", 1.0f},
                                                     {"idle_without_eye", 1.0f},
                                                     {"getting_eye_from_girl", 1.0f},
                                                     {"lollipops_without_eye", 1.0f},
                                                     {"eating", 1.0f},
                                                     {"sleeping_idle", 1.0f}};
        monster->AnimatorMonster = Skeleton("MonsterLook", looks);
        monster->SoundHelper = sounds = Sounds("MonsterSounds");
        // The moustaches get the monster's own animations too, plus a take and an untake for each
        // of the five candies.
        std::vector<StandInAnimation> moustache = looks;
        for (int c = 0; c < 5; ++c)
        {
            moustache.push_back({"take" + std::to_string(c), 0.5f});
            moustache.push_back({"untake" + std::to_string(c), 0.5f});
        }
        monster->Mustaches = engine::Array<std::shared_ptr<Mustache>>::New(3);
        for (int i = 0; i < 3; ++i)
        {
            auto m = std::make_shared<Mustache>();
            m->Animator = Skeleton("Mustache" + std::to_string(i), moustache);
            // Moustache i wants candy i, which makes 0, 1, 2 the one right set.
            m->CorrectCandy = i;
            for (int c = 0; c < 5; ++c)
            {
                m->CandyToAnimationTake.Set(c, "take" + std::to_string(c));
                m->CandyToAnimationUnTake.Set(c, "untake" + std::to_string(c));
            }
            monster->Mustaches[static_cast<size_t>(i)] = m;
        }
        monster->Candies = engine::Array<engine::Handle<Candy>>::New(5);
        for (int c = 0; c < 5; ++c)
        {
            Candy* candy = AddInteractable<Candy>("Candy" + std::to_string(c), 0, 0.5f);
            candy->GetGameObject()->AddComponent<engine::BoxCollider2D>();
            candy->Monster = monster;
            candy->Index = c;
            // Candy 3 gets {0, 1}; the others get c % 3, so candy 4 reaches moustache 1 only. The
            // replacement test depends on exactly this overlap.
            const std::vector<int> reach = c == 3 ? std::vector<int>{0, 1} : std::vector<int>{c % 3};
            candy->ConnectsToMustache = engine::Array<int>::New(reach.size());
            for (size_t k = 0; k < reach.size(); ++k)
                candy->ConnectsToMustache[k] = reach[k];
            candy->GlowSp = engine::GameObject::Create("Glow" + std::to_string(c))->AddComponent<engine::SpriteRenderer>();
            monster->Candies[static_cast<size_t>(c)] = candy;
        }
        lollipop = engine::GameObject::Create("Lollipop");
        // Picture and collider start disabled, so a visible lollipop is the monster's doing.
        lollipop->AddComponent<engine::SpriteRenderer>()->SetEnabled(false);
        lollipop->AddComponent<engine::BoxCollider2D>()->SetEnabled(false);
        // Starts as a child of the monster, which lets the restore test see that it has been
        // detached.
        lollipop->GetTransform()->SetParent(monster->GetTransform(), false);
        monster->LollipopTransform = lollipop;
        // The three flags stand for a loaded save and are written before activation, when the
        // monster chooses its starting look.
        SetField(monster, "_hasEye", hasEye);
        SetField(monster, "_solved", solved);
        SetField(monster, "_candyTaken", candyTaken);
        monster->GetGameObject()->SetActive(true);
        E().Step();
        return monster;
    }
    Candy* C(int i) const { return monster->Candies[static_cast<size_t>(i)].Get(); }
    // Gives the index of the candy held, or -1 for an empty moustache.
    int Held(int mustache) const { return monster->Mustaches[static_cast<size_t>(mustache)]->ConnectedToCandy; }
    bool AllUsable() const
    {
        for (int i = 0; i < 5; ++i)
            if (!C(i)->Usable)
                return false;
        return true;
    }

    Monster* monster = nullptr;
    SoundHelperObject* sounds = nullptr;
    engine::GameObject* lollipop = nullptr;
};

TEST_F(MonsterTest, ThreeRightCandiesSolveAboutTwoSecondsAfterTheThird)
{
    Make();
    // Used one after another with no time between, so the delay counts from the third candy.
    for (int c : {0, 1, 2})
        C(c)->OnUse();
    StepSeconds(1.9);
    EXPECT_FALSE(monster->Solved());
    // Brings the time to 2.05 s, just past the verdict.
    StepSeconds(0.15);
    EXPECT_TRUE(monster->Solved());
    EXPECT_EQ(Playing(monster->AnimatorMonster.Get()), "eating");
    EXPECT_TRUE(lollipop->GetComponent<engine::SpriteRenderer>()->IsEnabled());
    // Candy 4 was not used at all, yet solving the puzzle switches its collider off as well.
    EXPECT_FALSE(C(4)->GetGameObject()->GetComponent<engine::Collider2D>()->IsEnabled());
}

TEST_F(MonsterTest, ThreeWrongCandiesAreDroppedAndAllUsableAgainAfterTheVerdict)
{
    Make();
    // Candy 2 is right for moustache 2, while 3 and 4 are wrong for 0 and 1: a single right candy
    // does not save the set.
    for (int c : {3, 4, 2})
        C(c)->OnUse();
    // Fails only if every candy is usable while moustache 0 already holds one; either half alone
    // is allowed, as the candy may still be on its way.
    EXPECT_FALSE(AllUsable() && Held(0) >= 0);
    StepSeconds(2.05);
    // The verdict: the moustaches let go at once, the candies are usable 0.9 s later.
    EXPECT_EQ(Held(0), -1);
    EXPECT_EQ(Held(1), -1);
    EXPECT_FALSE(monster->Solved());
    // 0.95 s covers the 0.9 s after the verdict with a small margin.
    StepSeconds(0.95);
    EXPECT_TRUE(AllUsable());
    EXPECT_TRUE(C(3)->GetGameObject()->GetComponent<engine::Collider2D>()->IsEnabled());
}

TEST_F(MonsterTest, ACandyFindingItsMoustachesFullReplacesTheFirstOnesCandy)
{
    Make();
    C(0)->OnUse();
    StepSeconds(1.1);
    EXPECT_EQ(Held(0), 0);
    // Moustache 0 is taken by candy 0, so candy 3 has to fall back on the second entry of its
    // list.
    C(3)->OnUse();
    StepSeconds(1.1);
    // Candy 3 went to its second moustache, the only one candy 4 reaches.
    EXPECT_EQ(Held(1), 3);
    // Moustache 1 is full and candy 4 has nowhere else to go, so candy 3 must be put back first.
    // It is clickable by 1.05 s, and candy 4 is held by 1.75 s.
    C(4)->OnUse();
    StepSeconds(1.05);
    EXPECT_TRUE(C(3)->GetGameObject()->GetComponent<engine::Collider2D>()->IsEnabled());
    StepSeconds(0.7);
    EXPECT_EQ(Held(1), 4);
}

TEST_F(MonsterTest, WithoutTheEyeACandyOnlyMakesTheMonsterSulk)
{
    Make(false);
    // Without the eye the candy is refused: the monster shows its sulking animation and moustache
    // 0 stays at -1.
    C(0)->OnUse();
    StepSeconds(1.55);
    EXPECT_EQ(Playing(monster->AnimatorMonster.Get()), "lollipops_without_eye");
    EXPECT_EQ(Held(0), -1);
    EXPECT_EQ(Count(sounds, "move"), 1);
}

TEST_F(MonsterTest, OnlyTheEyeIsTakenAndGivingItEndsInACheckpoint)
{
    Make(false);
    auto book = std::make_shared<InventoryObject>();
    book->Key = "Book";
    // The key decides: a book leaves DropActive false, while the eye sets it.
    monster->OnDropObject(book);
    EXPECT_FALSE(monster->DropActive);
    auto eye = std::make_shared<InventoryObject>();
    eye->Key = "Eye";
    monster->OnDropObject(eye);
    EXPECT_TRUE(monster->DropActive);
    monster->OnDropReached(eye);
    // Input and saving are both blocked at once, so no save can fall in the middle of the
    // hand-over.
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_TRUE(input->BlockSaves);
    StepSeconds(0.25);
    // The eye counts as given early in the animation, while both blocks still hold; they are
    // released by 2.25 s.
    EXPECT_TRUE(monster->HasEye());
    EXPECT_EQ(Playing(monster->AnimatorMonster.Get()), "getting_eye_from_girl");
    StepSeconds(2.0);
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_FALSE(input->BlockSaves);
}

TEST_F(MonsterTest, ASolvedMonsterRestoresTheLollipopInFrontOfItUntilTaken)
{
    Make(true, true, false);
    // The lollipop must have left its parent, so the coordinates below are world positions that do
    // not depend on the monster.
    EXPECT_EQ(lollipop->GetTransform()->parent(), nullptr);
    EXPECT_FLOAT_EQ(lollipop->GetTransform()->position().x, 50.02853f);
    EXPECT_FLOAT_EQ(lollipop->GetTransform()->position().y, -5.857369f);
    EXPECT_FLOAT_EQ(lollipop->GetTransform()->position().z, -2.0f);
    EXPECT_TRUE(lollipop->GetComponent<engine::SpriteRenderer>()->IsEnabled());
    EXPECT_EQ(Playing(monster->AnimatorMonster.Get()), "sleeping_idle");
}

TEST_F(MonsterTest, AGlowEndsFullyOnAndAMissingTakeAnimationIsSkipped)
{
    Make();
    // An empty dictionary in place of the filled one: candy 0 finds no take animation, and
    // moustache 0 must hold it all the same.
    monster->Mustaches[0]->CandyToAnimationTake = engine::IntToStringDictionary::New<engine::IntToStringDictionary>();
    C(0)->OnUse();
    StepSeconds(2.0);
    EXPECT_EQ(Held(0), 0);
    // Compared with 1 and not merely above 0: the glow must finish its fade and not stop a frame
    // short.
    EXPECT_FLOAT_EQ(C(0)->GlowSp->color().a, 1.0f);
}

TEST_F(MonsterTest, TheCluePictureIgnoresTapsWhileItSings)
{
    auto* hints = AddInteractable<location2::Hints>("Hints", 0, 0.5f);
    hints->GetGameObject()->SetActive(false);
    hints->HintAnimators = engine::Array<engine::Handle<engine::SkeletonAnimation>>::New(7);
    for (size_t i = 0; i < 7; ++i)
        hints->HintAnimators[i] = Skeleton("Figure" + std::to_string(i), {{"idle", 1.0f}, {"sing2", 0.5f}});
    // sounds now points to the picture's helper; Make has not run in this test.
    hints->SoundHelper = sounds = Sounds("HintSounds");
    hints->GetGameObject()->SetActive(true);
    E().Step();
    hints->OnMouseClick();
    // The second click comes with no time between and must not start the song again.
    hints->OnMouseClick();
    EXPECT_EQ(Count(sounds, "new_hint_monsters"), 1);
    EXPECT_EQ(Playing(hints->HintAnimators[0].Get()), "sing2");
    // After 3.9 s the picture accepts a click again, and the count goes to 2.
    StepSeconds(3.9);
    hints->OnMouseClick();
    EXPECT_EQ(Count(sounds, "new_hint_monsters"), 2);
}

} // namespace
} // namespace location2_tests

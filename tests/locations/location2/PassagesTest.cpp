/*
 * Covers the ways between the windows of location 2: passages that fade and move the player, doors
 * that open, and the crawl to the grandfather's screen. The passage tests first check the pure
 * scale functions, then the full path from use through fade to the new window, map edge and scale.
 * The door tests compare a door opened in play with one restored as open. The crawl tests follow
 * who frees the input, which depends on whether the greeting had been played before the crawl
 * began.
 */
#include "locations/location2/FirstWindowDoor.h"
#include "locations/location2/MechDed.h"
#include "locations/location2/MoveToDed.h"
#include "locations/location2/ToWindow3Hole.h"
#include "locations/location2/ToWindow4.h"
#include "locations/location2/Window1Door.h"
#include "tests/locations/location2/Location2Fixture.h"

#include "engine/physics/BoxCollider2D.h"

using namespace location2;

namespace location2_tests
{
namespace
{

// One row of input with the results expected from both functions. sign goes to the window 4
// function only.
struct ScaleCase
{
    engine::Vector3 before;
    float sign;
    engine::Vector3 hole;
    engine::Vector3 window4;
};

TEST(PassageScales, HoleKeepsTheMirroringAndWindow4KeepsSizeAndFacing)
{
    // The hole keeps the sign of x, sets the size to 0.55 and makes y positive; x = 0 counts as
    // positive. Window 4 keeps x and sets y to |x| * sign: 0.5 with -1 gives -0.5, and x = 0 gives
    // y = 0 although y was 0.5.
    const ScaleCase cases[] = {
        {{0.5f, 0.5f, 1.0f}, -1.0f, {0.55f, 0.55f, 1.0f}, {0.5f, -0.5f, 1.0f}},
        {{-0.4f, 0.4f, 1.0f}, 1.0f, {-0.55f, 0.55f, 1.0f}, {-0.4f, 0.4f, 1.0f}},
        {{-0.4f, -0.4f, 1.0f}, -1.0f, {-0.55f, 0.55f, 1.0f}, {-0.4f, -0.4f, 1.0f}},
        {{0.0f, 0.5f, 1.0f}, 1.0f, {0.55f, 0.55f, 1.0f}, {0.0f, 0.0f, 1.0f}},
    };
    for (const ScaleCase& c : cases)
    {
        const engine::Vector3 h = ToWindow3Hole::ScaleAfter(c.before);
        const engine::Vector3 w = ToWindow4::ScaleAfter(c.before, c.sign);
        // The streamed x tells which row failed; the second and third rows both print -0.4.
        EXPECT_FLOAT_EQ(h.x, c.hole.x) << c.before.x;
        EXPECT_FLOAT_EQ(h.y, c.hole.y) << c.before.x;
        EXPECT_FLOAT_EQ(w.x, c.window4.x) << c.before.x;
        EXPECT_FLOAT_EQ(w.y, c.window4.y) << c.before.x;
    }
}

class PassagesTest : public Location2Fixture
{
protected:
    template <class T>
    T* MakePassage()
    {
        T* p = AddInteractable<T>("Passage", 0, 0.5f);
        here = engine::GameObject::Create("Here");
        there = engine::GameObject::Create("There");
        there->SetActive(false);
        // The passage sits inside the window it switches off, so it has to finish its work
        // although its own parent goes inactive.
        p->GetTransform()->SetParent(here->GetTransform(), false);
        p->WindowToDisable = here;
        p->WindowToEnable = there;
        p->VerticeMovementMapToSet = map;
        // Edge 1 at 0.25 is the arrival point, which the test compares with the map afterwards.
        p->EdgeToSet = map->EdgeAt(1);
        p->IToSet = 0.25f;
        E().Step();
        return p;
    }
    bool Moved() const { return there->ActiveSelf(); }

    engine::GameObject* here = nullptr;
    engine::GameObject* there = nullptr;
};

TEST_F(PassagesTest, OnlyThePassagesOwnFadeMovesThePlayer)
{
    auto* hole = MakePassage<ToWindow3Hole>();
    // A fade started by someone else. The passage must not take it for its own, even after 3 s.
    fader->FadeIn(false, 0.0f);
    StepSeconds(3.0);
    EXPECT_FALSE(Moved());

    // A mirrored player: x = -0.5 must become -0.55 and not 0.55.
    player->GetTransform()->SetLocalScale({-0.5f, 0.5f, 1.0f});
    hole->OnUse();
    ASSERT_TRUE(StepFor([&] { return Moved(); }, 5.0));
    EXPECT_FLOAT_EQ(player->GetTransform()->localScale().x, -0.55f);
    // The player's stored standard scale has to follow the transform, or the two would disagree
    // after the passage.
    EXPECT_FLOAT_EQ(player->ScaleStandart.x, -0.55f);
    EXPECT_EQ(map->CurrentPlayerEdge, 1);
    EXPECT_FLOAT_EQ(map->PlayerCurrentT, 0.25f);
    EXPECT_FALSE(here->ActiveSelf());
}

TEST_F(PassagesTest, Window4HangsThePlayerUpsideDownWithoutChangingItsState)
{
    auto* w = MakePassage<ToWindow4>();
    w->Sign = -1.0f;
    player->GetTransform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    const StateID before = player->CurrentStateID();
    w->OnUse();
    // Checked right after the use: this passage starts its fade without a change of player state.
    EXPECT_EQ(player->CurrentStateID(), before);
    ASSERT_TRUE(StepFor([&] { return Moved(); }, 5.0));
    // With Sign -1 and x = 0.5, y becomes -0.5, which turns the player upside down, while x keeps
    // its facing.
    EXPECT_FLOAT_EQ(player->GetTransform()->localScale().y, -0.5f);
    EXPECT_FLOAT_EQ(player->GetTransform()->localScale().x, 0.5f);
}

class DoorsTest : public Location2Fixture
{
protected:
    // Works for both door types. T is a template parameter, so the compiler needs the word
    // "template" before AddComponent to read the angle bracket as an argument list.
    template <class T>
    T* MakeDoor(bool opened)
    {
        T* d = AddInteractable<T>("Door", 0, 0.5f);
        d->GetGameObject()->SetActive(false);
        d->GetGameObject()->template AddComponent<engine::BoxCollider2D>();
        // Holds the animations of both kinds of door: the first window's uses "open small",
        // Window1Door uses "animation".
        d->Animator = Skeleton("DoorSkeleton", {{"closed", 1.0f}, {"open small", 1.0f}, {"animation", 1.5f}});
        d->ToSetActive = engine::GameObject::Create("Behind");
        d->ToSetActive->SetActive(false);
        // Each call replaces sounds, so after a second door the counts refer to that door.
        d->SoundHelper = sounds = Sounds("DoorSounds");
        // Written before activation, so the door starts as a loaded one would.
        SetField(d, "_opened", opened);
        d->GetGameObject()->SetActive(true);
        E().Step();
        return d;
    }
    static bool ColliderOn(engine::Component* c)
    {
        return c->GetGameObject()->template GetComponent<engine::Collider2D>()->IsEnabled();
    }
    SoundHelperObject* sounds = nullptr;
};

TEST_F(DoorsTest, TheFirstWindowDoorAnswersKnocksUntilTheMachineAndARestoredOneIsOpen)
{
    auto* door = MakeDoor<FirstWindowDoor>(false);
    door->OnUse();
    EXPECT_EQ(Count(sounds, "knock_door_girl"), 1);
    EXPECT_FALSE(door->ToSetActive->ActiveSelf());
    // Opens the door as the machine does; the next use must add no knock, so the count stays at 1.
    door->FastActivate();
    EXPECT_TRUE(door->Opened());
    door->OnUse();
    EXPECT_EQ(Count(sounds, "knock_door_girl"), 1);

    // A restored door has to show what lies behind it and give up its collider without being used.
    auto* restored = MakeDoor<FirstWindowDoor>(true);
    EXPECT_TRUE(restored->ToSetActive->ActiveSelf());
    EXPECT_FALSE(ColliderOn(restored));
    EXPECT_EQ(Playing(restored->Animator.Get()), "open small");
}

TEST_F(DoorsTest, Window1DoorOpensASecondAfterTheFirstKnock)
{
    BecomeCube();
    auto* door = MakeDoor<Window1Door>(false);
    door->OnUse();
    EXPECT_EQ(Count(sounds, "knock"), 1);
    // The flag and the collider change at once, while the space behind appears only between 0.9
    // and 1.1 s.
    EXPECT_TRUE(door->Opened());
    EXPECT_FALSE(ColliderOn(door));
    StepSeconds(0.9);
    EXPECT_FALSE(door->ToSetActive->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(door->ToSetActive->ActiveSelf());
    EXPECT_EQ(Count(sounds, "door"), 1);

    auto* restored = MakeDoor<Window1Door>(true);
    EXPECT_TRUE(restored->ToSetActive->ActiveSelf());
    engine::TrackEntry* e = restored->Animator->GetAnimationState()->GetCurrent(0);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->AnimationName(), "animation");
    // "animation" lasts 1.5 s, so this track time puts the restored door at its end and it does
    // not open again in view.
    EXPECT_GE(e->TrackTime(), 1.5f);
}

TEST_F(DoorsTest, TheCubeTriesTheCrawlAndMayTryAgainWhileTheGirlGoesThroughBlocked)
{
    auto* crawl = AddInteractable<MoveToDed>("MoveToDed", 0, 0.5f);
    crawl->SoundHelper = sounds = Sounds("CrawlSounds");
    E().Step();
    BecomeCube();
    crawl->OnUse();
    EXPECT_FALSE(crawl->Usable);
    EXPECT_EQ(Count(sounds, "crawling_cube"), 1);
    // The cube's try ends with the crawl usable again and the input free, as it goes nowhere.
    ASSERT_TRUE(StepFor([&] { return crawl->Usable; }, 3.0));
    EXPECT_FALSE(input->GlobalBlocked);

    BecomeGirl();
    // Read before the use, because the crawl shifts the player by 50 along x.
    const float x = player->GetTransform()->position().x;
    crawl->OnUse();
    EXPECT_TRUE(input->GlobalBlocked);
    ASSERT_TRUE(StepFor([&] { return Count(sounds, "crawling_girl_exit") == 1; }, 3.0));
    EXPECT_FLOAT_EQ(player->GetTransform()->position().x, x + 50.0f);
    EXPECT_TRUE(crawl->CheckUsed());
    ASSERT_TRUE(StepFor([&] { return !crawl->CheckUsed(); }, 5.0));
    // No greeting object is connected here, and the input stays blocked after the crawl has ended.
    EXPECT_TRUE(input->GlobalBlocked);
}

TEST_F(DoorsTest, ACrawlAfterTheGreetingHasPlayedLeavesInputFreeOnArrival)
{
    auto* crawl = AddInteractable<MoveToDed>("MoveToDed", 0, 0.5f);
    engine::GameObject* dedObject = engine::GameObject::Create("Grandpa");
    dedObject->SetActive(false);
    auto* ded = dedObject->AddComponent<MechDed>();
    // The greeting is marked as played before its object wakes, as in a loaded game.
    SetField(ded, "_played", true);
    dedObject->SetActive(true);
    crawl->MechDed = ded;
    E().Step();
    crawl->OnUse();
    EXPECT_TRUE(input->GlobalBlocked);
    // Waits for the crawl to be marked as used before waiting for the end; otherwise the second
    // wait could succeed before anything had started.
    ASSERT_TRUE(StepFor([&] { return crawl->CheckUsed(); }, 3.0));
    ASSERT_TRUE(StepFor([&] { return !crawl->CheckUsed(); }, 5.0));
    EXPECT_FALSE(input->GlobalBlocked);
}

TEST_F(DoorsTest, TheFirstCrawlKeepsInputBlockedThoughItsSwapMarksTheGreetingPlayed)
{
    auto* crawl = AddInteractable<MoveToDed>("MoveToDed", 0, 0.5f);
    engine::GameObject* screen = engine::GameObject::Create("GrandpaScreen");
    // The screen is off, so the greeting object below it does not start until the crawl enables
    // the window.
    screen->SetActive(false);
    engine::GameObject* dedObject = engine::GameObject::Create("Grandpa");
    dedObject->GetTransform()->SetParent(screen->GetTransform());
    auto* ded = dedObject->AddComponent<MechDed>();
    crawl->MechDed = ded;
    crawl->WindowToEnable = screen;
    E().Step();
    crawl->OnUse();
    ASSERT_TRUE(StepFor([&] { return crawl->CheckUsed(); }, 3.0));
    ASSERT_TRUE(StepFor([&] { return !crawl->CheckUsed(); }, 5.0));
    ASSERT_TRUE(screen->ActiveInHierarchy());
    // The swap itself has set this flag. The crawl must therefore judge by its value from before
    // the swap, or it would free the input too early.
    EXPECT_TRUE(ded->Played());
    // The greeting has not run yet: it is what frees the input.
    EXPECT_TRUE(input->GlobalBlocked);
}

} // namespace
} // namespace location2_tests

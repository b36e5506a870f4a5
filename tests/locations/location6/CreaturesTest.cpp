// The forest's shy bloodworms, its collectible creatures, storytellers and birds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "locations/location6/BellCollection.h"
#include "locations/location6/Birds.h"
#include "locations/location6/BirdsMain.h"
#include "locations/location6/Bloodworms.h"
#include "locations/location6/Scopefly.h"
#include "locations/location6/Storyteller.h"
#include "locations/location6/Zukoplayer.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SaveLoadMenu.h"
#include "tests/locations/location6/Location6Fixture.h"

namespace location6_tests
{
namespace
{

using location6::Bloodworms;

// The fixture adds a worm builder, a pointer that can be placed by hand and a count of achievement
// unlocks. The worm tests switch the input off and move the pointer, then read the state and
// position after some steps. The other tests build one creature each and call its click or use
// method directly, so no collider has to be hit.
class CreaturesTest : public Location6Fixture
{
protected:
    // The worm stands at the origin with a depth of 2, so a test can see that fleeing and
    // returning keep the depth. It takes one step in here, so the pointer should be placed far
    // away before the call, or the worm may flee at once.
    Bloodworms* MakeWorm(float D)
    {
        auto* o = engine::GameObject::Create("Bloodworms");
        o->SetActive(false);
        o->GetTransform()->SetPosition({0, 0, 2});
        auto* skeleton = location_tests::AddStandInSkeleton(o, {A("idle", 1.0f, true), A("crawl", 1.0f, true)});
        auto* w = o->AddComponent<Bloodworms>();
        w->Animator = skeleton;
        w->DistanceForReaction = D;
        w->idleAnimation = "idle";
        w->cursorAnimation = "crawl";
        o->SetActive(true);
        E().Step();
        return w;
    }
    // The value holds only while the input component is disabled, since an enabled one writes the
    // position again each frame.
    void Pointer(float x, float y) { input->CurrentCursorPosition = {x, y}; }
    float X(const Bloodworms* w) const { return w->GetTransform()->position().x; }
    // Counts log lines that match the whole text, so repeated unlocks of one achievement are
    // counted one by one. The cast lets this const method reach the log.
    size_t Unlocks(const std::string& id) const
    {
        auto texts = const_cast<CreaturesTest*>(this)->Logs().Texts();
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), "Unlocking Achievement " + id));
    }
};

TEST_F(CreaturesTest, BloodwormsFleeStrictlyInsideTheRadiusAndReturnStrictlyBeyondItPlusFive)
{
    // The pointer follows the input's own conversion each frame; hold it where the test puts it.
    input->SetEnabled(false);
    Pointer(-50.0f, 0.0f);
    Bloodworms* w = MakeWorm(2.0f);
    Pointer(-2.0f, 0.0f); // exactly D

    // The distance is exactly 2, equal to the reaction radius, and the worm stays. At 1.5 it
    // flees.
    E().Step(3);
    EXPECT_EQ(w->CurrentStateID(), StateID::ObjectInitial);
    Pointer(-1.5f, 0.0f);
    E().Step();
    EXPECT_EQ(w->CurrentStateID(), StateID::ObjectInteracted1);
    ASSERT_TRUE(StepFor([&] { return X(w) > 0.5f; }, 4.0)) << "moves away along +x";

    // The creature stops once the pointer is D + 3 away; a following pointer keeps it going.
    Pointer(X(w) - 4.0f, 0.0f);
    // With a radius of 2 the worm stops at 5. A pointer 4 away leaves it 1 unit of room, of which
    // it must cover more than 0.4 in 30 frames.
    const float x1 = X(w);
    E().Step(30);
    EXPECT_GT(X(w), x1 + 0.4f) << "within D + 3: it goes on";
    Pointer(X(w) - 5.5f, 0.0f);
    const float x2 = X(w);
    E().Step(10);
    EXPECT_NEAR(X(w), x2, 0.02f) << "beyond D + 3: it waits";
    Pointer(X(w) - 7.0f, 0.0f); // exactly D + 5
    E().Step(3);
    EXPECT_EQ(w->CurrentStateID(), StateID::ObjectInteracted1);
    // Going home starts beyond 2 + 5 = 7. At exactly 7 the worm was still in its fleeing state,
    // and 7.5 sends it back.
    Pointer(X(w) - 7.5f, 0.0f);
    E().Step(2);
    EXPECT_EQ(w->CurrentStateID(), StateID::ObjectInteracted2) << "home again beyond D + 5";

    // On the way home the pointer comes near again: it flees anew from where it is.
    Pointer(X(w) - 1.0f, 0.0f);
    // The pointer is now 1 unit away, inside the radius, so the return is broken off. X must grow
    // from this point and not from home.
    const float x3 = X(w);
    E().Step(2);
    EXPECT_EQ(w->CurrentStateID(), StateID::ObjectInteracted1);
    E().Step(10);
    EXPECT_GT(X(w), x3);
}

TEST_F(CreaturesTest, ReturningBloodwormsSnapHomeEvenOnLongFrames)
{
    input->SetEnabled(false);
    Pointer(-50.0f, 0.0f);
    Bloodworms* w = MakeWorm(1.0f);
    Pointer(-0.5f, 0.0f);
    E().Step(20);
    Pointer(-100.0f, 50.0f);
    // Frames twice as long make each step home twice as far, so a worm that only compared
    // distances could jump over its home and never settle.
    engine::Time::SetFixedDeltaTime(1.0f / 30.0f);
    ASSERT_TRUE(StepFor([&] { return w->CurrentStateID() == StateID::ObjectInitial; }, 10.0));
    // The step length belongs to the engine and not to this test, so it is put back before
    // anything else runs.
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    // The comparison allows only rounding error, so the worm has to be set exactly on its home and
    // not just stop near it.
    EXPECT_FLOAT_EQ(X(w), 0.0f);
    EXPECT_FLOAT_EQ(w->GetTransform()->position().z, 2.0f);

    // A pointer right on top gives no direction, never a NaN.
    Pointer(0.0f, 0.0f);
    E().Step(5);
    EXPECT_FALSE(std::isnan(X(w)));
}

TEST_F(CreaturesTest, ScopeflyReactsOncePerCompletedReactionAndKeyedToTheSharedKey)
{
    auto* skeleton = Skeleton("Scopefly", {{"idle", 1.0f, true}, {"click", 0.5f}, {"click2", 0.5f}});
    auto* s = engine::GameObject::Create("ScopeflyObject")->AddComponent<location6::Scopefly>();
    s->Animator = skeleton;
    s->Animations = engine::Array<std::string>::Of({"click", "click2"});
    // The index 7 lies beyond the two entries and is written before the first step, as a loaded
    // value would be.
    SetField(s, "_currAnim", 7); // a hostile save
    E().Step(30);
    s->OnMouseClick();
    EXPECT_EQ(Playing(skeleton), "click") << "an index out of range starts over";
    EXPECT_TRUE(GetField<bool>(s, "_collected"));
    // A click during the running reaction is ignored. Once the 0.5 s clip has ended and Usable is
    // true again, the next click moves on to the second entry.
    s->OnMouseClick();
    EXPECT_EQ(Playing(skeleton), "click");
    ASSERT_TRUE(StepFor([&] { return s->Usable; }, 1.0));
    s->OnMouseClick();
    EXPECT_EQ(Playing(skeleton), "click2");
    EXPECT_TRUE(Logs().ContainsSubstring("starts over"));
}

TEST_F(CreaturesTest, ZukoplayerSoundsItsNumberedClick)
{
    auto* skeleton = Skeleton("Zuk", {{"idle", 1.0f, true}, {"a", 0.5f}, {"b", 0.5f}, {"scratch", 1.0f, true}});
    auto* z = engine::GameObject::Create("Zukoplayer")->AddComponent<location6::Zukoplayer>();
    z->Animator = skeleton;
    z->soundHelper = Sounds("ZukSounds");
    z->Animations = engine::Array<std::string>::Of({"a", "b"});
    E().Step();
    z->OnMouseClick();
    EXPECT_EQ(Playing(skeleton), "a");
    // The sounds are numbered from 1 while the animations are indexed from 0, so entry 0, "a",
    // goes with "zuk_click1".
    EXPECT_TRUE(Requested(z->soundHelper.Get(), "zuk_click1"));
    EXPECT_FALSE(z->Usable);
    ASSERT_TRUE(StepFor([&] { return z->Usable; }, 1.0));
    z->OnMouseClick();
    EXPECT_TRUE(Requested(z->soundHelper.Get(), "zuk_click2"));
    EXPECT_TRUE(GetField<bool>(z, "_collected"));
}

TEST_F(CreaturesTest, BellCollectsAtItsThirdEntryAndIgnoresTapsBeyondItsLast)
{
    const std::vector<std::string> entries = {"bell_0", "bell_1", "bell_2", "bell_3", "bell_4"};
    // The appearing clip lasts 0.5 s, which is 30 frames of 1/60 s, the number of steps taken
    // below before the first tap.
    std::vector<A> animations = {{"bell_appear", 0.5f}, {"bell_idle", 1.0f, true}};
    for (const auto& e : entries)
        animations.push_back({e, 0.4f});
    auto* skeleton = Skeleton("Bell", animations);
    auto* o = engine::GameObject::Create("Bell");
    o->SetActive(false);
    auto* first = engine::GameObject::Create("First")->AddComponent<engine::BoxCollider2D>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<engine::BoxCollider2D>();
    second->SetEnabled(false);
    auto* b = o->AddComponent<location6::BellCollection>();
    b->Animator = skeleton;
    b->Animations = engine::Array<std::string>::Of({entries[0], entries[1], entries[2], entries[3], entries[4]});
    b->IdleAnimation = "bell_idle";
    b->FirstCollider = first;
    b->SecondCollider = second;
    o->SetActive(true);
    E().Step(30);
    // A tap waits until the bell is usable and lets another 0.35 s pass before clicking. A failed
    // assertion in here leaves only the lambda, so the test itself would go on.
    auto tap = [&] {
        ASSERT_TRUE(StepFor([&] { return b->Usable; }, 1.0));
        StepSeconds(0.35);
        b->OnMouseClick();
    };
    // The index moves on before the clip is chosen, so the first tap plays "bell_1" and not
    // "bell_0".
    tap();
    EXPECT_EQ(Playing(skeleton), "bell_1");
    tap();
    // The third tap reaches "bell_3", which collects the bell and hands the clicks from the first
    // collider to the second.
    tap();
    EXPECT_EQ(Playing(skeleton), "bell_3");
    EXPECT_TRUE(GetField<bool>(b, "_collected"));
    EXPECT_FALSE(first->IsEnabled());
    EXPECT_TRUE(second->IsEnabled());
    ASSERT_TRUE(StepFor([&] { return Playing(skeleton) == "bell_idle"; }, 1.0));
    tap();
    EXPECT_EQ(Playing(skeleton), "bell_4");
    EXPECT_FALSE(first->IsEnabled() || second->IsEnabled());
    // The index becomes 5, equal to the number of entries, so there is no clip left to play. A
    // further click must leave it at 5 and not count on.
    tap();
    EXPECT_EQ(GetField<int>(b, "_currAnim"), 5);
    EXPECT_EQ(Playing(skeleton), "bell_4") << "beyond the last entry nothing plays";
    b->OnMouseClick();
    EXPECT_EQ(GetField<int>(b, "_currAnim"), 5);
    // Left alone, the bell starts its cycle again: it appears, returns to entry 0 and can be
    // clicked on its first collider once more.
    ASSERT_TRUE(StepFor([&] { return Playing(skeleton) == "bell_appear"; }, 6.0));
    ASSERT_TRUE(StepFor([&] { return Playing(skeleton) == "bell_0"; }, 1.0));
    EXPECT_EQ(GetField<int>(b, "_currAnim"), 0);
    EXPECT_TRUE(first->IsEnabled());
}

TEST_F(CreaturesTest, EveryUnblockedBirdTapUnlocksTheBirdsAchievement)
{
    auto* a1 = Skeleton("Flock1", {{"idle", 1.0f, true}, {"click", 1.0f}});
    auto* a2 = Skeleton("Flock2", {{"idle", 1.0f, true}, {"click", 1.0f}});
    auto* main = engine::GameObject::Create("Birds")->AddComponent<location6::BirdsMain>();
    main->Animator1 = a1;
    main->Animator2 = a2;
    main->SoundHelper = Sounds("BirdSounds");
    auto* bird = engine::GameObject::Create("Bird")->AddComponent<location6::Birds>();
    bird->Main = main;
    E().Step();
    bird->OnMouseClick();
    EXPECT_EQ(Playing(a1), "click");
    EXPECT_EQ(Playing(a2), "click");
    // The second tap comes while both flocks are still playing "click" and counts all the same.
    // The third is made with input blocked and does not, so two unlocks are expected.
    bird->OnMouseClick();
    input->Blocked = true;
    bird->OnMouseClick();
    input->Blocked = false;
    EXPECT_EQ(Unlocks("CLICK_EVERY_9_BIRDS_L6"), 2u);
    ASSERT_TRUE(StepFor([&] { return Playing(a1) == "idle"; }, 1.2));
    EXPECT_TRUE(Requested(main->SoundHelper.Get(), "birds_idle loop"));
}

TEST_F(CreaturesTest, ThePainterIsListedOnce)
{
    auto* skeleton = Skeleton("Painter", {{"idle_drawing", 1.0f}, {"idle_angry", 1.0f}, {"idle_palette", 1.0f}});
    auto* p = AddInteractable<location6::Storyteller>("Painter", 0, 0.5f, false);
    p->Animator = skeleton;
    auto* box = MakeDialogue(1);
    // The dialogue box serves as the painter's bubble, so using the painter must open it.
    p->BubbleBig = box->GetGameObject();
    E().Step();
    EXPECT_EQ(Playing(skeleton), "idle_drawing");
    p->OnUse();
    EXPECT_TRUE(box->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(ClickThroughDialogue(box));
    // The story is told a second time in full, after the first dialogue has been clicked to its
    // end. The painter's entry in the save must still be there only once.
    p->OnUse();
    ASSERT_TRUE(ClickThroughDialogue(box));
    const auto& tellers = saves->_saveGame->TellersForAchieve;
    EXPECT_EQ(std::count(tellers.begin(), tellers.end(), "Palettor"), 1);
}

} // namespace
} // namespace location6_tests

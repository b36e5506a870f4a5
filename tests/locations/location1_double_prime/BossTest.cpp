#include <gtest/gtest.h>

#include <set>

#include "core/input/InputController.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonJson.h"
#include "locations/location1_double_prime/EvilGuy.h"
#include "locations/location1_double_prime/Shoot.h"
#include "tests/locations/location1_double_prime/GunFixture.h"

namespace
{

using location1pp::EvilGuy;

class BossTest : public l1pp_tests::GunFixture
{
protected:
    // A boss whose object is still inactive, so a test may lay out a restored state first.
    EvilGuy* MakeBoss()
    {
        engine::GameObject* o = Off("Boss");
        EvilGuy* boss = o->AddComponent<EvilGuy>();
        std::vector<l1pp_tests::StandInAnimation> moves{{"Location_1'' - intro_crushing_flycopter", 0.5f}};
        for (int i = 0; i < 7; ++i)
        {
            moves.push_back({EvilGuy::PosAnimation(i, "_appear"), 0.5f});
            // One loop lasts 1 s, so _counter reads directly as seconds spent up at an anchor.
            moves.push_back({EvilGuy::PosAnimation(i, "_breaking_loop"), 1.0f, true});
            moves.push_back({EvilGuy::PosAnimation(i, "_disappear"), 0.5f});
        }
        auto* body = engine::GameObject::Create("BossBody");
        // The body is a separate child, because it gets re-parented to the anchors while the boss
        // object itself stays where it is.
        body->GetTransform()->SetParent(o->GetTransform(), false);
        boss->Animator = Rig("BossBody", moves, {}, body);
        std::vector<l1pp_tests::StandInAnimation> mech{{"lights_idle_Left", 1.0f, true}, {"lights_idle_Right", 1.0f, true}};
        auto parts = engine::Array<std::string>::New(7);
        for (size_t i = 0; i < 7; ++i)
        {
            // Part names count from 1 and anchors from 0: anchor 0 breaks "broke_1" and anchor 6
            // breaks "broke_7".
            parts[i] = "broke_" + std::to_string(i + 1);
            mech.push_back({parts[i], 0.4f});
        }
        boss->MechAnimator = Rig("Mech", mech);
        boss->BrokeParts = parts;
        boss->Positions = engine::Array<engine::Handle<engine::Transform>>::New(7);
        for (size_t i = 0; i < 7; ++i)
        {
            auto* anchor = engine::GameObject::Create("Anchor" + std::to_string(i));
            anchor->GetTransform()->SetPosition({10.0f * static_cast<float>(i), 0.0f, 0.0f});
            boss->Positions[i] = anchor->GetTransform();
        }
        boss->soundHelper = Speaker("BossSounds");
        boss->OilToDisable = Rig("Oil", {{"idle", 1.0f}});
        return boss;
    }

    // A boss restored in the fight with these anchors still whole.
    EvilGuy* Restored(std::vector<bool> active, int current, bool noLimits)
    {
        EvilGuy* boss = MakeBoss();
        // The saved fields have to be written before activation. By the time the frame below has
        // run, the boss has already drawn his next anchor, so _currentPos may no longer equal
        // `current`.
        boss->_loaded = true;
        boss->_activePos = engine::Array<bool>::New(active.size());
        for (size_t i = 0; i < active.size(); ++i)
            boss->_activePos[i] = active[i];
        boss->_currentPos = current;
        boss->_noLimits = noLimits;
        boss->GetGameObject()->SetActive(true);
        Frames(1);
        return boss;
    }

    // Puts a started boss fully up at `anchor`.
    void UpAt(EvilGuy* boss, int anchor)
    {
        // Sets just the two fields, without playing an animation; that is enough for Shoot to
        // count a hit at this anchor.
        boss->_currentPos = anchor;
        boss->Appear = true;
    }
};

TEST_F(BossTest, TheFirstStayLastsSevenLoopsAndLaterOnesThreeToFiveAmongAnchorsZeroToFour)
{
    EvilGuy* boss = MakeBoss();
    boss->GetGameObject()->SetActive(true);
    Frames(1);
    boss->Intro();
    EXPECT_EQ(boss->_counter, 7);
    ASSERT_TRUE(RunUntil([&] { return boss->Appear; }, 2.0));
    EXPECT_EQ(boss->BossTransform()->parent(), boss->Positions[0].Get());
    EXPECT_EQ(boss->GetTransform()->parent(), nullptr) << "the saved object stays put";
    EXPECT_EQ(On(boss->Animator.Get()), EvilGuy::PosAnimation(0, "_breaking_loop"));
    // Seven loops of 1 s end 7.0 s after he is up: at 6.9 s he must still be there, and 0.2 s
    // later he must be leaving.
    Run(6.9);
    EXPECT_TRUE(boss->Appear) << "still up after six and a bit loops";
    Run(0.2);
    EXPECT_FALSE(boss->Appear);
    EXPECT_EQ(On(boss->Animator.Get()), EvilGuy::PosAnimation(0, "_disappear"));
    // Outlasts the 0.5 s disappearing animation, after which the next anchor and its loop count
    // are drawn. Anchor 0 is ruled out as the current one, and 5 and 6 by the limit.
    Run(0.6);
    EXPECT_GE(boss->_currentPos, 1);
    EXPECT_LE(boss->_currentPos, 4);
    EXPECT_GE(boss->_counter, 3);
    EXPECT_LE(boss->_counter, 5);
    EXPECT_EQ(Asked(boss->soundHelper.Get(), "intro"), 1);
    EXPECT_GE(Asked(boss->soundHelper.Get(), "Location_1'' - pos_1_appear"), 2);
}

// The candidates are the whole anchors other than the current one, below 5 at first and below 6
// once _noLimits is set. With no candidate he stays where he is if that anchor is whole and below
// the limit, and otherwise goes to 6.
TEST_F(BossTest, TheNextAnchorIsAnotherActiveOneBelowTheLimitElseTheSameElseTheLast)
{
    struct Case
    {
        const char* what;
        std::vector<bool> active;
        int current;
        bool noLimits;
        std::set<int> allowed;
    };
    const std::vector<bool> all(7, true);
    const Case cases[] = {
        {"before any shot reached him", all, 0, false, {1, 2, 3, 4}},
        {"once a shot reached him", all, 0, true, {1, 2, 3, 4, 5}},
        {"only the current one left", {false, false, true, false, false, true, true}, 2, false, {2}},
        {"none left below the limit", {false, false, false, false, false, true, true}, 3, false, {6}},
        {"only anchor 5 once unlimited", {false, false, false, false, false, true, true}, 5, true, {5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::set<int> seen;
        // Fixed seeds keep the draws repeatable, and twelve of them give the choice a chance to
        // vary. Each seed gets a new boss, since a restored one has already made his draw.
        for (uint64_t seed = 1; seed <= 12; ++seed)
        {
            engine::Random::InitState(seed);
            EvilGuy* boss = Restored(c.active, c.current, c.noLimits);
            seen.insert(boss->_currentPos);
            EXPECT_GE(boss->_counter, 3);
            EXPECT_LE(boss->_counter, 5);
            EXPECT_EQ(On(boss->Animator.Get()), EvilGuy::PosAnimation(boss->_currentPos, "_appear"));
            engine::Engine::Destroy(boss->GetGameObject());
            Frames(1);
        }
        for (int anchor : seen)
            EXPECT_TRUE(c.allowed.count(anchor)) << "anchor " << anchor;
        // Twelve draws need not reach every allowed anchor, so the test asks for more than one and
        // not for the whole set.
        if (c.allowed.size() > 1)
        {
            EXPECT_GT(seen.size(), 1u);
        }
    }
}

TEST_F(BossTest, AHitCountsOnlyAtHisAnchorWhileUpAndBreaksThatPartOnItsOwnTrack)
{
    EvilGuy* boss = MakeBoss();
    boss->GetGameObject()->SetActive(true);
    Frames(1);
    boss->Intro();
    // The shot at 3 below finds him down and leaves that part whole, so the table can still break
    // anchor 3 later on.
    boss->_currentPos = 3;
    boss->Appear = false;
    boss->Shoot(2);
    EXPECT_FALSE(boss->_noLimits) << "another anchor changes nothing";
    boss->Shoot(3);
    EXPECT_TRUE(boss->_noLimits) << "his anchor while he is not up only lifts the limit";
    EXPECT_EQ(boss->_alreadyBroken, 0);

    struct Hit
    {
        int anchor;
        const char* sound;
    };
    // Anchor 6 is left out, so after these six hits it is the one place he can go. Anchor 4 comes
    // fourth, so that the oil can be checked both before and after it.
    const Hit hits[] = {{1, "2"}, {2, "2"}, {0, "1"}, {4, "1"}, {3, "1"}, {5, "1"}};
    int broken = 0;
    for (const Hit& h : hits)
    {
        SCOPED_TRACE(h.anchor);
        UpAt(boss, h.anchor);
        // Several hits share a sound, so the count is compared with the one just before the shot.
        const int before = Asked(boss->soundHelper.Get(), h.sound);
        boss->Shoot(h.anchor);
        EXPECT_EQ(Asked(boss->soundHelper.Get(), h.sound), before + 1);
        // `broken` still holds the number of earlier hits: the first part plays on track 2, the
        // second on 3 and the sixth on 7, so no part replaces another.
        EXPECT_EQ(On(boss->MechAnimator.Get(), 2 + broken), boss->BrokeParts[static_cast<size_t>(h.anchor)]);
        EXPECT_FALSE(boss->_activePos[static_cast<size_t>(h.anchor)]);
        EXPECT_FALSE(boss->Appear);
        EXPECT_EQ(On(boss->Animator.Get()), EvilGuy::PosAnimation(h.anchor, "_disappear"));
        // The first three hits leave the oil visible; the hit on anchor 4 hides it, and it stays
        // hidden for the last two.
        EXPECT_EQ(boss->OilToDisable->GetGameObject()->ActiveSelf(), h.anchor != 4 && broken < 3);
        ++broken;
    }
    EXPECT_EQ(boss->_alreadyBroken, 6);
    Run(0.6);
    EXPECT_EQ(boss->_currentPos, 6) << "nothing below 6 is left";
}

TEST_F(BossTest, ARestoreShowsEveryBrokenPartOnATrackOfItsOwnAndHidesTheOilForAnchorFour)
{
    // Anchors 0, 2 and 4 are broken. The array does not record the order in which that happened,
    // so they take tracks 2, 3 and 4 by anchor index.
    EvilGuy* boss = Restored({false, true, false, true, false, true, true}, 1, false);
    EXPECT_EQ(On(boss->MechAnimator.Get(), 2), "broke_1");
    EXPECT_EQ(On(boss->MechAnimator.Get(), 3), "broke_3");
    EXPECT_EQ(On(boss->MechAnimator.Get(), 4), "broke_5");
    EXPECT_EQ(On(boss->MechAnimator.Get(), 0), "lights_idle_Left");
    EXPECT_FALSE(boss->OilToDisable->GetGameObject()->ActiveSelf());
    const engine::TrackEntry* last = boss->MechAnimator->GetAnimationState()->GetCurrent(4);
    EXPECT_GE(last->TrackTime(), last->AnimationDuration()) << "shown at its last frame";
    EXPECT_FALSE(boss->Appear);
}

TEST_F(BossTest, SavedNumbersOutOfRangeFallBackToTheScenesValuesWithOneLineEach)
{
    EvilGuy* boss = MakeBoss();
    boss->_loaded = true;
    // Three values are out of range: an array of 3 entries for 7 anchors, anchor 9, and 8 broken
    // parts out of 7. Each adds one log line, hence before + 3.
    boss->_activePos = engine::Array<bool>::Of({true, false, true});
    boss->_currentPos = 9;
    boss->_alreadyBroken = 8;
    const int before = Logged("saved _");
    boss->GetGameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(Logged("saved _"), before + 3);
    EXPECT_EQ(boss->_activePos.Length(), 7u);
    EXPECT_EQ(boss->_alreadyBroken, 0);
    // A range and not a fixed number, because a restored boss draws an anchor as he starts.
    EXPECT_GE(boss->_currentPos, 0);
    EXPECT_LE(boss->_currentPos, 4);
}

TEST_F(BossTest, TheSeventhHitSilencesBlocksAndHidesThenTheFlashLoadsTheFinalMovie)
{
    EvilGuy* boss = MakeBoss();
    SoundHelperObject* music = Speaker("Music");
    boss->ToDisableSound = engine::Array<engine::Handle<SoundHelperObject>>::Of({engine::Handle<SoundHelperObject>(music)});
    boss->ToDisable = engine::GameObject::Create("Hud");
    boss->MainSound = Speaker("Main");
    engine::GameObject* flashObject = Off("Flash");
    auto* flash = flashObject->AddComponent<engine::SkeletonGraphic>();
    // The "Final cut" event sits 0.4 s into the flash animation, so the scene load is due well
    // within the 1 s allowed at the end of the test.
    nlohmann::json doc = location_tests::StandInJson({{"animation", 1.0f, false, {{0.4f, "Final cut"}}}});
    doc["bones"] = nlohmann::json::array({{{"name", "root"}}});
    flash->DataAsset = engine::SkeletonDataAsset::FromData(engine::SkeletonJson::Read(doc, "Flash", "rig Flash"));
    boss->Flash = flash;
    boss->GetGameObject()->SetActive(true);
    Frames(1);
    boss->Intro();
    // Six parts already count as broken, so a single shot is the seventh hit, and its part lands
    // on track 2 + 6 = 8.
    boss->_alreadyBroken = 6;
    UpAt(boss, 6);
    boss->Shoot(6);

    EXPECT_EQ(On(boss->MechAnimator.Get(), 8), "broke_7");
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_TRUE(music->DontPlay);
    EXPECT_FALSE(boss->ToDisable->ActiveSelf());
    EXPECT_FALSE(engine::Cursor::visible());
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    EXPECT_EQ(Logged("Unlocking Achievement WHOLE_GAME_COMPLETED"), 1);
    EXPECT_TRUE(input->Dragging);
    // The checks at 0.9 s and 1.1 s lie on either side of the one-second wait.
    Run(0.9);
    EXPECT_FALSE(flashObject->ActiveSelf()) << "the flash waits a second";
    EXPECT_EQ(Logged("loading scene LastMovie"), 0);
    Run(0.2);
    EXPECT_TRUE(flashObject->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return Logged("loading scene LastMovie / from bundle? False") == 1; }, 1.0));
}

TEST_F(BossTest, AProjectileArrivesWithinThreeUnitsOnlyAndFreezesWhileTheSceneIsBlocked)
{
    EvilGuy* boss = MakeBoss();
    boss->GetGameObject()->SetActive(true);
    Frames(1);
    boss->Intro();
    auto fire = [&](float x) {
        auto* shot = engine::GameObject::Create("Shot")->AddComponent<location1pp::Shoot>();
        shot->Transform = shot->GetTransform();
        // Anchor 0 is at the origin, so x is the distance that counts. The shot stands 5 units off
        // in z, which must not matter: measured in three dimensions, even the near one would be
        // about 5.8 away.
        shot->GetTransform()->SetPosition({x, 0.0f, 5.0f});
        shot->Goal = boss->Positions[0];
        shot->GoalIndex = 0;
        shot->EvilGuy = boss;
        // A handle and not a raw pointer, because the shot removes itself and the tests then ask
        // whether it is gone.
        return engine::Handle<location1pp::Shoot>(shot);
    };
    auto far = fire(3.01f);
    Frames(2);
    EXPECT_FALSE(boss->_noLimits);
    input->GlobalBlocked = true;
    // Longer than the shot's 2 s life, so it would be gone by now if blocked time counted.
    Run(2.5);
    EXPECT_TRUE(far.Get()) << "frozen while blocked";
    input->GlobalBlocked = false;
    Run(2.1);
    EXPECT_FALSE(far.Get()) << "gone after its 2 s";
    EXPECT_FALSE(boss->_noLimits);

    auto near = fire(2.99f);
    Frames(2);
    EXPECT_TRUE(boss->_noLimits);
    EXPECT_FALSE(near.Get());
}

} // namespace

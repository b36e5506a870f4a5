/*
 * Exercises the combination lock from wheel to finale: using a wheel rolls the base and changes
 * its symbol, and the last right wheel starts the outro. Build assembles the lock, its three
 * wheels, the intro with its tints and the outro, and wakes them in a fixed order so that a test
 * can insert scene values before the wheels wake and saved values after. The tests then use wheels
 * or set the lock's fields, and read slots, animation tracks, colliders, logs and the player's
 * state. Rolls take game time and a wheel used during one is ignored, so Turn waits each roll out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Value.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "locations/location7/Cannon.h"
#include "locations/location7/CombinationLock.h"
#include "locations/location7/CombinationLockPart.h"
#include "locations/location7/CutsceneIntro.h"
#include "locations/location7/CutsceneOutro.h"
#include "locations/location7/Illusionist.h"
#include "tests/locations/location7/FairFixture.h"

using namespace InteractableObjects::Location7;

namespace location7_tests
{
namespace
{

// The position in this list is the symbol's number: sun 0, moon 1, star 2. The names serve both as
// sprite names and as attachment names, and the two must agree for a slot to show the wheel's
// symbol.
const char* const kSymbols[] = {"sun", "moon", "star"};
// Two slots for each wheel; after a turn both show the same symbol.
const char* const kSlots[] = {"numbers1_left", "numbers2_left", "numbers1_mid", "numbers2_mid", "numbers1_right",
                              "numbers2_right"};
const char* const kUnlock = "Unlocking Achievement ENTERED_CODE_GOT_FIREWORKS_L7";

class LockTest : public FairFixture
{
protected:
    // The lock with its figure, base, totem, wheels (three symbols, right at `correct`), the
    // intro's tint materials and the outro; `before` runs on the objects before they start.
    // `restored` runs once the wheels have woken, as a save's fields are laid over the scene's.
    void Build(int correct = 1, const std::function<void()>& before = {}, const std::function<void()>& restored = {})
    {
        auto* introObject = engine::GameObject::Create("Intro");
        // Stays off until the wheels have woken and `restored` has run; it is then activated just
        // before the lock.
        introObject->SetActive(false);
        intro = introObject->AddComponent<CutsceneIntro>();
        intro->Play = false;
        intro->FirstMatSkeleton = Materials(1, engine::Color::White());
        intro->SecondMatSkeleton = Materials(8, engine::Color::White());
        // Starts at the dark alpha, unlike the other tints, so a test can see the cannon light
        // bring it to 0.
        intro->ThirdMatSkeleton = Materials(1, engine::Color::White().WithAlpha(0.4f));
        intro->FirstMatSprite = Materials(1, engine::Color::White())[0];
        intro->SecondMatSprite = Materials(1, engine::Color::White())[0];

        lock = AddInteractable<CombinationLock>("Lock", 1, 0.5f);
        engine::GameObject* o = lock->GetGameObject();
        // Switched off while it is filled, so that the lock starts only after its wheels are awake
        // and the saved fields are in place.
        o->SetActive(false);
        lock->Animator = Skeleton(engine::GameObject::Create("Figure"), {{"idle", 1.0f}, {"idle 2", 0.5f}, {"shot 2", 0.5f}});
        std::vector<std::pair<std::string, std::string>> attachments;
        // Each of the six slots can show each of the three symbols, which makes 18 attachments.
        for (const char* slot : kSlots)
            for (const char* symbol : kSymbols)
                attachments.emplace_back(slot, symbol);
        lock->AnimatorBase =
            Skeleton(engine::GameObject::Create("Base"),
                     {{"idle", 1.0f}, {"open luke", 0.5f}, {"left roll", 0.3f}, {"mid roll", 0.3f}, {"right roll", 0.3f}},
                     std::vector<std::string>(std::begin(kSlots), std::end(kSlots)), attachments);
        lock->TotemAnimator = Skeleton("Totem", {{"idle", 1.0f}, {"fall", 0.5f}});
        // Equal limits leave no randomness in the wait before the figure's second idle, so the
        // test can rely on 0.3 s.
        lock->RandomlyActivateMin = lock->RandomlyActivateMax = 0.3f;
        lock->Intro = intro;
        lock->Parts = engine::Array<engine::Handle<CombinationLockPart>>::New(3);
        lock->CollidersToEnable = engine::Array<engine::Handle<engine::Collider2D>>::New(3);
        for (int w = 0; w < 3; ++w)
        {
            auto* wheelObject = engine::GameObject::Create("Wheel" + std::to_string(w));
            // A wheel wakes only after `before` has run, so a symbol set there counts as the
            // scene's own value.
            wheelObject->SetActive(false);
            auto* wheel = wheelObject->AddComponent<CombinationLockPart>();
            wheel->ConnectedToEdge = map->EdgeAt(1);
            wheel->EdgeT = 0.5f;
            wheel->Sprites = engine::Array<std::shared_ptr<engine::Sprite>>::New(3);
            for (size_t s = 0; s < 3; ++s)
                wheel->Sprites[s] = engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}, 100.0f, kSymbols[s]);
            wheel->CorrectSymbol = correct;
            wheel->index = w;
            wheel->combinationLock = lock;
            lock->Parts[static_cast<size_t>(w)] = wheel;
            auto* collider = wheel->GetGameObject()->AddComponent<engine::BoxCollider2D>();
            // Disabled at first, so that an enabled collider shows that the lock opened the wheels
            // for use.
            collider->SetEnabled(false);
            lock->CollidersToEnable[static_cast<size_t>(w)] = collider;
            wheels.push_back(wheel);
        }
        outro = engine::GameObject::Create("Outro")->AddComponent<CutsceneOutro>();
        lock->Outro = outro;
        if (before)
            before();
        for (CombinationLockPart* w : wheels)
            w->GetGameObject()->SetActive(true);
        if (restored)
            restored();
        introObject->SetActive(true);
        // The lock comes last because its start depends on the wheels, the intro and the restored
        // count of completed parts.
        o->SetActive(true);
        Frames(2);
    }
    std::string Shown(const char* slot) { return lock->AnimatorBase->GetSkeleton()->FindSlot(slot)->AttachmentName(); }
    // Uses the wheel and lets its roll end.
    void Turn(int w)
    {
        wheels[static_cast<size_t>(w)]->OnUse();
        // Slightly longer than the 0.3 s roll, because a wheel used before the roll ends would be
        // ignored.
        Seconds(0.35);
    }

    CutsceneIntro* intro = nullptr;
    CombinationLock* lock = nullptr;
    CutsceneOutro* outro = nullptr;
    std::vector<CombinationLockPart*> wheels;
};

TEST_F(LockTest, AWheelWrapsAndIsCorrectOnlyAtItsSymbol)
{
    Build(1);
    EXPECT_EQ(Shown("numbers1_left"), "sun");
    // With `correct` at 1, the three turns go from 0 to 1, which is right, then to 2, which is
    // wrong, then back to 0.
    Turn(0);
    EXPECT_TRUE(wheels[0]->Correct);
    EXPECT_EQ(Shown("numbers1_left"), "moon");
    EXPECT_EQ(Shown("numbers2_left"), "moon");
    Turn(0);
    EXPECT_FALSE(wheels[0]->Correct);
    Turn(0);
    EXPECT_EQ(wheels[0]->CurrentSymbol(), 0) << "the last symbol turns to the first";
    EXPECT_EQ(Shown("numbers1_left"), "sun");
}

TEST_F(LockTest, AWheelUsedDuringARollDoesNothing)
{
    Build(1);
    wheels[1]->OnUse();
    EXPECT_EQ(Current(lock->AnimatorBase.Get(), 1), "mid roll");
    EXPECT_FALSE(lock->Usable);
    wheels[2]->OnUse();
    // Wheel 2 keeps symbol 0 because wheel 1's roll has made the whole lock unusable, not just the
    // wheel that turns.
    EXPECT_EQ(wheels[2]->CurrentSymbol(), 0);
    Seconds(0.35);
    EXPECT_TRUE(lock->Usable);
    EXPECT_EQ(Current(lock->AnimatorBase.Get(), 1), "") << "the roll's track is cleared";
}

TEST_F(LockTest, TheLastRightWheelUnlocksAndStartsTheOutroInTheSameCall)
{
    Build(1);
    // Stands for two finished tents, so the call below reports the third and opens the hatch.
    lock->_partsCompleted = 2;
    lock->PartCompleted();
    for (size_t w = 0; w < 3; ++w)
        EXPECT_TRUE(lock->CollidersToEnable[w]->IsEnabled());
    EXPECT_EQ(Current(lock->AnimatorBase.Get()), "open luke");
    // Each wheel starts at symbol 0 and needs 1, so one turn sets it right. Two right wheels must
    // not unlock.
    Turn(0);
    Turn(2);
    EXPECT_FALSE(Logs().Contains(kUnlock));
    // OnUse is called directly, not through Turn, so no frame passes and the checks below see only
    // what this one call did.
    wheels[1]->OnUse();
    EXPECT_TRUE(Logs().Contains(kUnlock));
    EXPECT_TRUE(input->BlockSaves) << "the outro's first step ran inside the use";
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    EXPECT_EQ(Current(lock->AnimatorBase.Get(), 1), "mid roll");
    for (size_t w = 0; w < 3; ++w)
        EXPECT_FALSE(lock->CollidersToEnable[w]->IsEnabled());
}

TEST_F(LockTest, AWheelTurnedPastItsSymbolStartsNoOutro)
{
    Build(1);
    Turn(0);
    Turn(1);
    // Wheel 0 moves on from 1 to 2. When wheel 2 comes right, all three have been right at some
    // time, but not together, so the lock must look at the present state.
    Turn(0);
    Turn(2);
    EXPECT_FALSE(wheels[0]->Correct);
    EXPECT_FALSE(Logs().Contains(kUnlock));
    EXPECT_FALSE(input->BlockSaves);
}

TEST_F(LockTest, ALoadWithThreeTentsShowsTheOpenHatchAndTheCannonLightAtOnce)
{
    Build(1, {}, [this] {
        // Written after the wheels wake but before the lock does, so the lock starts as if from a
        // save with all three tents done.
        lock->_partsCompleted = 3;
        lock->Usable = false; // taken mid-roll
    });
    EXPECT_EQ(Current(lock->AnimatorBase.Get()), "open luke");
    EXPECT_TRUE(lock->Usable) << "the hatch set to its end completes at once";
    for (size_t w = 0; w < 3; ++w)
        EXPECT_TRUE(lock->CollidersToEnable[w]->IsEnabled());
    // The second group was built with alpha 1 and the third with 0.4, so both values must have
    // been written during the load.
    EXPECT_FLOAT_EQ(Alpha(intro->SecondMatSkeleton[5]), 0.4f);
    EXPECT_FLOAT_EQ(Alpha(intro->ThirdMatSkeleton[0]), 0.0f);
}

TEST_F(LockTest, ALoadTakenMidRollWaitsForTheBasesFirstCompletion)
{
    Build(1, {}, [this] { lock->Usable = false; });
    EXPECT_FALSE(lock->Usable);
    // The base's "idle" lasts 1 s, so this wait passes its first completion, which makes the lock
    // usable again.
    Seconds(1.05);
    EXPECT_TRUE(lock->Usable);
}

// Sets a wheel's saved symbol by name, as scene data and the restore do.
void SetSymbol(CombinationLockPart* wheel, int value)
{
    const engine::FieldInfo* field = wheel->GetClass().FindField("_currentSymbol");
    // A failed assertion returns from this helper only, not from the test that called it, but it
    // prevents the null field from being used.
    ASSERT_NE(field, nullptr);
    field->Set(wheel, engine::Value::From<int32_t>(value));
}

class BadSymbolTest : public LockTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(BadSymbolTest, ASavedSymbolOutOfRangeFallsBackToTheScenesOwnWithOneLine)
{
    // The scene's own value comes before the wheel wakes; a corrupt save's is laid over it.
    Build(1, [this] { SetSymbol(wheels[0], 2); }, [this] { SetSymbol(wheels[0], GetParam()); });
    // The scene's value 2 was laid down before the wheel woke and the bad one after, so getting 2
    // back shows that the wheel had kept the earlier value.
    EXPECT_EQ(wheels[0]->CurrentSymbol(), 2);
    EXPECT_EQ(Shown("numbers1_left"), "star");
    EXPECT_TRUE(Logs().ContainsSubstring("symbols; showing the scene's own"));
    // From the restored 2 the next turn wraps to 0, so the wheel goes on working after the
    // fallback.
    Turn(0);
    EXPECT_EQ(wheels[0]->CurrentSymbol(), 0);
}

// With three symbols the valid range is 0 to 2: -1 lies just below it, 3 just above, and 1000 far
// outside.
INSTANTIATE_TEST_SUITE_P(Location7, BadSymbolTest, ::testing::Values(-1, 3, 1000));

TEST_F(LockTest, TheFigurePlaysItsSecondIdleOnlyAtTheEndOfAnIdleLoop)
{
    Build(1);
    Seconds(0.5);
    EXPECT_EQ(Current(lock->Animator.Get()), "idle") << "the wait has passed, the loop goes on";
    // About 1.08 s after activation the 1 s idle loop has ended and "idle 2" has begun. It lasts
    // 0.5 s, so the next wait of 0.55 s sees the plain idle again.
    Seconds(0.55);
    EXPECT_EQ(Current(lock->Animator.Get()), "idle 2");
    Seconds(0.55);
    EXPECT_EQ(Current(lock->Animator.Get()), "idle");
}

TEST_F(LockTest, TheCannonsRingsShootTheFigureAndFellTheTotem)
{
    Build(1);
    auto* cannon = engine::GameObject::Create("Cannon")->AddComponent<Cannon>();
    cannon->Animator = Skeleton(cannon->GetGameObject(), {{"idle out", 1.0f}, {"in", 0.3f}, {"idle in", 1.0f},
                                                          {"out", 0.3f}, {"shot", 0.3f}});
    // The link goes both ways: the cannon needs the lock, and the lock needs the cannon.
    cannon->CombinationLock = lock;
    lock->Cannon = cannon;
    Frames(1);
    cannon->ShowRings();
    Seconds(0.35);
    EXPECT_EQ(Current(cannon->Animator.Get()), "idle in");
    EXPECT_EQ(Current(lock->Animator.Get()), "shot 2");
    // "shot 2" lasts 0.5 s and was already playing, so it has ended by now, and the cannon's shot
    // and the totem's fall must have followed.
    Seconds(0.6);
    EXPECT_EQ(Current(cannon->Animator.Get()), "shot");
    EXPECT_EQ(Current(lock->TotemAnimator.Get()), "fall");
}

} // namespace
} // namespace location7_tests

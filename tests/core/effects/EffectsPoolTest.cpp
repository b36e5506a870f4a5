/*
 * Checks how the EffectsPool lists effects, counts their time and takes them off. A small
 * recording effect writes each notice into the fixture's log, so the order of notices can be
 * compared as a list. Ending an effect makes the player busy, and the pool holds further removals
 * until the player is idle again, so tests alternate between forcing idle and stepping frames. The
 * last test reads the same pool through the on-screen indicator.
 */
#include <gtest/gtest.h>

#include "core/effects/Effect.h"
#include "core/effects/EffectsPool.h"
#include "core/effects/EffectsVisualizer.h"
#include "engine/widgets/Image.h"
#include "tests/core/support/GameplayFixture.h"

namespace
{

// Records its notices; taking it off keeps the player busy, as a taking-off animation does.
class Recorded : public Effect
{
public:
    const engine::ClassInfo& GetClass() const override { return Effect::StaticClass(); }
    void OnAdded() override { log->push_back(Name() + " on"); }
    void End() override
    {
        Effect::End();
        log->push_back(Name() + " off");
        // Forced, so the player becomes busy whatever state it is in. The check covers a scene
        // without a player.
        if (PlayerCharacter* p = PlayerCharacter::Instance())
            p->SetTransitionForce(Transition::PlayerAnimating);
    }
    void OnHardReset() override
    {
        Effect::OnHardReset();
        log->push_back(Name() + " reset");
    }
    // Points to the fixture's vector and is not owned. It must be set before the effect reaches a
    // pool, since the notices write through it unchecked; Make does this.
    std::vector<std::string>* log = nullptr;
};

class EffectsPoolTest : public GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        pool = engine::GameObject::Create("Pool")->AddComponent<EffectsPool>();
    }
    // The default length of 100 seconds is far beyond what the tests let pass, so only a test that
    // gives a shorter one sees an effect run out.
    Recorded* Make(const std::string& name, EffectType type, float length = 100.0f)
    {
        auto* e = engine::GameObject::Create(name)->AddComponent<Recorded>();
        e->TypeOfEffect = type;
        e->EffectLast = length;
        e->log = &log;
        return e;
    }
    // Plays the part of the taking-off animation's end, which otherwise would keep the pool
    // waiting.
    void BackToIdle() { player->SetTransitionForce(Transition::PlayerIdle); }

    EffectsPool* pool = nullptr;
    std::vector<std::string> log;
};

TEST_F(EffectsPoolTest, ASecondEffectOfAKindOnlyRestartsTheGivenEffectsTime)
{
    auto* book = Make("book", EffectType::Book);
    pool->AddEffect(book);
    E().AdvanceTime(1.0);
    EXPECT_GT(book->EffectDuration, 0.9f);
    auto* other = Make("other", EffectType::Book);
    // The pool keeps one effect per type. Adding other resets its own time from 5 to 0, yet book
    // stays the listed one and no second "on" is logged.
    other->EffectDuration = 5.0f;
    pool->AddEffect(other);
    pool->AddEffect(book);
    EXPECT_EQ(pool->Effects.Count(), 1u);
    EXPECT_EQ(other->EffectDuration, 0.0f);
    EXPECT_EQ(book->EffectDuration, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"book on"}));
    EXPECT_EQ(pool->GetEffect(EffectType::Book), book);
    EXPECT_EQ(pool->GetEffect(EffectType::Glove), nullptr);
}

TEST_F(EffectsPoolTest, AnEffectPastItsLengthWaitsForTheIdlePlayer)
{
    auto* glove = Make("glove", EffectType::Glove, 0.5f);
    pool->AddEffect(glove);
    // The cutscene outlasts the test's one second, twice the glove's length, so only the busy
    // player can be what keeps the effect listed.
    player->SetCutsceneState(100.0f, false);
    E().AdvanceTime(1.0);
    EXPECT_TRUE(pool->HasActiveEffects()) << "never taken off while the player is busy";
    player->Around = true;
    BackToIdle();
    E().Step(3);
    EXPECT_TRUE(pool->HasActiveEffects()) << "nor while turning";
    // Being idle was not enough while Around was set; once it is cleared, a single frame takes the
    // overdue effect off.
    player->Around = false;
    E().Step();
    EXPECT_FALSE(pool->HasActiveEffects());
    EXPECT_EQ(log.back(), "glove off");
}

TEST_F(EffectsPoolTest, ClearAllTakesEffectsOffNewestFirstEachOnceThePlayerIsIdleAgain)
{
    pool->AddEffect(Make("book", EffectType::Book));
    pool->AddEffect(Make("glove", EffectType::Glove));
    pool->AddEffect(Make("mask", EffectType::Mask));
    log.clear();
    pool->ClearAllEffects();
    pool->ClearAllEffects(); // a second request while one runs is ignored
    E().Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"mask off"}));
    EXPECT_EQ(pool->Effects.Count(), 2u);
    // Each round first shows that three frames change nothing while the player is busy, then frees
    // the player for one removal: the log grows from 1 to 2 with the glove, then to 3 with the
    // book.
    for (int i = 0; i < 2; ++i)
    {
        E().Step(3);
        EXPECT_EQ(log.size(), static_cast<size_t>(i + 1)) << "waits while the player is busy";
        BackToIdle();
        E().Step();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"mask off", "glove off", "book off"}));
    EXPECT_FALSE(pool->HasActiveEffects());
    // Removing is read one frame after the last effect has gone, which gives the removal routine
    // time to finish.
    E().Step();
    EXPECT_FALSE(pool->Removing());
}

TEST_F(EffectsPoolTest, DontRemoveRefusesClearAllAndHardResetDropsEverythingAtOnce)
{
    auto* book = Make("book", EffectType::Book);
    // One effect with this flag refuses the whole request, so the glove stays too. The hard reset
    // pays no heed to it and goes oldest first, the reverse of ClearAllEffects.
    book->DontRemove = true;
    pool->AddEffect(book);
    pool->AddEffect(Make("glove", EffectType::Glove));
    pool->ClearAllEffects();
    E().Step(3);
    EXPECT_EQ(pool->Effects.Count(), 2u);
    EXPECT_FALSE(pool->Removing());

    log.clear();
    pool->HardResetEffects();
    EXPECT_FALSE(pool->HasActiveEffects());
    EXPECT_EQ(log, (std::vector<std::string>{"book reset", "glove reset"})) << "no taking-off";
}

TEST_F(EffectsPoolTest, InstantAddListsTheEffectOnceWithoutItsAnimation)
{
    auto* mask = Make("mask", EffectType::Mask);
    pool->InstantlyAddEffect(mask);
    // A nonzero time makes the second add visible: it must set the time back to 0 without listing
    // the mask twice or calling OnAdded.
    mask->EffectDuration = 3.0f;
    pool->InstantlyAddEffect(mask);
    EXPECT_EQ(pool->Effects.Count(), 1u);
    EXPECT_EQ(mask->EffectDuration, 0.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(EffectsPoolTest, TheIndicatorShowsEachListedEffectWithABarDrainingOverItsLength)
{
    auto* hud = engine::GameObject::Create("Indicator")->AddComponent<EffectsVisualizer>();
    hud->EffectsPool = pool;
    // The two arrays are parallel: slot i's icon and bar belong to the same listed effect. They
    // are filled before the first frame, when the indicator begins to use them.
    hud->IconImages = engine::Array<engine::Handle<engine::Image>>::New(2);
    hud->LengthImages = engine::Array<engine::Handle<engine::Image>>::New(2);
    for (size_t i = 0; i < 2; ++i)
    {
        hud->IconImages[i] = engine::GameObject::Create("Icon" + std::to_string(i))->AddComponent<engine::Image>();
        hud->LengthImages[i] = engine::GameObject::Create("Bar" + std::to_string(i))->AddComponent<engine::Image>();
    }
    pool->AddEffect(Make("book", EffectType::Book, 4.0f));
    E().AdvanceTime(1.0);
    EXPECT_TRUE(hud->IconImages[0]->IsEnabled());
    // One second of a four-second effect leaves 1 - 1/4 = 0.75 of the bar; the tolerance allows
    // for frame steps. With a single effect listed, slot 1 stays off.
    EXPECT_NEAR(hud->LengthImages[0]->fillAmount(), 0.75f, 0.02f);
    EXPECT_FALSE(hud->IconImages[1]->IsEnabled());
    EXPECT_FALSE(hud->LengthImages[1]->IsEnabled());
}

} // namespace

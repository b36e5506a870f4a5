/*
 * Puts the glove, whistle, mask and book effects on the player's two bodies and checks what they
 * change: the animation each key plays, the step sounds, the attachments in the mask's slots and
 * the book's visual. Effects are components on a body and are handed to an EffectsPool, which
 * starts and ends them. The mask also keeps a worn flag in a holder elsewhere in the scene, and
 * that flag decides whether it comes back at start-up. Long effect lengths keep effects from
 * running out by themselves, so each ending has a cause the test can name.
 */
#include <gtest/gtest.h>

#include "core/audio/SoundHelperObject.h"
#include "core/effects/BookEffect.h"
#include "core/effects/EffectsPool.h"
#include "core/effects/GloveEffect.h"
#include "core/effects/MaskEffect.h"
#include "core/effects/WhistleEffect.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "tests/core/character/BodiesFixture.h"

namespace
{

// Stands in for the location's saved holder of the mask.
class MaskHolder : public engine::Behaviour, public MaskSaveState
{
public:
    // Reports the plain Behaviour class info, so the mask has to find this holder by its
    // MaskSaveState interface and not by a class of its own.
    const engine::ClassInfo& GetClass() const override { return engine::Behaviour::StaticClass(); }
    int MaskEyesIndex() const override { return eyes; }
    int MaskFaceIndex() const override { return face; }
    bool MaskWorn() const override { return on; }
    void SetMaskWorn(bool v) override { on = v; }
    int eyes = 0, face = 0;
    bool on = false;
};

class BodyEffectsTest : public BodiesFixture
{
protected:
    void SetUp() override
    {
        BodiesFixture::SetUp();
        pool = engine::GameObject::Create("Pool")->AddComponent<EffectsPool>();
        // The player gets the same sound helpers that the bodies use, so clips swapped through
        // either are seen by both.
        player->CubeSoundObject = cube->SoundHelper;
        player->GirlSoundObject = girl->SoundHelper;
    }
    // Tells which animation the cube body would play for a key at this moment; a key without an
    // entry reads as "(none)" instead of dereferencing null.
    std::string Table(const std::string& key) const
    {
        const std::string* a = cube->AnimationFor(key);
        return a ? *a : "(none)";
    }
    // The bodies wear the small rig that has the mask's slots.
    void UseMaskRig()
    {
        // The casts give the list one element type; girl and cube are of different classes, and
        // the loop could not deduce a common one.
        for (PlayerShell* body : {static_cast<PlayerShell*>(girl), static_cast<PlayerShell*>(cube)})
        {
            body->Animator->DataAsset = engine::SkeletonDataAsset::Load("effects_rig");
            // The new data asset takes effect through a forced Initialize, and the animation is
            // set after it because it belongs to the newly built state.
            body->Animator->Initialize(true);
            body->Animator->GetAnimationState()->SetAnimation(0, "idle", true);
        }
    }
    // Gives the name of what hangs in a slot. A slot with nothing attached and a slot the skeleton
    // does not have both read as empty.
    std::string Shown(PlayerShell* body, const char* slot) const
    {
        engine::Slot* s = body->Animator->GetSkeleton()->FindSlot(slot);
        return s && s->GetAttachment() ? s->GetAttachment()->name : "";
    }

    EffectsPool* pool = nullptr;
};

TEST_F(BodyEffectsTest, GloveAndWhistleCombineAndEndingOneGivesTheOthersLookBack)
{
    BecomeCube();
    auto* glove = cube->GetGameObject()->AddComponent<GloveEffect>();
    auto* whistle = cube->GetGameObject()->AddComponent<WhistleEffect>();
    auto& clips = cube->SoundHelper->StringToAudioClipDictionary.dictionary();
    // Two separate clips, so the checks can compare pointers: while the whistle lasts, the key
    // "step_outdoor1" leads to the muscled clip, and afterwards to the usual one again.
    auto usual = std::make_shared<engine::AudioClip>("step_outdoor1", 4410, 1, 44100);
    auto muscled = std::make_shared<engine::AudioClip>("step_muscle1", 4410, 1, 44100);
    clips.Set("step_outdoor1", usual);
    clips.Set("step_muscle1", muscled);

    glove->EffectLast = whistle->EffectLast = 100.0f;
    pool->AddEffect(glove);
    EXPECT_EQ(Table("idle"), "01 - idle1_glove");
    EXPECT_EQ(Table("book_read"), "Location 2_3 - 00 - read_book (glove)");
    pool->AddEffect(whistle);
    // With both effects on, a key leads to an animation made for the pair, so ending one cannot
    // simply put back the plain table; the other's look has to return.
    EXPECT_EQ(Table("move1"), "02 - walk_(Location_2_muscules_and_glove)");
    EXPECT_EQ(Table("glove_off"), "Location 2_3 - 00 - put_off_glove (muscled)");
    EXPECT_EQ(*clips.Find("step_outdoor1"), muscled);

    pool->RemoveEffect(whistle);
    // The tables are read one frame after the removal, here and again for the glove.
    E().Step();
    EXPECT_EQ(Table("idle"), "01 - idle1_glove") << "the glove is still on";
    EXPECT_EQ(Table("turn"), "03 - turn_around_glove");
    EXPECT_EQ(Table("glove_on"), "Location 2_3 - 00 - put_on_glove");
    EXPECT_EQ(*clips.Find("step_outdoor1"), usual);

    pool->RemoveEffect(glove);
    E().Step();
    EXPECT_EQ(Table("idle"), "01 - idle");
    EXPECT_EQ(Table("move1"), "02 - walk(long)");
}

TEST_F(BodyEffectsTest, TheMaskOnTheCubeHeadIsOnlyTriedOnAndLeavesTheFlagClear)
{
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<MaskHolder>();
    // Eyes 1 selects the glasses and face -1 leaves the face slot empty, which the checks on
    // "glasses2" and "morda2" show.
    holder->eyes = 1;
    holder->face = -1;
    BecomeCube();
    UseMaskRig();
    auto* mask = cube->GetGameObject()->AddComponent<MaskEffect>();
    mask->EffectLast = 100.0f;
    // Lets the new mask component go through its start-up before it is added to the pool.
    E().Step();
    // Track 0 plays a long one-shot, so the first completion comes after the try-on.
    cube->Animator->GetAnimationState()->SetAnimation(0, "idle", false)->SetTimeScale(0.1f);

    pool->AddEffect(mask);
    double t0 = engine::Time::timeAsDouble();
    ASSERT_TRUE(StepFor([&] { return Shown(cube, "maskbody2") == "maskbody"; }, 4.0));
    EXPECT_NEAR(engine::Time::timeAsDouble() - t0, 2.7, 0.05);
    EXPECT_EQ(Shown(cube, "glasses2"), "glasses") << "eyes 1";
    EXPECT_EQ(Shown(girl, "glasses2"), "glasses") << "on both skeletons";
    EXPECT_EQ(Shown(cube, "morda2"), "");
    EXPECT_EQ(Shown(cube, "dirt2"), "") << "no dirty mask in the inventory";
    ASSERT_TRUE(StepFor([&] { return Shown(cube, "maskbody2").empty(); }, 5.0));
    // The try-on begins 2.7 seconds after the add and lasts 3.866668, so the mask vanishes about
    // 6.57 seconds after t0. The effect itself is still listed then and leaves the pool only when
    // track 0 first completes.
    EXPECT_NEAR(engine::Time::timeAsDouble() - t0, 2.7 + 3.866668, 0.05);
    EXPECT_FALSE(holder->on);

    ASSERT_TRUE(StepFor([&] { return !pool->HasActiveEffects(); }, 20.0)) << "the first completion takes it off";
    EXPECT_FALSE(holder->on);
    EXPECT_TRUE(Logs().Contains(" set state True"));
}

TEST_F(BodyEffectsTest, TheGirlWearsTheMaskFromItsEventAndARestoredFlagPutsItBackWithoutAnimation)
{
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<MaskHolder>();
    UseMaskRig();
    auto* mask = girl->GetGameObject()->AddComponent<MaskEffect>();
    mask->EffectLast = 100.0f;
    E().Step();
    pool->AddEffect(mask);
    // On the girl the flag is set by adding the effect, before any part is visible; the parts
    // appear later, when the "mask_put_on" animation reaches its event.
    EXPECT_TRUE(holder->on);
    girl->Animator->GetAnimationState()->SetAnimation(0, "mask_put_on", false);
    ASSERT_TRUE(StepFor([&] { return Shown(girl, "maskbody2") == "maskbody"; }, 2.0));
    EXPECT_EQ(Shown(girl, "dragoneyes2"), "dragoneyes");
    EXPECT_EQ(Shown(girl, "morda2"), "morda");

    // A later scene: the flag is restored, the mask comes back at start-up without "mask_try".
    pool->HardResetEffects();
    // Takes the first mask's parts off the skeleton, so that finding them again after the next
    // frame is the work of the second component.
    mask->SetMaskState(false);
    auto* again = girl->GetGameObject()->AddComponent<MaskEffect>();
    again->EffectLast = 100.0f;
    // The first half may have broadcast "mask_try" already, so only entries from this index on are
    // counted.
    size_t before = Broadcasts().size();
    E().Step();
    EXPECT_EQ(pool->GetEffect(EffectType::Mask), again);
    EXPECT_EQ(Shown(girl, "maskbody2"), "maskbody");
    auto b = Broadcasts();
    EXPECT_EQ(std::count(b.begin() + static_cast<long>(before), b.end(), "mask_try"), 0);
}

TEST_F(BodyEffectsTest, AMaskWithoutAHolderInTheSceneIsOff)
{
    UseMaskRig();
    girl->GetGameObject()->AddComponent<MaskEffect>();
    // Start-up looks for the saved state; with no MaskHolder created, the mask stays out of the
    // pool and leaves a log line.
    E().Step();
    EXPECT_FALSE(pool->HasActiveEffects());
    EXPECT_TRUE(Logs().ContainsSubstring("no holder of the mask's state"));
}

TEST_F(BodyEffectsTest, TheBookVisualAppearsAfterItsWaitEvenWhenTheEffectEndedMeanwhile)
{
    BecomeCube();
    auto* visual = engine::GameObject::Create("BookVisual");
    // Starts hidden, so being active later can only come from the effect's delayed step.
    visual->SetActive(false);
    auto* skeleton = visual->AddComponent<engine::SkeletonAnimation>();
    skeleton->DataAsset = engine::SkeletonDataAsset::Load("effects_rig");
    auto* book = cube->GetGameObject()->AddComponent<BookEffect>();
    book->EffectVisual = visual;
    book->Animator = skeleton;
    book->EffectLast = 100.0f;
    E().Step();
    pool->AddEffect(book);
    EXPECT_NE(std::find(Broadcasts().begin(), Broadcasts().end(), "book_read"), Broadcasts().end());
    E().AdvanceTime(0.5);
    // The effect is removed half a second in, before the wait is over. The further 1.1 seconds
    // bring the total to 1.6, by which time the visual must be shown all the same.
    pool->RemoveEffect(book);
    E().AdvanceTime(1.1);
    ASSERT_TRUE(visual->ActiveSelf());
    engine::TrackEntry* current = skeleton->GetAnimationState()->GetCurrent(0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->AnimationName(), "Location 2_3 - 00 - Math_baff");
}

} // namespace

// The cube head's book, glove and whistle effects.

#include <array>

#include "core/audio/SoundHelperObject.h"
#include "core/character/CubeheadShell.h"
#include "core/character/PlayerCharacter.h"
#include "core/effects/BookEffect.h"
#include "core/effects/EffectsPool.h"
#include "core/effects/GloveEffect.h"
#include "core/effects/WhistleEffect.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/skeleton/SkeletonAnimation.h"

ENGINE_DEFINE_CLASS(BookEffect, "BookEffect")
{
    builder.Field("EffectVisual", &BookEffect::EffectVisual);
    builder.Field("Animator", &BookEffect::Animator);
}
ENGINE_DEFINE_CLASS(GloveEffect, "GloveEffect") {}
ENGINE_DEFINE_CLASS(WhistleEffect, "WhistleEffect") {}

namespace
{
// Both names must match the animations in the visual's skeleton exactly. kDebuff is also compared
// in the completion handler, where it decides when the visual is hidden.
constexpr const char* kBuff = "Location 2_3 - 00 - Math_baff";
constexpr const char* kDebuff = "Location 2_3 - 00 - debaff";

// Null when there is no player; the helpers below test for that and then do nothing or return
// null.
PlayerCharacter* Player() { return PlayerCharacter::Instance(); }

void Broadcast(const char* key)
{
    if (PlayerCharacter* p = Player())
        p->AnimationCall.Invoke(key, true, 0.0f);
}

SoundHelperObject* CubeSound()
{
    PlayerCharacter* p = Player();
    return p ? p->CubeSoundObject.Get() : nullptr;
}

void CubeSays(const char* sound)
{
    if (SoundHelperObject* s = CubeSound())
        s->OnSoundEvent(sound);
}

// The rows of animation names the glove and the whistle write into the cube head's table.
enum class Look
{
    // The order matters: each value is cast to an index into rows in WriteLook. Glove is 1 and
    // picks the second row, so a new look needs its row at the same position.
    Plain,
    Glove,
    Muscled,
    MuscledWithGlove,
};

// Overwrites all four keys on each call and keeps nothing of the earlier look. The last writer
// wins, so callers must first work out which look the glove and the whistle give together.
void WriteLook(Look look)
{
    PlayerCharacter* p = Player();
    CubeheadShell* cube = p ? p->CubeHeadShell.Get() : nullptr;
    if (!cube)
    {
        engine::Log::Warning("Effects: no cube-head body to change the animations of");
        return;
    }
    // Columns of rows follow this order. For Look::Glove and "turn" the lookup is rows[1][2],
    // which gives "03 - turn_around_glove".
    static const std::array<const char*, 4> keys{"idle", "move1", "turn", "book_read"};
    static const std::array<std::array<const char*, 4>, 4> rows{{
        {"01 - idle", "02 - walk(long)", "03 - turn_around", "Location 2_3 - 00 - read_book"},
        {"01 - idle1_glove", "02 - walk(long)_glove", "03 - turn_around_glove", "Location 2_3 - 00 - read_book (glove)"},
        {"01 - idle_(Location_2_muscules)", "02 - walk_(Location_2_muscules)", "03 - turn_around_(Location_2_muscules)",
         "Location 2_3 - 00 - read_book (muscules)"},
        {"01 - idle_(Location_2_muscules_and_glove)", "02 - walk_(Location_2_muscules_and_glove)",
         "03 - turn_around_(Location_2_muscules_and_glove)", "Location 2_3 - 00 - read_book (muscules_and_glove)"},
    }};
    const auto& row = rows[static_cast<size_t>(look)];
    auto& table = cube->AnimationKeyToAnimations.dictionary();
    for (size_t i = 0; i < keys.size(); ++i)
        table.Set(keys[i], row[i]);
}

// Sets the two keys the glove effect broadcasts, so that swapping the glove has a muscled variant.
// WriteLook leaves these keys alone, which is why the whistle has to switch them both on being
// added and on ending.
void WriteGloveSwaps(bool muscled)
{
    PlayerCharacter* p = Player();
    CubeheadShell* cube = p ? p->CubeHeadShell.Get() : nullptr;
    if (!cube)
        return;
    auto& table = cube->AnimationKeyToAnimations.dictionary();
    table.Set("glove_on", muscled ? "Location 2_3 - 00 - put_on_glove (muscled)" : "Location 2_3 - 00 - put_on_glove");
    table.Set("glove_off", muscled ? "Location 2_3 - 00 - put_off_glove (muscled)" : "Location 2_3 - 00 - put_off_glove");
}

// Whether another effect of that kind is listed besides `self`.
bool OtherActive(EffectType type, const Effect* self)
{
    // With no pool, or no effect of that kind listed, the answer is false and the caller falls
    // back to the look for a single effect.
    EffectsPool* pool = EffectsPool::Instance();
    Effect* e = pool ? pool->GetEffect(type) : nullptr;
    return e && e != self;
}
} // namespace

// ---------------------------------------------------------------- book

void BookEffect::OnAdded()
{
    Broadcast("book_read");
    CubeSays("book_read");
    StartRoutine(ShowVisual());
}

engine::Routine BookEffect::ShowVisual()
{
    // The visual and its loop start 1.5 seconds after the reading animation is broadcast, not
    // together with it.
    co_await engine::WaitForSeconds(1.5f);
    if (engine::GameObject* visual = EffectVisual.Get())
        visual->SetActive(true);
    engine::SkeletonAnimation* skeleton = Animator.Get();
    engine::AnimationState* state = skeleton ? skeleton->GetAnimationState() : nullptr;
    if (!state)
    {
        engine::Log::Warning("BookEffect: the book's visual has no skeleton");
        co_return;
    }
    // Drops an earlier subscription first, because _completion holds just one token and a second
    // Add would leave the first handler impossible to remove.
    Unsubscribe();
    // The handler captures a handle instead of this, so if the book is gone when the event fires,
    // Get() gives null and the handler returns.
    engine::Handle<BookEffect> self = this;
    // Completions of the looping buff arrive here too, so the name test lets them pass. The first
    // completed debuff loop hides the visual and unsubscribes.
    _completion = state->OnComplete.Add([self](engine::TrackEntry* entry) {
        BookEffect* book = self.Get();
        if (!book || !entry || entry->AnimationName() != kDebuff)
            return;
        if (engine::GameObject* visual = book->EffectVisual.Get())
            visual->SetActive(false);
        book->Unsubscribe();
    });
    // Track 0 is the one PlayDebuff uses as well, so the debuff replaces this loop instead of
    // playing over it.
    state->SetAnimation(0, kBuff, true);
}

void BookEffect::Unsubscribe()
{
    engine::SkeletonAnimation* skeleton = Animator.Get();
    // A token of 0 means not subscribed, which makes repeated calls harmless. The token is cleared
    // even when the skeleton is already gone, since there is then no event left to remove it from.
    if (_completion && skeleton && skeleton->GetAnimationState())
        skeleton->GetAnimationState()->OnComplete.Remove(_completion);
    _completion = 0;
}

void BookEffect::PlayDebuff()
{
    engine::SkeletonAnimation* skeleton = Animator.Get();
    // Started as a loop, but the completion handler ends its display after one pass. Without a
    // skeleton only the duration is reset.
    if (engine::AnimationState* state = skeleton ? skeleton->GetAnimationState() : nullptr)
        state->SetAnimation(0, kDebuff, true);
    EffectDuration = 0.0f;
}

// A normal end and a hard reset share one path, so in both cases hiding the visual is left to the
// completion handler.
void BookEffect::End() { PlayDebuff(); }

void BookEffect::OnHardReset() { PlayDebuff(); }

void BookEffect::OnDestroy() { Unsubscribe(); }

// ---------------------------------------------------------------- glove

void GloveEffect::OnAdded()
{
    Broadcast("glove_on");
    CubeSays("put_on_glove");
    // With the whistle listed too, the row is MuscledWithGlove; writing plain Glove would wipe out
    // the muscled animations.
    WriteLook(OtherActive(EffectType::WhistleBigger, this) ? Look::MuscledWithGlove : Look::Glove);
}

void GloveEffect::End()
{
    // Reset here because this override does not call the base End, which would otherwise do it.
    EffectDuration = 0.0f;
    Broadcast("glove_off");
    CubeSays("take_off_glove");
    // The whistle, when it stays on, keeps its own look.
    WriteLook(OtherActive(EffectType::WhistleBigger, this) ? Look::Muscled : Look::Plain);
}

void GloveEffect::OnHardReset()
{
    // Picks the same look as End, but with no broadcast and no sound, so the table is right
    // without a take-off animation.
    WriteLook(OtherActive(EffectType::WhistleBigger, this) ? Look::Muscled : Look::Plain);
    EffectDuration = 0.0f;
}

// ---------------------------------------------------------------- whistle

void WhistleEffect::OnAdded()
{
    WriteGloveSwaps(true);
    if (SoundHelperObject* s = CubeSound())
    {
        auto& clips = s->StringToAudioClipDictionary.dictionary();
        // Pointers to the four members let the loop reach them by index: i = 0 pairs _step1 with
        // "step_outdoor1" and "step_muscle1".
        std::array<std::shared_ptr<engine::AudioClip>*, 4> kept{&_step1, &_step2, &_step3, &_step4};
        for (int i = 0; i < 4; ++i)
        {
            std::string outdoor = "step_outdoor" + std::to_string(i + 1);
            std::string muscle = "step_muscle" + std::to_string(i + 1);
            // The usual clip is kept before the Set below replaces it, because End can put back
            // only what was stored here. A missing clip is kept as null.
            const auto* usual = clips.Find(outdoor);
            *kept[static_cast<size_t>(i)] = usual ? *usual : nullptr;
            if (const auto* muscled = clips.Find(muscle))
                clips.Set(outdoor, *muscled);
            else
                engine::Log::Warning("WhistleEffect: the cube head's sounds have no \"" + muscle + "\"; \"" + outdoor +
                                     "\" stays as it is");
        }
    }
    WriteLook(OtherActive(EffectType::Glove, this) ? Look::MuscledWithGlove : Look::Muscled);
}

void WhistleEffect::End()
{
    if (SoundHelperObject* s = CubeSound())
    {
        auto& clips = s->StringToAudioClipDictionary.dictionary();
        std::array<std::shared_ptr<engine::AudioClip>*, 4> kept{&_step1, &_step2, &_step3, &_step4};
        // Slots that hold null are skipped, so a null clip is never written into the sound table.
        for (int i = 0; i < 4; ++i)
            if (*kept[static_cast<size_t>(i)])
                clips.Set("step_outdoor" + std::to_string(i + 1), *kept[static_cast<size_t>(i)]);
    }
    Broadcast("hellium_off");
    // Comes before the final look so that a glove that stays on later comes off with the plain
    // swap animation.
    WriteGloveSwaps(false);
    // The glove, when it stays on, keeps its own look.
    WriteLook(OtherActive(EffectType::Glove, this) ? Look::Glove : Look::Plain);
    EffectDuration = 0.0f;
}

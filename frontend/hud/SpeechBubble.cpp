/*
 * Drives a story bubble as a chain of skeleton animations, each started when the one before it
 * completes. Start subscribes to the completion event, plays "show_up" and puts the player in a
 * thinking pose. OnComplete then starts StoryAnimation, next "hide_bubbles", and finally frees the
 * player and deactivates the object. Two routines fade the shadow alongside, one while the bubble
 * appears and one while it hides.
 */
#include "frontend/hud/SpeechBubble.h"

#include "core/character/PlayerCharacter.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/hud/HintWindowController.h"

ENGINE_DEFINE_CLASS(ui::SpeechBubble, "UI.SpeechBubble")
{
    builder.Field("Animator", &ui::SpeechBubble::Animator);
    builder.Field("Shadow", &ui::SpeechBubble::Shadow);
    builder.Field("StoryAnimation", &ui::SpeechBubble::StoryAnimation);
}

namespace ui
{

namespace
{
// The shadow's full alpha, and how long it takes to fade in and out.
constexpr float kShadowAlpha = 0.4196f;
constexpr float kAppearTime = 0.66666f;
constexpr float kDisappearTime = 0.5f;
} // namespace

void SpeechBubble::Start()
{
    // Subscribed before "show_up" is played, because the rest of the chain hangs on that
    // animation's completion.
    if (engine::AnimationState* state = Animator ? Animator->GetAnimationState() : nullptr)
        _completeListener = state->OnComplete.Add([this](engine::TrackEntry* entry) { OnComplete(entry); });
    Play("show_up");
    if (PlayerCharacter* player = PlayerCharacter::Instance())
    {
        player->SetTransition(Transition::PlayerAnimating);
        player->AnimationCall.Invoke("bubble_thinking", false, 0.0f);
    }
    StartRoutine("Appear", Appear());
}

void SpeechBubble::OnDestroy()
{
    // The listener captures this object, so it must not outlive it in the animation state.
    if (engine::AnimationState* state = Animator ? Animator->GetAnimationState() : nullptr)
        state->OnComplete.Remove(_completeListener);
}

void SpeechBubble::Play(const std::string& animation)
{
    if (engine::AnimationState* state = Animator ? Animator->GetAnimationState() : nullptr)
        state->SetAnimation(0, animation, false);
}

// The completed animation's name selects the next step. Only "story_1_3" leads on to hiding; a
// story of another name ends the chain here, with the player still held.
void SpeechBubble::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "show_up")
    {
        Play(StoryAnimation);
    }
    else if (name == "story_1_3")
    {
        Play("hide_bubbles");
        if (HintWindowController* window = HintWindowController::Instance())
            window->CurrentJournal = 1;
        StartRoutine("Disappear", Disappear());
    }
    else if (name == "hide_bubbles")
    {
        // The player is let go before the object is deactivated, the last step of the chain.
        if (PlayerCharacter* player = PlayerCharacter::Instance())
            player->SetTransition(Transition::PlayerIdle);
        GetGameObject()->SetActive(false);
    }
}

void SpeechBubble::SetShadowAlpha(float alpha)
{
    if (engine::SpriteRenderer* shadow = Shadow.Get())
        shadow->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

engine::Routine SpeechBubble::Appear()
{
    co_await engine::WaitForEndOfFrame();
    // Time is added before the alpha is set, so the last pass has a factor of at least 1. Halfway,
    // at t = 0.33333, the factor is 0.5 and the alpha about 0.21.
    for (float t = 0.0f; t < kAppearTime;)
    {
        t += engine::Time::deltaTime();
        SetShadowAlpha(engine::Mathf::Lerp(0.0f, kShadowAlpha, t / kAppearTime));
        co_await engine::NextFrame();
    }
}

engine::Routine SpeechBubble::Disappear()
{
    co_await engine::WaitForEndOfFrame();
    for (float t = 0.0f; t < kDisappearTime;)
    {
        t += engine::Time::deltaTime();
        // The factor 2 is 1 / kDisappearTime, so the two must change together: t = 0.25 gives 0.5,
        // half the full alpha.
        SetShadowAlpha(engine::Mathf::Lerp(kShadowAlpha, 0.0f, 2.0f * t));
        co_await engine::NextFrame();
    }
}

} // namespace ui

/*
 * Plays the menu's opening as one routine: the character's entrance starts together with the
 * logo's fade, then the labels appear one after another, then the pictures all at once. _faded
 * keeps later enables from starting it again. The switch from entrance to idle runs apart from the
 * routine, driven by the animation's own completion event.
 */
#include "frontend/menus/MainMenuFadeIn.h"

#include "engine/core/Time.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "frontend/menus/MainMenuButton.h"

#include <algorithm>
#include <memory>

ENGINE_DEFINE_CLASS(MainMenuFadeIn, "MainMenuFadeIn")
{
    builder.Field("Fading", &MainMenuFadeIn::Fading);
    builder.Field("Logo", &MainMenuFadeIn::Logo);
    builder.Field("TextsFirst", &MainMenuFadeIn::TextsFirst);
    builder.Field("FirstButtons", &MainMenuFadeIn::FirstButtons);
    builder.Field("ImagesSecond", &MainMenuFadeIn::ImagesSecond);
    builder.Field("ImagesSecondMax", &MainMenuFadeIn::ImagesSecondMax);
    builder.Field("Animator", &MainMenuFadeIn::Animator);
    builder.Field("StartDelay", &MainMenuFadeIn::StartDelay);
    builder.Field("LogoFadeTime", &MainMenuFadeIn::LogoFadeTime);
    builder.Field("LogoDelay", &MainMenuFadeIn::LogoDelay);
    builder.Field("FirstFadeTime", &MainMenuFadeIn::FirstFadeTime);
    builder.Field("SeconFadeTime", &MainMenuFadeIn::SeconFadeTime);
    builder.Private("_faded", &MainMenuFadeIn::_faded);
}

namespace
{
const char* const kOpening = "Opening";
const char* const kAppear = "Svetlyak_Appear";
const char* const kIdle = "Svetlyak_Idle";
constexpr int kCharacterTrack = 1;

void SetWhite(engine::Graphic* g, float alpha)
{
    // Replaces the whole colour, not just the alpha. The cap is needed because the last step
    // usually overshoots: 0.52 of 0.5 seconds would give 1.04.
    if (g)
        g->SetColor({1.0f, 1.0f, 1.0f, std::min(alpha, 1.0f)});
}
} // namespace

void MainMenuFadeIn::OnEnable()
{
    if (!_faded)
        StartRoutine(kOpening, Opening());
}

void MainMenuFadeIn::OnDisable()
{
    StopRoutine(kOpening);
}

void MainMenuFadeIn::ListenForEntranceEnd()
{
    engine::SkeletonComponent* skeleton = Animator.Get();
    engine::AnimationState* state = skeleton ? skeleton->GetAnimationState() : nullptr;
    if (!state)
        return;
    state->SetAnimation(kCharacterTrack, kAppear, false);
    auto token = std::make_shared<engine::Event<engine::TrackEntry*>::Token>(0);
    // The handler is stored in the state's own event, so a strong pointer here would form a cycle
    // and keep the state alive for good.
    std::weak_ptr<engine::AnimationState> weak = state->shared_from_this();
    *token = state->OnComplete.Add(
        [weak, token](engine::TrackEntry* entry)
        {
            // Completions on track 0 are not the entrance and are ignored.
            if (!entry || entry->TrackIndex() == 0)
                return;
            if (auto s = weak.lock())
            {
                s->SetAnimation(kCharacterTrack, kIdle, true);
                // Removed after one use, so that completions of the looping idle do not set it
                // again.
                s->OnComplete.Remove(*token);
            }
        });
}

engine::Routine MainMenuFadeIn::Opening()
{
    // Stays set for the whole opening, including the delays, until the last line of the routine.
    Fading = true;
    _faded = true;
    SetWhite(Logo.Get(), 0.0f);
    for (const auto& label : TextsFirst)
        SetWhite(label.Get(), 0.0f);
    // Buttons are disabled while their labels are invisible; each is enabled again further down.
    for (const auto& button : FirstButtons)
        if (MainMenuButton* b = button.Get())
            b->SetEnabled(false);
    co_await engine::WaitForSeconds(StartDelay);

    ListenForEntranceEnd();

    float t = 0.0f;
    while (t < LogoFadeTime)
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
        SetWhite(Logo.Get(), t / LogoFadeTime);
    }
    co_await engine::WaitForSeconds(LogoDelay);

    for (size_t i = 0; i < TextsFirst.Length(); ++i)
    {
        // The timer restarts for each label, so the labels take turns. Button i is paired with
        // label i and is enabled once that label has finished; labels beyond the last button
        // simply have none.
        t = 0.0f;
        while (t < FirstFadeTime)
        {
            co_await engine::WaitForEndOfFrame();
            t += engine::Time::deltaTime();
            SetWhite(TextsFirst[i].Get(), t / FirstFadeTime);
        }
        if (i < FirstButtons.Length())
            if (MainMenuButton* b = FirstButtons[i].Get())
                b->SetEnabled(true);
    }

    t = 0.0f;
    while (t < SeconFadeTime)
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
        for (size_t j = 0; j < ImagesSecond.Length(); ++j)
        {
            // Each picture has its own highest alpha, or 1 when none is listed. The progress is
            // capped before multiplying, so the limit holds: with 0.6, the picture is at 0.3
            // halfway and ends at 0.6.
            float top = j < ImagesSecondMax.Length() ? ImagesSecondMax[j] : 1.0f;
            SetWhite(ImagesSecond[j].Get(), std::min(t / SeconFadeTime, 1.0f) * top);
        }
    }
    Fading = false;
}

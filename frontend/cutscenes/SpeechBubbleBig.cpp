/*
 * Shows a dialogue line by line while the game stands still. Switching the object on opens it:
 * input is blocked, time stops and Appear fades in the first line. Each accepted click runs
 * SwitchToNext, which fades the current line out and the next one in, and after the last line
 * switches the object off. OnDisable then undoes the blocking and tells the listeners. The lists
 * run in parallel, with _currentText as the shared index, and _clickable keeps clicks out while a
 * fade runs.
 */
#include "frontend/cutscenes/SpeechBubbleBig.h"

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

ENGINE_DEFINE_CLASS(SpeechBubbleBig, "SpeechBubbleBig")
{
    builder.Field("Texts", &SpeechBubbleBig::Texts);
    builder.Field("Images", &SpeechBubbleBig::Images);
    builder.Field("BackImages", &SpeechBubbleBig::BackImages);
    builder.Field("IsLeftSpeaking", &SpeechBubbleBig::IsLeftSpeaking);
    builder.Field("LeftParts", &SpeechBubbleBig::LeftParts);
    builder.Field("RightParts", &SpeechBubbleBig::RightParts);
    builder.Field("LeftAnimator", &SpeechBubbleBig::LeftAnimator);
    builder.Field("RightAnimator", &SpeechBubbleBig::RightAnimator);
    builder.Field("LeftCharacterAnimations", &SpeechBubbleBig::LeftCharacterAnimations);
    builder.Field("RightCharacterAnimations", &SpeechBubbleBig::RightCharacterAnimations);
    builder.Field("SoundId", &SpeechBubbleBig::SoundId);
    builder.Field("Sound", &SpeechBubbleBig::Sound);
    builder.Field("NeedToHideCursorAfter", &SpeechBubbleBig::NeedToHideCursorAfter);
    builder.Private("_currentText", &SpeechBubbleBig::_currentText);
    builder.Private("_clickable", &SpeechBubbleBig::_clickable);
    builder.Method("OnClick", &SpeechBubbleBig::OnClick);
}

namespace
{
// Gives null beyond the end of the list, so a list shorter than the number of lines simply leaves
// those lines without that part.
template <class T>
T* At(const engine::Array<engine::Handle<T>>& list, size_t i)
{
    return i < list.Length() ? list[i].Get() : nullptr;
}

// A character whose object is switched off is left as it is.
engine::SkeletonGraphic* ActiveCharacter(const engine::Handle<engine::SkeletonGraphic>& character)
{
    engine::SkeletonGraphic* skeleton = character.Get();
    return skeleton && skeleton->GetGameObject()->ActiveInHierarchy() ? skeleton : nullptr;
}

// Repeats the line's animation on track 0. A character without an entry for this line keeps what
// it was playing.
void Loop(engine::SkeletonGraphic* skeleton, const engine::Array<std::string>& animations, size_t line)
{
    if (!skeleton || line >= animations.Length())
        return;
    if (engine::AnimationState* state = skeleton->GetAnimationState())
        state->SetAnimation(0, animations[line], true);
}
} // namespace

void SpeechBubbleBig::OnEnable()
{
    StartRoutine("blocker", Blocker());
    engine::Time::SetTimeScale(0.0f);
    engine::Cursor::SetVisible(true);
    _currentText = 0;
    ReportShortLists();
    // Must come before Appear, because ShowLine asks the characters for their animation state.
    for (auto* character : {&LeftAnimator, &RightAnimator})
        if (engine::SkeletonGraphic* skeleton = ActiveCharacter(*character); skeleton && !skeleton->IsValid())
            skeleton->Initialize();
    StartRoutine("Appear", Appear());
}

// Repeated each frame, so other code that restarts the clock does not let the game run on behind
// the dialogue.
void SpeechBubbleBig::Update() { engine::Time::SetTimeScale(0.0f); }

// Runs at every switch-off, not only after the last line, so the listeners of OnEnd also hear of a
// dialogue that was cut short.
void SpeechBubbleBig::OnDisable()
{
    // Stopped first, since a Blocker still running would set GlobalBlocked again after it is
    // cleared below.
    StopRoutine("blocker");
    // Listeners run while time is still stopped and input still blocked; both are released only
    // afterwards.
    OnEnd.Invoke();
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = false;
    engine::Time::SetTimeScale(1.0f);
    if (NeedToHideCursorAfter)
        engine::Cursor::SetVisible(false);
    if (SoundHelperObject* sound = Sound.Get())
        for (const std::string& id : SoundId)
            sound->OnSoundStopEvent(id);
}

void SpeechBubbleBig::OnClick()
{
    // Clicks during a fade are dropped, otherwise two switches could run at once and skip a line.
    if (_clickable)
        StartRoutine("SwitchToNext", SwitchToNext());
}

void SpeechBubbleBig::ReportShortLists() const
{
    const size_t lines = LineCount();
    if (lines == 0)
    {
        engine::Log::Error(engine::Str("SpeechBubbleBig on '", Name(), "': no lines; it stays open until it is switched off"));
        return;
    }
    std::string shortLists;
    // Collects the names into one message: with 5 lines, 4 Images and 3 BackImages it reads
    // "Images, BackImages shorter than its 5 lines".
    auto check = [&](const char* name, size_t length) {
        if (length < lines)
            shortLists += shortLists.empty() ? name : std::string(", ") + name;
    };
    check("Images", Images.Length());
    check("BackImages", BackImages.Length());
    check("IsLeftSpeaking", IsLeftSpeaking.Length());
    check("LeftCharacterAnimations", LeftCharacterAnimations.Length());
    check("RightCharacterAnimations", RightCharacterAnimations.Length());
    if (!shortLists.empty())
        engine::Log::Error(engine::Str("SpeechBubbleBig on '", Name(), "': ", shortLists, " shorter than its ", lines,
                                       " lines; those lines go without them"));
}

void SpeechBubbleBig::SetLineEnabled(size_t line, bool enabled)
{
    if (engine::Text* text = At(Texts, line))
        text->SetEnabled(enabled);
    if (engine::Image* image = At(Images, line))
        image->SetEnabled(enabled);
    if (engine::Image* back = At(BackImages, line))
        back->SetEnabled(enabled);
}

void SpeechBubbleBig::FadeLine(size_t line, float alpha)
{
    // Callers pass plain time ratios that can leave the range: 1.03 at the end of a fade in
    // becomes 1, and -0.03 at the end of a fade out becomes 0.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (engine::Text* text = At(Texts, line))
        text->SetColor(engine::Color::Black().WithAlpha(alpha));
    // White leaves the picture's own colours unchanged, so only its opacity varies, while the text
    // is always drawn in black.
    if (engine::Image* image = At(Images, line))
        image->SetColor(engine::Color::White().WithAlpha(alpha));
    if (engine::Image* back = At(BackImages, line))
        back->SetColor(engine::Color::White().WithAlpha(alpha));
}

// Prepares a line but leaves it transparent; FadeLineIn has to follow to make it visible. A line
// without an IsLeftSpeaking entry counts as spoken from the right.
void SpeechBubbleBig::ShowLine(size_t line)
{
    // The balloon points at whoever speaks, and only at them.
    const bool left = line < IsLeftSpeaking.Length() && IsLeftSpeaking[line];
    for (const auto& part : LeftParts)
        if (engine::Image* image = part.Get())
            image->SetEnabled(left);
    for (const auto& part : RightParts)
        if (engine::Image* image = part.Get())
            image->SetEnabled(!left);

    SetLineEnabled(line, true);
    FadeLine(line, 0.0f);

    Loop(ActiveCharacter(LeftAnimator), LeftCharacterAnimations, line);
    Loop(ActiveCharacter(RightAnimator), RightCharacterAnimations, line);

    SoundHelperObject* sound = Sound.Get();
    // With two ids for three lines, the third line neither stops nor starts a sound, and the
    // second one's is stopped by OnDisable at the latest.
    if (sound && line < SoundId.Length())
    {
        if (line > 0)
            sound->OnSoundStopEvent(SoundId[line - 1]);
        sound->OnSoundEvent(SoundId[line]);
    }
}

engine::Routine SpeechBubbleBig::Blocker()
{
    while (true)
    {
        // Set anew each frame, so the block holds even if other code clears it or the controller
        // appears later.
        if (InputController* input = InputController::Instance())
            input->GlobalBlocked = true;
        co_await engine::NextFrame();
    }
}

engine::Routine SpeechBubbleBig::FadeLineIn()
{
    float t = 0.0f;
    while (t < SWITCH_TIME)
    {
        co_await engine::NextFrame();
        // Unscaled time, because the time scale is 0 while the bubble is open and a scaled fade
        // would never advance.
        t += engine::Time::unscaledDeltaTime();
        FadeLine(static_cast<size_t>(_currentText), t / SWITCH_TIME);
    }
    FadeLine(static_cast<size_t>(_currentText), 1.0f);
    // The only step that lets clicks through again, once the line is fully opaque.
    _clickable = true;
}

engine::Routine SpeechBubbleBig::Appear()
{
    _clickable = false;
    // Lines may be enabled in the scene or left over from an earlier opening, so all are hidden
    // before the first is shown.
    for (size_t i = 0; i < LineCount(); ++i)
        SetLineEnabled(i, false);
    // With no lines, _clickable stays false, so clicks do nothing and the bubble remains open.
    if (LineCount() == 0)
        co_return;
    ShowLine(static_cast<size_t>(_currentText));
    co_await FadeLineIn();
}

engine::Routine SpeechBubbleBig::SwitchToNext()
{
    _clickable = false;
    co_await engine::NextFrame();
    const auto line = static_cast<size_t>(_currentText);
    float t = 0.0f;
    while (true)
    {
        t += engine::Time::unscaledDeltaTime();
        // Drawn before the end is tested, so the last pass reaches alpha 0 before the line is
        // disabled.
        FadeLine(line, 1.0f - t / SWITCH_TIME);
        if (t >= SWITCH_TIME)
            break;
        co_await engine::NextFrame();
    }
    SetLineEnabled(line, false);
    ++_currentText;
    // With three lines, leaving index 2 makes _currentText 3, which ends the dialogue.
    if (static_cast<size_t>(_currentText) >= LineCount())
    {
        // Switching the object off leads to OnDisable, which raises OnEnd and releases time and
        // input.
        GetGameObject()->SetActive(false);
        co_return;
    }
    ShowLine(static_cast<size_t>(_currentText));
    co_await FadeLineIn();
}

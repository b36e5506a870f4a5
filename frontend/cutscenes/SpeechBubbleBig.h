#pragma once
// The modal dialogue box: two characters, drawn left and right as interface skeletons, exchange a
// fixed sequence of lines. Switching its object on opens it at the first line: game time stands still
// (the time scale is held at 0 every frame), scene clicks are globally blocked and the cursor is
// shown. A click on the box (or Escape, through SpeechBubbleBigShapeListener) fades the line out and
// the next one in; after the last line the box switches itself off. Closing runs OnEnd, lifts the
// block and sets the time scale back to 1.
//
// The per-line arrays are parallel: line i uses element i of Texts, Images, BackImages,
// IsLeftSpeaking and both animation lists, and (when there is one) of SoundId. Fades run on real
// time, since game time is frozen while the box is open.

#include <string>

#include "engine/event/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class Image;
class SkeletonGraphic;
class Text;
} // namespace engine
class SoundHelperObject;

class SpeechBubbleBig : public engine::Behaviour
{
    ENGINE_CLASS(SpeechBubbleBig, engine::Behaviour)

public:
    // Seconds of every fade of the box.
    static constexpr float SWITCH_TIME = 0.5f;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // A click on the box: the next line, unless a fade is running.
    void OnClick();

    int CurrentText() const { return _currentText; }
    bool Clickable() const { return _clickable; }

    // ---- designer data ----
    engine::Array<engine::Handle<engine::Text>> Texts;
    engine::Array<engine::Handle<engine::Image>> Images;
    engine::Array<engine::Handle<engine::Image>> BackImages;
    engine::Array<bool> IsLeftSpeaking;
    engine::Array<engine::Handle<engine::Image>> LeftParts;
    engine::Array<engine::Handle<engine::Image>> RightParts;
    engine::Handle<engine::SkeletonGraphic> LeftAnimator;
    engine::Handle<engine::SkeletonGraphic> RightAnimator;
    engine::Array<std::string> LeftCharacterAnimations;
    engine::Array<std::string> RightCharacterAnimations;
    engine::Array<std::string> SoundId;
    engine::Handle<SoundHelperObject> Sound;
    bool NeedToHideCursorAfter = false;

    // Runs every time the box closes; continuations add themselves (and may remove themselves).
    engine::Event<> OnEnd;

private:
    size_t LineCount() const { return Texts.Length(); }
    void ShowLine(size_t line);
    void FadeLine(size_t line, float alpha);
    void SetLineEnabled(size_t line, bool enabled);
    void ReportShortLists() const;

    engine::Routine Blocker();
    engine::Routine Appear();
    engine::Routine SwitchToNext();
    // Fades the current line in over SWITCH_TIME, on real time, then lets clicks through.
    engine::Routine FadeLineIn();

    int _currentText = 0;
    bool _clickable = false;
};

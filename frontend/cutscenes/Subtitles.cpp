/*
 * Shows one line at a time: StartSubtitles resets the index and the clock, and TitleSwitch handles
 * the line at that index, then starts itself again for the next. The clock is not reset between
 * lines, so their start and end times count from the same moment.
 */
#include "frontend/cutscenes/Subtitles.h"

#include "engine/core/Time.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Text.h"
#include "frontend/cutscenes/TextUnderlay.h"

ENGINE_DEFINE_CLASS(Subtitles::Subtitle, "Subtitles+Subtitle")
{
    builder.Field("key", &Subtitles::Subtitle::key);
    builder.Field("tillTime", &Subtitles::Subtitle::tillTime);
    builder.Field("startTime", &Subtitles::Subtitle::startTime);
}

ENGINE_DEFINE_CLASS(Subtitles, "Subtitles")
{
    builder.Field("SubtitleElements", &Subtitles::SubtitleElements);
    builder.Field("Text", &Subtitles::Text);
    builder.Private("_currentTitle", &Subtitles::_currentTitle);
    builder.Private("_t", &Subtitles::_t);
    builder.Method("StartSubtitles", &Subtitles::StartSubtitles);
}

float Subtitles::Elapsed() const { return engine::Time::time() - _t; }

void Subtitles::StartSubtitles()
{
    // The index and the start time must be set before the routine starts, because it reads both.
    _currentTitle = 0;
    _t = engine::Time::time();
    StartRoutine("TitleSwitch", TitleSwitch());
    TextUnderlay::Set(Text.Get(), true);
}

void Subtitles::OnDisable() { TextUnderlay::Set(Text.Get(), false); }

engine::Routine Subtitles::TitleSwitch()
{
    const auto index = static_cast<size_t>(_currentTitle);
    // An empty list, or a line an earlier run already took past the end.
    if (index >= SubtitleElements.Length() || !SubtitleElements[index])
        co_return;
    // The copied pointer keeps the line alive across the waits below, even if the list changes.
    const std::shared_ptr<Subtitle> line = SubtitleElements[index];
    if (line->startTime > 0.0f)
        while (Elapsed() < line->startTime)
            co_await engine::WaitForEndOfFrame();
    // A line with startTime 2 and tillTime 5 appears at the first frame end at or after 2 seconds
    // and gives way at the first one at or after 5.
    if (engine::Text* text = Text.Get())
        text->SetText(engine::LocalizationManager::Get().GetTranslation(line->key));
    // Every line is up for at least one frame.
    do
        co_await engine::WaitForEndOfFrame();
    while (Elapsed() < line->tillTime);
    ++_currentTitle;
    if (static_cast<size_t>(_currentTitle) < SubtitleElements.Length())
    {
        if (engine::Text* text = Text.Get())
            text->SetText("");
        StartRoutine("TitleSwitch", TitleSwitch());
    }
}

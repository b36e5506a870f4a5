#pragma once
// Timed lines over a cutscene or video: each line's localised text is shown on one text field from
// its start time to its end time, both counted from StartSubtitles (game time, so the lines stand
// still with the clock). Between two lines the field is empty; the last line stays up. While the
// lines run the text's shared font material has its underlay (the shadow behind the letters) on.

#include <memory>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class Text;
}

class Subtitles : public engine::Behaviour
{
    ENGINE_CLASS(Subtitles, engine::Behaviour)

public:
    class Subtitle
    {
        ENGINE_RECORD(Subtitle)

    public:
        std::string key;
        // Seconds after the start at which the line is taken down.
        float tillTime = 0.0f;
        // Seconds after the start at which the line is shown; 0 or below: at once.
        float startTime = -1.0f;
    };

    // Starts the list again from its first line, counting from now.
    void StartSubtitles();
    void OnDisable() override;

    int CurrentTitle() const { return _currentTitle; }

    // ---- designer data ----
    engine::Array<std::shared_ptr<Subtitle>> SubtitleElements;
    engine::Handle<engine::Text> Text;

private:
    engine::Routine TitleSwitch();
    float Elapsed() const;

    int _currentTitle = 0;
    float _t = 0.0f;
};

#pragma once
// Timed text lines that fade in over a second, stay, and fade out over a second. Each line shows
// once the clock has reached its start (within 0.1 s before it), at most one new line per frame.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Text;
}

namespace location1pp
{

class Subtitles : public engine::Behaviour
{
    ENGINE_CLASS(Subtitles, engine::Behaviour)

public:
    void OnEnable() override;
    // Lines shown so far.
    int Shown() const { return _index; }

    engine::Array<float> Start;
    engine::Array<float> Duration;
    engine::Array<engine::Handle<engine::Text>> Phrase;

private:
    engine::Routine ClockRoutine();
    engine::Routine FadeRoutine(engine::Handle<engine::Text> line, float duration);

    int _index = 0;
};

} // namespace location1pp

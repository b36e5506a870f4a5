#pragma once
// The strike line of a hint-journal entry: once the entry's task is done, the line is fitted to the
// entry's text, and a text that wraps onto a second line gets a second strike line.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace location1
{

class DrawRedLine : public engine::Behaviour
{
    ENGINE_CLASS(DrawRedLine, engine::Behaviour)

public:
    // Nothing when the entry's text fits its box; otherwise the line moves up 0.25 and a copy of it,
    // a child of this object, lies 0.65 below the moved line. Each call adds one copy.
    void DrawLine();

    engine::Handle<engine::GameObject> RedLine;
};

} // namespace location1

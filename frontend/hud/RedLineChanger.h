#pragma once
// Crosses a text out with one or two red lines laid diagonally over its characters, laid out again
// whenever the text's length changes (for example after a change of language).

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

namespace engine
{
class RectTransform;
class Text;
} // namespace engine

class RedLineChanger : public engine::Behaviour
{
    ENGINE_CLASS(RedLineChanger, engine::Behaviour)

public:
    void Start() override;
    void Update() override;

    engine::Handle<engine::Text> ParentText;
    // The first line; its object carries the line's image.
    engine::Handle<engine::RectTransform> Transform;
    engine::Handle<engine::RectTransform> SecondLine;

private:
    engine::Routine StartUp();
    int TextLength() const;
    void Layout();
    void ShowLine(bool shown);

    // The text length at the last layout.
    int _length = 0;
    bool _started = false;
};

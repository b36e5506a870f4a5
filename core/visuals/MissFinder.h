#pragma once
// Developer tool: lists the characters of the Japanese texts that the text field's font lacks but
// `Font` has, as hexadecimal code points ("3042,30A2,"), and writes them to OutputPath. It runs once,
// one step per frame, from its first frame.

#include <memory>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Font;
class Text;
} // namespace engine

class MissFinder : public engine::Behaviour
{
    ENGINE_CLASS(MissFinder, engine::Behaviour)

public:
    void Start() override;

    engine::Handle<engine::Text> Tm;
    std::shared_ptr<engine::Font> Font;
    // Where the list goes (replaced); nothing is written while it is empty.
    std::string OutputPath;

    // "3042,30A2," for U+3042 and U+30A2.
    static std::string HexList(const std::u32string& codePoints);

private:
    engine::Routine Find();
};

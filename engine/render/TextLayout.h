#pragma once
// Lays a string out in a box with a font: line breaks (at spaces where the text wraps, at '\n'),
// alignment, and per character its four corners, line and advance; per line its characters and
// extent; and whether the text overflows the box. Coordinates are the box's own: x to the right,
// y up, in the same units as the font size.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/EnumInfo.h"

namespace engine
{

class Font;

enum class TextHorizontalAlignment : int32_t
{
    Left,
    Center,
    Right,
};
ENGINE_ENUM(TextHorizontalAlignment, "Engine.TextHorizontalAlignment", Left, Center, Right)

enum class TextVerticalAlignment : int32_t
{
    Top,
    Middle,
    Bottom,
};
ENGINE_ENUM(TextVerticalAlignment, "Engine.TextVerticalAlignment", Top, Middle, Bottom)

struct TextLayoutSettings
{
    float fontSize = 36.0f;
    Rect box{0.0f, 0.0f, 200.0f, 50.0f};
    bool wordWrap = true;
    TextHorizontalAlignment horizontal = TextHorizontalAlignment::Left;
    TextVerticalAlignment vertical = TextVerticalAlignment::Top;
    // Extra space between lines and between characters, in hundredths of an em.
    float lineSpacing = 0.0f;
    float characterSpacing = 0.0f;
    bool operator==(const TextLayoutSettings&) const = default;
};

struct TextCharacterInfo
{
    char32_t character = 0;
    int index = 0;      // position in the decoded string
    int lineNumber = 0;
    // The glyph's box (whitespace: a box of no width on the baseline).
    Vector3 topLeft, topRight, bottomLeft, bottomRight;
    float origin = 0.0f;   // pen position before the character
    float xAdvance = 0.0f; // pen position after it
    float baseLine = 0.0f;
    float ascender = 0.0f;
    float descender = 0.0f;
    bool isVisible = false; // draws something (not whitespace)
};

struct TextLineInfo
{
    int firstCharacterIndex = 0;
    int lastCharacterIndex = -1;
    // Characters of the line, including the spaces and line break that end it.
    int characterCount = 0;
    float width = 0.0f; // of the visible part, without trailing spaces
    float ascender = 0.0f;
    float baseline = 0.0f;
    float descender = 0.0f;
};

struct TextInfo
{
    std::vector<TextCharacterInfo> characterInfo;
    std::vector<TextLineInfo> lineInfo;
    int characterCount = 0;
    int lineCount = 0;
    // The text needs more room than the box has: taller than it, or (without wrapping) wider.
    bool isTextOverflowing = false;
    // The room the whole text takes, unwrapped width aside.
    float preferredWidth = 0.0f;
    float preferredHeight = 0.0f;
};

class TextLayout
{
public:
    static TextInfo Build(std::u32string_view text, const Font& font, const TextLayoutSettings& settings);
    static TextInfo Build(std::string_view utf8, const Font& font, const TextLayoutSettings& settings)
    {
        return Build(DecodeUtf8(utf8), font, settings);
    }
    // Bad bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);
    static std::string EncodeUtf8(std::u32string_view text);
};

} // namespace engine

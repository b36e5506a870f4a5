/*
 * Converts between UTF-8 and code points, and lays code points out as lines in a box. Build works
 * in two passes: the first moves a pen along the text and records only the index where each line
 * starts; the second walks those ranges, measures each line again, aligns it and fills in one
 * record per character. Both passes must add kerning and advance the same way, or lines would be
 * placed wider than they were when wrapped. Y grows upwards, and font metrics are scaled by the
 * font size.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Font.h"

namespace engine
{

namespace
{
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u3000'; }
bool IsBreak(char32_t c) { return c == U'\n'; }
// Slack so that float rounding does not wrap or flag text exactly as wide as its box.
const float kTolerance = 1e-3f;
} // namespace

std::u32string TextLayout::DecodeUtf8(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();)
    {
        unsigned char b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the number of bytes that follow: 0xC3 one, 0xE2 two, 0xF0
        // three; a stray continuation byte gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size())
        {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so a good character after a broken sequence survives: E2
            // 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k)
        {
            unsigned char n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n >> 6) != 0x2)
            {
                ok = false;
                break;
            }
            // Each following byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok)
        {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string TextLayout::EncodeUtf8(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text)
    {
        if (c < 0x80)
            out.push_back(static_cast<char>(c));
        else if (c < 0x800)
        {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else if (c < 0x10000)
        {
            // U+20AC becomes E2 82 AC: the top 4 bits, then 6, then 6.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else
        {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

TextInfo TextLayout::Build(std::u32string_view text, const Font& font, const TextLayoutSettings& s)
{
    TextInfo info;
    const size_t n = text.size();
    if (n == 0)
        return info;
    const float fs = s.fontSize;
    // Spacing settings are hundredths of the font size: 5 at size 20 adds 1 unit.
    const float charSpacing = s.characterSpacing * 0.01f * fs;
    const float ascender = font.ascender() * fs;
    const float descender = font.descender() * fs;
    const float lineHeight = font.lineHeight() * fs + s.lineSpacing * 0.01f * fs;
    // A prev of 0 means there is no character to kern against, as at a line start.
    auto kern = [&](char32_t prev, char32_t c) { return prev ? font.Kerning(prev, c) * fs : 0.0f; };
    auto advance = [&](char32_t c) { return IsBreak(c) ? 0.0f : font.Glyph(c).advance * fs + charSpacing; };

    // 1. Where lines start: after each line break, and where a word no longer fits the box width.
    std::vector<size_t> starts{0};
    {
        size_t lineStart = 0;
        long lastSpace = -1;
        float pen = 0.0f;
        char32_t prev = 0;
        for (size_t i = 0; i < n; ++i)
        {
            char32_t c = text[i];
            if (IsBreak(c))
            {
                starts.push_back(i + 1);
                lineStart = i + 1;
                lastSpace = -1;
                pen = 0.0f;
                prev = 0;
                continue;
            }
            const GlyphMetrics& g = font.Glyph(c);
            float k = kern(prev, c);
            float right = pen + k + (g.bearingX + g.width) * fs;
            // Spaces may run past the edge without wrapping, and the first character of a line
            // stays whatever its width, so even a very narrow box gets at least one character per
            // line.
            if (s.wordWrap && !IsSpace(c) && i > lineStart && right > s.box.width + kTolerance)
            {
                // The line breaks after its last space, or inside the word at this character if it
                // has none. With 10-wide glyphs and a box 40 wide, "ab cd" overflows at d (right
                // edge 50) and line two starts at index 3, the c.
                size_t newStart = lastSpace >= static_cast<long>(lineStart) ? static_cast<size_t>(lastSpace) + 1 : i;
                starts.push_back(newStart);
                lineStart = newStart;
                lastSpace = -1;
                pen = 0.0f;
                prev = 0;
                // The part of the word already passed moves down too, so the pen is measured again
                // from the new line start; the kerning of c follows, as its neighbour may have
                // changed.
                for (size_t j = newStart; j < i; ++j)
                {
                    pen += kern(prev, text[j]) + advance(text[j]);
                    prev = text[j];
                }
                k = kern(prev, c);
            }
            if (IsSpace(c))
                lastSpace = static_cast<long>(i);
            pen += k + advance(c);
            prev = c;
        }
    }

    // 2. Characters placed on their lines, lines aligned in the box.
    const size_t lineCount = starts.size();
    // Ascender 16, descender -4 and line height 24 give 16 + 4 + 2 * 24 = 68 for three lines.
    const float blockHeight = ascender - descender + static_cast<float>(lineCount - 1) * lineHeight;
    float top = s.box.yMax();
    if (s.vertical == TextVerticalAlignment::Middle)
        top = s.box.center().y + blockHeight * 0.5f;
    else if (s.vertical == TextVerticalAlignment::Bottom)
        top = s.box.yMin() + blockHeight;

    info.characterInfo.resize(n);
    float widest = 0.0f;
    for (size_t line = 0; line < lineCount; ++line)
    {
        size_t begin = starts[line];
        size_t end = line + 1 < lineCount ? starts[line + 1] : n;
        float baseline = top - ascender - static_cast<float>(line) * lineHeight;
        // Pen positions from the line's start; the visible width leaves trailing spaces out.
        std::vector<float> pens(end - begin);
        float pen = 0.0f;
        float visibleWidth = 0.0f;
        char32_t prev = 0;
        for (size_t i = begin; i < end; ++i)
        {
            char32_t c = text[i];
            pen += IsBreak(c) ? 0.0f : kern(prev, c);
            pens[i - begin] = pen;
            if (!IsSpace(c) && !IsBreak(c))
            {
                const GlyphMetrics& g = font.Glyph(c);
                visibleWidth = std::max(visibleWidth, pen + (g.bearingX + g.width) * fs);
            }
            pen += advance(c);
            prev = IsBreak(c) ? 0 : c;
        }
        // With a box from 0 to 100 and a visible width of 40, centring starts the line at 30 and
        // right alignment at 60.
        float offset = s.box.xMin();
        if (s.horizontal == TextHorizontalAlignment::Center)
            offset = s.box.center().x - visibleWidth * 0.5f;
        else if (s.horizontal == TextHorizontalAlignment::Right)
            offset = s.box.xMax() - visibleWidth;

        TextLineInfo li;
        li.firstCharacterIndex = static_cast<int>(begin);
        // After a final line break the last line is empty: an "a" and a break give it first index
        // 2, last index 1 and count 0.
        li.lastCharacterIndex = static_cast<int>(end) - 1;
        li.characterCount = static_cast<int>(end - begin);
        li.width = visibleWidth;
        li.baseline = baseline;
        li.ascender = baseline + ascender;
        li.descender = baseline + descender;
        info.lineInfo.push_back(li);
        widest = std::max(widest, visibleWidth);

        for (size_t i = begin; i < end; ++i)
        {
            char32_t c = text[i];
            TextCharacterInfo& ci = info.characterInfo[i];
            ci.character = c;
            ci.index = static_cast<int>(i);
            ci.lineNumber = static_cast<int>(line);
            ci.origin = offset + pens[i - begin];
            ci.xAdvance = ci.origin + advance(c);
            ci.baseLine = baseline;
            ci.ascender = baseline + ascender;
            ci.descender = baseline + descender;
            ci.isVisible = !IsSpace(c) && !IsBreak(c);
            if (ci.isVisible)
            {
                const GlyphMetrics& g = font.Glyph(c);
                float left = ci.origin + g.bearingX * fs;
                float right = left + g.width * fs;
                float glyphTop = baseline + g.bearingY * fs;
                float glyphBottom = glyphTop - g.height * fs;
                ci.topLeft = {left, glyphTop, 0.0f};
                ci.topRight = {right, glyphTop, 0.0f};
                ci.bottomLeft = {left, glyphBottom, 0.0f};
                ci.bottomRight = {right, glyphBottom, 0.0f};
            }
            else
            {
                // Invisible characters get a flat quad along the baseline, as wide as their
                // advance; a line break's has no width.
                ci.topLeft = ci.bottomLeft = {ci.origin, baseline, 0.0f};
                ci.topRight = ci.bottomRight = {ci.xAdvance, baseline, 0.0f};
            }
        }
    }
    info.characterCount = static_cast<int>(n);
    info.lineCount = static_cast<int>(lineCount);
    // The widest line after any wrapping, not the width the text would need on one line.
    info.preferredWidth = widest;
    info.preferredHeight = blockHeight;
    info.isTextOverflowing = blockHeight > s.box.height + kTolerance || widest > s.box.width + kTolerance;
    return info;
}

} // namespace engine

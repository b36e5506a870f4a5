#pragma once
// A text drawn with a font, laid out in its rectangle: on a canvas it is an interface text, outside
// one a text in the world (placed by its rect transform like any object). The layout is measured
// from the font's real glyphs (TextLayout): which lines the text breaks into, where every character
// lands (its four corners in the rectangle's local space) and whether the text overflows the box.
// The layout is made again whenever the string, font, size, rectangle or settings have changed
// since it was last read.
//
// Materials: every text of a font shares the font's material (fontSharedMaterial), so switching a
// keyword such as "UNDERLAY_ON" on it shows on all of them; fontMaterial() gives this text a copy
// of its own, which it uses from then on.
//
// Scene data fields (besides the graphic's): "text", "font" (name), "fontSize", "horizontalAlignment",
// "verticalAlignment", "enableWordWrapping", "characterSpacing", "lineSpacing", "outlineWidth",
// "fontSharedMaterial" (name).

#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/widgets/Graphic.h"

namespace engine
{

class Text : public Graphic
{
    ENGINE_CLASS(Text, Graphic)

public:
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::shared_ptr<Font>& font() const { return _font; }
    void SetFont(std::shared_ptr<Font> font) { _font = std::move(font); }
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size > 0.0f ? size : 0.0f; }
    TextHorizontalAlignment horizontalAlignment() const { return _horizontal; }
    void SetHorizontalAlignment(TextHorizontalAlignment a) { _horizontal = a; }
    TextVerticalAlignment verticalAlignment() const { return _vertical; }
    void SetVerticalAlignment(TextVerticalAlignment a) { _vertical = a; }
    bool enableWordWrapping() const { return _wordWrap; }
    void SetEnableWordWrapping(bool wrap) { _wordWrap = wrap; }
    float characterSpacing() const { return _characterSpacing; }
    void SetCharacterSpacing(float s) { _characterSpacing = s; }
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s) { _lineSpacing = s; }
    // 0..1 of the face's outline.
    float outlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width);

    // The material the text draws with: its own copy once fontMaterial() made one, otherwise the one
    // set on it, otherwise its font's.
    std::shared_ptr<Material> fontSharedMaterial() const;
    void SetFontSharedMaterial(std::shared_ptr<Material> material) { _fontMaterial = std::move(material); }
    std::shared_ptr<Material> fontMaterial();

    const TextInfo& textInfo() const;
    // Made again now, whatever changed.
    void ForceMeshUpdate();
    bool isTextOverflowing() const { return textInfo().isTextOverflowing; }
    // The layout has characters to report (the text is not empty and has a font).
    bool HasCharacterInfo() const { return textInfo().characterCount > 0; }
    float preferredWidth() const { return textInfo().preferredWidth; }
    float preferredHeight() const { return textInfo().preferredHeight; }

private:
    TextLayoutSettings Settings() const;

    std::string _text;
    std::shared_ptr<Font> _font;
    float _fontSize = 36.0f;
    TextHorizontalAlignment _horizontal = TextHorizontalAlignment::Left;
    TextVerticalAlignment _vertical = TextVerticalAlignment::Top;
    bool _wordWrap = true;
    float _characterSpacing = 0.0f;
    float _lineSpacing = 0.0f;
    float _outlineWidth = 0.0f;
    std::shared_ptr<Material> _fontMaterial;
    bool _ownMaterial = false;

    // The last layout and what it was made from.
    mutable TextInfo _info;
    mutable bool _laidOut = false;
    mutable std::string _laidText;
    mutable const Font* _laidFont = nullptr;
    mutable TextLayoutSettings _laidSettings;
    mutable bool _warnedNoFont = false;
};

} // namespace engine

/*
 * Holds a text's content and style and works out its layout only when someone reads it. Setters
 * just store values; textInfo compares them with the inputs of the last layout and rebuilds on a
 * difference. Materials resolve separately, from the text's own to its font's.
 */
#include "engine/widgets/Text.h"

#include <algorithm>

#include "engine/asset/AssetType.h"
#include "engine/log/Log.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(Text, "Engine.Text")
{
    builder.Field("text", &Text::_text);
    builder.Field("font", &Text::_font);
    builder.Field("fontSize", &Text::_fontSize);
    builder.Field("horizontalAlignment", &Text::_horizontal);
    builder.Field("verticalAlignment", &Text::_vertical);
    builder.Field("enableWordWrapping", &Text::_wordWrap);
    builder.Field("characterSpacing", &Text::_characterSpacing);
    builder.Field("lineSpacing", &Text::_lineSpacing);
    builder.Field("outlineWidth", &Text::_outlineWidth);
    builder.Field("fontSharedMaterial", &Text::_fontMaterial);
}

void Text::SetOutlineWidth(float width) { _outlineWidth = std::clamp(width, 0.0f, 1.0f); }

std::shared_ptr<Material> Text::fontSharedMaterial() const
{
    if (_fontMaterial)
        return _fontMaterial;
    return _font ? _font->material() : nullptr;
}

// The first call copies the material in use, or creates one when there is none, and stores it in
// _fontMaterial. From then on fontSharedMaterial returns that copy too, so edits to it do not
// reach other texts.
std::shared_ptr<Material> Text::fontMaterial()
{
    if (!_ownMaterial)
    {
        auto shared = fontSharedMaterial();
        _fontMaterial = shared ? Material::Instantiate(*shared) : Material::Create(nullptr, "Text Material (Instance)");
        _ownMaterial = true;
    }
    return _fontMaterial;
}

TextLayoutSettings Text::Settings() const
{
    TextLayoutSettings s;
    s.fontSize = _fontSize;
    s.box = LocalRect();
    s.wordWrap = _wordWrap;
    s.horizontal = _horizontal;
    s.vertical = _vertical;
    s.lineSpacing = _lineSpacing;
    s.characterSpacing = _characterSpacing;
    return s;
}

// Returns a reference to the cached layout, which a later rebuild overwrites. The font is compared
// by address, so a change inside the same font goes unnoticed until ForceMeshUpdate.
const TextInfo& Text::textInfo() const
{
    TextLayoutSettings settings = Settings();
    if (_laidOut && _laidText == _text && _laidFont == _font.get() && _laidSettings == settings)
        return _info;
    // Recorded before the font check, so the empty result of a missing font is cached as well.
    _laidOut = true;
    _laidText = _text;
    _laidFont = _font.get();
    _laidSettings = settings;
    if (!_font)
    {
        // Warns once per text; an empty string does not use up the warning.
        if (!_text.empty() && !_warnedNoFont)
        {
            Log::Warning(Str("text on '", Name(), "' has no font; it is not laid out"));
            _warnedNoFont = true;
        }
        _info = TextInfo{};
        return _info;
    }
    _info = TextLayout::Build(std::string_view(_text), *_font, settings);
    return _info;
}

void Text::ForceMeshUpdate()
{
    _laidOut = false;
    textInfo();
}

} // namespace engine

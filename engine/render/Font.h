#pragma once
// A typeface read from a font file (TrueType/OpenType, through FreeType), measured exactly in its
// design units, so text layout knows where every character lands and when text overflows its box.
// Each font has a shared material, used by every text drawn with it (switching its "UNDERLAY_ON"
// keyword shows on all of them). The manifests of content/render/ list fonts in "fonts" arrays:
//
//   {"name": "DejaVuSans", "file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
//    "material": "DejaVuSans Material"}
//
// (a content-relative file is read from the content folder; without "material" the font makes one).
// A font whose file cannot be read logs one error and measures every character as half an em wide.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetType.h"

namespace engine
{

class Material;

// Metrics of one character, in units of the font size (1 = one em).
struct GlyphMetrics
{
    float advance = 0.0f;
    float bearingX = 0.0f; // from the pen to the glyph's left edge
    float bearingY = 0.0f; // from the baseline up to the glyph's top
    float width = 0.0f;
    float height = 0.0f;
};

class Font : public Asset
{
public:
    static constexpr const char* kAssetKind = "font";
    static constexpr const char* kAssetTypeName = "Engine.Font";

    // Reads the font file; `material` null makes the font's own shared material.
    Font(std::string name, std::string file, std::shared_ptr<Material> material = nullptr);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static std::shared_ptr<Font> Find(std::string_view name);

    bool IsValid() const { return _face != nullptr; }
    const std::string& File() const { return _file; }
    // The material every text of this font shares.
    const std::shared_ptr<Material>& material() const { return _material; }

    // The font itself has a glyph for the character (no fallback fonts are searched).
    bool HasCharacter(char32_t c) const;
    // Metrics per em; a character without a glyph measures as the font's missing-glyph box.
    const GlyphMetrics& Glyph(char32_t c) const;
    // Extra advance between two characters, per em (usually 0 or negative).
    float Kerning(char32_t left, char32_t right) const;
    // Per em: baseline to the top of the tallest glyphs, to the bottom (negative), and between lines.
    float ascender() const { return _ascender; }
    float descender() const { return _descender; }
    float lineHeight() const { return _lineHeight; }

    static std::shared_ptr<Font> LoadAsset(AssetCatalog& catalog, std::string_view name);

private:
    void* _face = nullptr; // FT_Face
    std::string _file;
    std::shared_ptr<Material> _material;
    float _unitsPerEm = 1.0f;
    float _ascender = 0.8f;
    float _descender = -0.2f;
    float _lineHeight = 1.2f;
    mutable std::unordered_map<char32_t, GlyphMetrics> _glyphs;
};

} // namespace engine

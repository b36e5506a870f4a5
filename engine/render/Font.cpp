/*
 * Opens a font file through FreeType and turns its design units into fractions of an em, so a
 * caller multiplies by the font size to get lengths. Line metrics are read once in the
 * constructor, glyph metrics on first request and then from a cache. A font whose file cannot be
 * opened still works, with a null face and fixed approximate metrics, so the methods test `_face`
 * before calling FreeType.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/asset/AssetCatalog.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"

namespace engine
{

namespace
{
// One FreeType library for the process; fonts keep their faces open while they live.
FT_Library Library()
{
    // Runs on first use. A failure is remembered as null, so it is logged once and each font then
    // takes its approximate path.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0)
        {
            Log::Error("FreeType could not be initialised; text is measured approximately");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return library;
}

FT_Face Face(void* face) { return static_cast<FT_Face>(face); }
} // namespace

Font::Font(std::string name, std::string file, std::shared_ptr<Material> material)
    : Asset(std::move(name)), _file(std::move(file)), _material(std::move(material))
{
    // Done before the file is opened, so a font that fails to load has a material too.
    if (!_material)
        _material = Material::Create(nullptr, Name() + " Material");
    FT_Library library = Library();
    FT_Face face = nullptr;
    // On failure the early return leaves `_face` null and the line metrics at the header's
    // defaults: 0.8, -0.2 and 1.2.
    if (!library || FT_New_Face(library, _file.c_str(), 0, &face) != 0)
    {
        Log::Error(Str("font '", Name(), "': cannot read '", _file, "'; measuring characters as half an em"));
        return;
    }
    _face = face;
    // Fonts without scalable outlines may report 0 units, which would divide by zero below. With
    // 2048 units per em, an ascender of 1536 becomes 0.75.
    _unitsPerEm = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 1000.0f;
    _ascender = face->ascender / _unitsPerEm;
    _descender = face->descender / _unitsPerEm;
    _lineHeight = face->height / _unitsPerEm;
}

Font::~Font()
{
    if (_face)
        FT_Done_Face(Face(_face));
}

std::shared_ptr<Font> Font::Find(std::string_view name) { return AssetCatalog::Get().Load<Font>(name); }

bool Font::HasCharacter(char32_t c) const { return _face && FT_Get_Char_Index(Face(_face), c) != 0; }

// The reference stays valid while the font lives: an unordered_map does not move its elements when
// it grows, and nothing here erases them.
const GlyphMetrics& Font::Glyph(char32_t c) const
{
    auto it = _glyphs.find(c);
    if (it != _glyphs.end())
        return it->second;
    GlyphMetrics m;
    if (_face)
    {
        FT_Face face = Face(_face);
        // Index 0, given for a character the font lacks, is the missing-glyph box and is loaded
        // like any other glyph. If loading fails, the zero metrics are cached.
        FT_UInt index = FT_Get_Char_Index(face, c);
        // Design units, unhinted: the same numbers at every size.
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
        {
            const FT_Glyph_Metrics& g = face->glyph->metrics;
            m.advance = g.horiAdvance / _unitsPerEm;
            m.bearingX = g.horiBearingX / _unitsPerEm;
            m.bearingY = g.horiBearingY / _unitsPerEm;
            m.width = g.width / _unitsPerEm;
            m.height = g.height / _unitsPerEm;
        }
    }
    else if (c != U' ' && c != U'\t')
        m = {0.5f, 0.05f, 0.7f, 0.4f, 0.7f};
    else
        m.advance = 0.5f;
    return _glyphs.emplace(c, m).first->second;
}

float Font::Kerning(char32_t left, char32_t right) const
{
    if (!_face || !FT_HAS_KERNING(Face(_face)))
        return 0.0f;
    FT_Face face = Face(_face);
    FT_Vector k{0, 0};
    // Unscaled kerning comes in design units, like the glyph metrics, hence the same division.
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_UNSCALED,
                       &k) != 0)
        return 0.0f;
    return k.x / _unitsPerEm;
}

std::shared_ptr<Font> Font::LoadAsset(AssetCatalog& catalog, std::string_view name)
{
    const nlohmann::json* e = catalog.ManifestEntry("render", "fonts", name);
    if (!e)
        return nullptr;
    std::string file = e->contains("file") && (*e)["file"].is_string()
                           ? catalog.ResolvePath((*e)["file"].get<std::string>())
                           : std::string();
    if (file.empty())
        Log::Error(Str("font '", name, "' names no file"));
    std::shared_ptr<Material> material;
    if (e->contains("material") && (*e)["material"].is_string())
    {
        // A null result is passed on, and the constructor then creates the material.
        material = catalog.Find<Material>((*e)["material"].get<std::string>());
        if (!material)
            Log::Error(Str("font '", name, "': no material named '", (*e)["material"].get<std::string>(),
                           "'; the font makes its own"));
    }
    return std::make_shared<Font>(std::string(name), file, material);
}

} // namespace engine

#pragma once
// One frame's picture as flat shapes in screen pixels (origin bottom-left, as the engine's screen
// points), in painting order: the frame builder fills it from the open scenes, the SDL painter draws
// it. The list knows nothing of SDL, so tests can check what would be drawn, and where, without a
// display.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/PixelImage.h"

namespace engine
{

// Four corners: bottom-left, top-left, top-right, bottom-right (before any rotation or flip).
using ScreenQuad = std::array<Vector2, 4>;

enum class DrawKind
{
    Fill,    // a filled quad
    Outline, // the edges of a quad
    Line,    // from points[0] to points[1]
    Text,    // `text` with its box's `anchor` (0..1) at points[0]
    Image,   // the `uv` part of the image file `text` (or of `pixels`) mapped onto the quad
    Triangles, // `vertices` in threes with their `colors`, textured by `text` (or `pixels`) at `uvs`
    Filter,    // `filter` changes the pixels drawn so far (the camera's image effects)
};


struct DrawCommand
{
    DrawKind kind = DrawKind::Fill;
    ScreenQuad points{};
    Color color = Color::White();
    float width = 1.0f;  // lines and outlines, pixels
    float size = 14.0f;  // text height, pixels
    Vector2 anchor;      // text
    Rect uv{0, 0, 1, 1}; // image, 0..1 with the origin at the image's bottom-left
    std::string text;    // the string of a text, the absolute file of an image
    std::string font;    // a text's font file; empty: the painter's own
    bool shadow = false; // a text with a dark shadow, readable on any background (labels, underlays)
    // Images: above 1 the picture is brightened by that factor (a material's lightness), below 1
    // darkened.
    float lightness = 1.0f;
    std::shared_ptr<const PixelImage> pixels; // images drawn from memory instead of a file
    std::vector<Vector2> vertices;            // triangles
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::function<void(PixelImage&)> filter;
    std::string owner;   // what made it (an object's path, "debug", ...), for tests and the overlay
    // Drawn only inside `clip` (screen pixels) when `clipped`: an interface mask's rectangle.
    bool clipped = false;
    Rect clip;
};

class DrawList
{
public:
    void Clear();

    Color Background() const { return _background; }
    void SetBackground(Color c) { _background = c; }

    // Everything added from now on carries this owner.
    void SetOwner(std::string_view owner) { _owner = owner; }

    void Fill(const ScreenQuad& quad, Color color);
    void Outline(const ScreenQuad& quad, Color color, float width = 1.0f);
    void Line(Vector2 a, Vector2 b, Color color, float width = 1.0f);
    void Polyline(std::span<const Vector2> points, Color color, bool closed, float width = 1.0f);
    void Text(Vector2 at, std::string_view text, float size, Color color, Vector2 anchor = {0.0f, 0.0f},
              std::string_view font = {});
    // A text with a shadow, in the painter's own font: names and notes over the picture.
    void Label(Vector2 at, std::string_view text, float size, Color color, Vector2 anchor = {0.0f, 0.0f});
    void Image(const ScreenQuad& quad, std::string_view file, Rect uv, Color tint);
    void Image(const ScreenQuad& quad, std::shared_ptr<const PixelImage> pixels, Rect uv, Color tint);
    // Triangles (three vertices each); with a file, textured at `uvs`, else plain.
    void Triangles(std::vector<Vector2> vertices, std::vector<Color> colors, std::string_view file = {},
                   std::vector<Vector2> uvs = {});
    // A pass over everything drawn before it.
    void Filter(std::function<void(PixelImage&)> filter);
    // The last text added gets a dark shadow.
    void SetLastShadow()
    {
        if (!_commands.empty() && _commands.back().kind == DrawKind::Text)
            _commands.back().shadow = true;
    }
    // Everything added from now on is drawn only inside `clip`; null: nowhere clipped.
    void SetClip(const Rect* clip)
    {
        _clipped = clip != nullptr;
        if (clip)
            _clip = *clip;
    }
    bool Clipped() const { return _clipped; }
    Rect Clip() const { return _clip; }
    // Images and triangles added from now on are brightened (or darkened) by this factor.
    void SetLightness(float lightness) { _lightness = lightness; }

    const std::vector<DrawCommand>& Commands() const { return _commands; }
    // The first command of that kind from that owner; null when there is none.
    const DrawCommand* Find(std::string_view owner, DrawKind kind) const;

    // An axis-aligned quad.
    static ScreenQuad Box(Rect r);
    // The smallest axis-aligned rectangle around a quad.
    static Rect Bounds(const ScreenQuad& quad);

private:
    DrawCommand& Add(DrawKind kind);

    std::vector<DrawCommand> _commands;
    Color _background = Color::Black();
    std::string _owner;
    float _lightness = 1.0f;
    bool _clipped = false;
    Rect _clip;
};

} // namespace engine

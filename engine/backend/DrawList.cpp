/*
 * Records drawing calls as a sequence of commands and does no drawing itself. Every command goes
 * through Add, which stamps it with the owner and clip in force at that moment, so changing them
 * later leaves recorded commands alone. The public calls then fill in what their kind needs, and
 * Find looks a command up again by owner and kind.
 */
#include "engine/backend/DrawList.h"

#include <algorithm>

namespace engine
{

// Resets the stamped state along with the commands, so an owner, clip or lightness from the last
// use does not leak into the next. The clip rectangle may keep its old value, as the flag turns it
// off.
void DrawList::Clear()
{
    _commands.clear();
    _owner.clear();
    _lightness = 1.0f;
    _clipped = false;
    _background = Color::Black();
}

DrawCommand& DrawList::Add(DrawKind kind)
{
    DrawCommand& c = _commands.emplace_back();
    c.kind = kind;
    c.owner = _owner;
    // Filters are never marked as clipped, even when a clip is in force.
    c.clipped = _clipped && kind != DrawKind::Filter;
    c.clip = _clip;
    return c;
}

void DrawList::Fill(const ScreenQuad& quad, Color color)
{
    DrawCommand& c = Add(DrawKind::Fill);
    c.points = quad;
    c.color = color;
}

void DrawList::Outline(const ScreenQuad& quad, Color color, float width)
{
    DrawCommand& c = Add(DrawKind::Outline);
    c.points = quad;
    c.color = color;
    c.width = width;
}

void DrawList::Line(Vector2 a, Vector2 b, Color color, float width)
{
    DrawCommand& c = Add(DrawKind::Line);
    // A command holds four corners, so the end point is repeated to fill the unused ones.
    c.points = {a, b, b, b};
    c.color = color;
    c.width = width;
}

// Becomes separate Line commands: 4 points give 3 lines, or 4 when closed. Two points are not
// closed, since that would draw the same line twice; fewer than two draw nothing.
void DrawList::Polyline(std::span<const Vector2> points, Color color, bool closed, float width)
{
    for (size_t i = 1; i < points.size(); ++i)
        Line(points[i - 1], points[i], color, width);
    if (closed && points.size() > 2)
        Line(points.back(), points.front(), color, width);
}

void DrawList::Text(Vector2 at, std::string_view text, float size, Color color, Vector2 anchor, std::string_view font)
{
    if (text.empty())
        return;
    DrawCommand& c = Add(DrawKind::Text);
    c.points = {at, at, at, at};
    c.text = text;
    c.size = size;
    c.color = color;
    c.anchor = anchor;
    c.font = font;
}

void DrawList::Label(Vector2 at, std::string_view text, float size, Color color, Vector2 anchor)
{
    Text(at, text, size, color, anchor);
    // Text adds no command for an empty string, and without this test the shadow would land on
    // whatever command came before.
    if (!text.empty())
        _commands.back().shadow = true;
}

void DrawList::Image(const ScreenQuad& quad, std::string_view file, Rect uv, Color tint)
{
    DrawCommand& c = Add(DrawKind::Image);
    c.points = quad;
    c.text = file;
    c.uv = uv;
    c.color = tint;
    // Lightness is copied only for images and triangles; fills, lines and text do not take it.
    c.lightness = _lightness;
}

void DrawList::Image(const ScreenQuad& quad, std::shared_ptr<const PixelImage> pixels, Rect uv, Color tint)
{
    // Goes through the file version with an empty name, then attaches the pixels to the command
    // just added.
    Image(quad, std::string_view{}, uv, tint);
    _commands.back().pixels = std::move(pixels);
}

void DrawList::Triangles(std::vector<Vector2> vertices, std::vector<Color> colors, std::string_view file,
                         std::vector<Vector2> uvs)
{
    // Fewer than three vertices cannot form a triangle, so no command is recorded.
    if (vertices.size() < 3)
        return;
    DrawCommand& c = Add(DrawKind::Triangles);
    c.vertices = std::move(vertices);
    c.colors = std::move(colors);
    // Gives every vertex a colour: with 2 colours for 4 vertices, the last two repeat the second.
    // No colours at all means white, and extra ones are dropped.
    c.colors.resize(c.vertices.size(), c.colors.empty() ? Color::White() : c.colors.back());
    c.text = file;
    c.uvs = std::move(uvs);
    // Missing texture coordinates are filled with default values, so the list matches the vertices
    // in length.
    c.uvs.resize(c.vertices.size());
    c.lightness = _lightness;
}

void DrawList::Filter(std::function<void(PixelImage&)> filter)
{
    if (filter)
        Add(DrawKind::Filter).filter = std::move(filter);
}

// Returns the earliest match in recording order, or null. The pointer refers into the list, so do
// not keep it past Clear.
const DrawCommand* DrawList::Find(std::string_view owner, DrawKind kind) const
{
    for (const DrawCommand& c : _commands)
        if (c.kind == kind && c.owner == owner)
            return &c;
    return nullptr;
}

// The corners run round the edge, not across it, so joining neighbours traces the rectangle.
ScreenQuad DrawList::Box(Rect r)
{
    float x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
    return {Vector2{x0, y0}, Vector2{x0, y1}, Vector2{x1, y1}, Vector2{x1, y0}};
}

Rect DrawList::Bounds(const ScreenQuad& quad)
{
    // Starts from a real corner; starting from 0 would stretch the box to the origin. A diamond
    // with corners (0,1), (1,2), (2,1) and (1,0) gives 0 to 2 on both axes.
    float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
    for (const Vector2& p : quad)
    {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

} // namespace engine

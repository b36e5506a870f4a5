/*
 * Turns the ways of filling a rectangle with a picture into plain geometry: pairs of a target
 * rectangle and the 0..1 part of the picture shown there, or a fan of points for radial fills.
 * Tiled measures how often the picture fits and passes that range to Wrapped, which cuts it at
 * whole numbers through Repeats. TiledWithBorder first cuts the rectangle with Sliced, then tiles
 * the resulting cells. RadialFan stands apart and works in the unit square, with y pointing up.
 * The functions keep no state between calls.
 */
#include "engine/backend/ImageGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::image_geometry
{
namespace
{
// Caps the pieces one call returns, so tiny tiles in a large rectangle cannot flood the draw list.
constexpr int kMaxPieces = 4096;
constexpr float kEpsilon = 1e-5f;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Splits [a0, a1] of the rectangle's width (or height) where the repeating value v0..v1 crosses a
// whole number; each span keeps its value range moved into 0..1.
struct Span
{
    float from, to;  // 0..1 of the rectangle
    float vFrom, vTo; // 0..1 of the picture
};

std::vector<Span> Repeats(float v0, float v1)
{
    std::vector<Span> out;
    // An empty, reversed or non-finite range shows the picture once, stretched, and keeps the
    // division by `length` valid.
    if (!(v1 > v0) || !std::isfinite(v0) || !std::isfinite(v1))
        return {{0.0f, 1.0f, 0.0f, 1.0f}};
    float length = v1 - v0;
    float cell = std::floor(v0);
    // For 0.5..2.25 the cuts fall at 1 and 2, giving picture ranges 0.5..1, 0..1 and 0..0.25 over
    // about 0..0.29, 0.29..0.86 and 0.86..1 of the rectangle.
    for (float v = v0; v < v1 - kEpsilon && static_cast<int>(out.size()) < kMaxPieces; cell += 1.0f)
    {
        float end = std::min(v1, cell + 1.0f);
        // Slivers left by rounding are dropped, but `v` still moves on past them.
        if (end - v > kEpsilon)
            out.push_back({(v - v0) / length, (end - v0) / length, v - cell, end - cell});
        v = end;
    }
    return out;
}

// Where the ray from `c` at `degrees` leaves the unit square.
Vector2 Exit(Vector2 c, float degrees)
{
    float rad = degrees * Mathf::Deg2Rad;
    Vector2 d{std::cos(rad), std::sin(rad)};
    // The cosine of 90 degrees comes out as a tiny negative number. From a centre on the left edge
    // that would give a distance of 0 and the ray would stop where it starts, so near-zero
    // components are made exactly zero.
    if (std::fabs(d.x) < kEpsilon)
        d.x = 0.0f;
    if (std::fabs(d.y) < kEpsilon)
        d.y = 0.0f;
    // The nearest side ahead wins. From the middle at 45 degrees both sides are 0.707 away, which
    // lands on the corner (1, 1).
    float t = 1e9f;
    if (d.x > 0.0f)
        t = std::min(t, (1.0f - c.x) / d.x);
    else if (d.x < 0.0f)
        t = std::min(t, -c.x / d.x);
    if (d.y > 0.0f)
        t = std::min(t, (1.0f - c.y) / d.y);
    else if (d.y < 0.0f)
        t = std::min(t, -c.y / d.y);
    Vector2 p{c.x + d.x * t, c.y + d.y * t};
    return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
}

float Wrap360(float degrees)
{
    // fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270.
    float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}
} // namespace

std::vector<ImagePiece> Sliced(Rect r, Vector4 border, Vector4 borderPart)
{
    // Border order is left, bottom, right, top, in the rectangle's units; `borderPart` has the
    // same order in fractions of the picture.
    float l = border.x, b = border.y, rt = border.z, t = border.w;
    // Borders that do not fit shrink in proportion.
    if (l + rt > r.width && l + rt > 0.0f)
    {
        // Borders of 80 and 120 in a width of 100 become 40 and 60. The picture fractions stay as
        // they are, so the border art is squeezed rather than cropped.
        float k = r.width / (l + rt);
        l *= k, rt *= k;
    }
    if (b + t > r.height && b + t > 0.0f)
    {
        float k = r.height / (b + t);
        b *= k, t *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rt, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    const float us[4] = {0.0f, borderPart.x, 1.0f - borderPart.z, 1.0f};
    const float vs[4] = {0.0f, borderPart.y, 1.0f - borderPart.w, 1.0f};
    std::vector<ImagePiece> out;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
        {
            // Skips cells without area, such as those of a zero border or a middle used up by
            // shrunken borders.
            if (xs[i + 1] - xs[i] <= kEpsilon || ys[j + 1] - ys[j] <= kEpsilon)
                continue;
            out.push_back({Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                           Rect::MinMax(us[i], vs[j], us[i + 1], vs[j + 1])});
        }
    return out;
}

std::vector<ImagePiece> Tiled(Rect r, Vector2 tile)
{
    if (r.width <= 0.0f || r.height <= 0.0f)
        return {};
    // A tile size that is zero, negative or NaN cannot be divided by, so the picture is stretched
    // once.
    if (!(tile.x > 0.0f) || !(tile.y > 0.0f))
        return {{r, {0.0f, 0.0f, 1.0f, 1.0f}}};
    float columns = std::ceil(r.width / tile.x), rows = std::ceil(r.height / tile.y);
    if (columns * rows > static_cast<float>(kMaxPieces))
    {
        // Both sides grow by the square root of the excess, which keeps the tile's shape: 256 by
        // 64 tiles is four times the cap, so the tile doubles and 128 by 32 remain.
        float grow = std::sqrt(columns * rows / static_cast<float>(kMaxPieces));
        tile = tile * grow;
    }
    return Wrapped(r, {0.0f, 0.0f, r.width / tile.x, r.height / tile.y});
}

std::vector<ImagePiece> TiledWithBorder(Rect r, Vector4 border, Vector4 borderPart, Vector2 tile)
{
    std::vector<ImagePiece> out;
    for (const ImagePiece& cell : Sliced(r, border, borderPart))
    {
        // The middle column and row repeat their part of the sprite; the corners show it once.
        Rect part = cell.part;
        bool repeatX = part.xMin() > kEpsilon && part.xMax() < 1.0f - kEpsilon;
        bool repeatY = part.yMin() > kEpsilon && part.yMax() < 1.0f - kEpsilon;
        // `tile` is the size of the whole picture, so a middle part spanning 0.2..0.8 of a
        // 100-wide tile repeats at 60. An axis that does not repeat uses the cell's own size,
        // which makes Tiled return one piece along it.
        Vector2 size{repeatX ? tile.x * part.width : cell.local.width, repeatY ? tile.y * part.height : cell.local.height};
        for (const ImagePiece& piece : Tiled(cell.local, size))
        {
            if (static_cast<int>(out.size()) >= kMaxPieces)
                return out;
            // Tiled's parts are relative to this cell, so they are mapped back into the whole
            // picture: 0..0.5 of a cell at 0.2..0.8 becomes 0.2..0.5.
            out.push_back({piece.local, Rect::MinMax(Lerp(part.xMin(), part.xMax(), piece.part.xMin()),
                                                     Lerp(part.yMin(), part.yMax(), piece.part.yMin()),
                                                     Lerp(part.xMin(), part.xMax(), piece.part.xMax()),
                                                     Lerp(part.yMin(), part.yMax(), piece.part.yMax()))});
        }
    }
    return out;
}

// `part` may reach outside 0..1, and the picture then repeats. The two axes are cut separately and
// each row span is paired with the column spans.
std::vector<ImagePiece> Wrapped(Rect r, Rect part)
{
    std::vector<ImagePiece> out;
    std::vector<Span> across = Repeats(part.xMin(), part.xMax());
    std::vector<Span> up = Repeats(part.yMin(), part.yMax());
    for (const Span& y : up)
        for (const Span& x : across)
        {
            if (static_cast<int>(out.size()) >= kMaxPieces)
                return out;
            out.push_back({Rect::MinMax(Lerp(r.xMin(), r.xMax(), x.from), Lerp(r.yMin(), r.yMax(), y.from),
                                        Lerp(r.xMin(), r.xMax(), x.to), Lerp(r.yMin(), r.yMax(), y.to)),
                           Rect::MinMax(x.vFrom, y.vFrom, x.vTo, y.vTo)});
        }
    return out;
}

std::vector<Vector2> RadialFan(ImageFillMethod method, int origin, bool clockwise, float amount)
{
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f)
        return {};
    // Brings any origin into 0..3, negative ones too: -1 becomes 3.
    int k = ((origin % 4) + 4) % 4;
    Vector2 centre;
    float range = 360.0f, start = 0.0f;
    switch (method)
    {
    case ImageFillMethod::Radial90: {
        // Corners bottom-left, top-left, top-right, bottom-right; the quarter turns over the square.
        const Vector2 corners[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
        centre = corners[k];
        range = 90.0f;
        // Angles run anticlockwise from the right. At the bottom-left corner a clockwise fill
        // starts straight up at 90 and ends at 0; each next corner turns that by -90.
        start = (clockwise ? 90.0f : 0.0f) - 90.0f * static_cast<float>(k);
        break;
    }
    case ImageFillMethod::Radial180: {
        // Edges bottom, left, top, right; the half turn over the square.
        const Vector2 edges[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        centre = edges[k];
        range = 180.0f;
        start = (clockwise ? 180.0f : 0.0f) - 90.0f * static_cast<float>(k);
        break;
    }
    default:
        // Starting from the bottom, right, top or left edge, all the way round the middle.
        centre = {0.5f, 0.5f};
        start = -90.0f + 90.0f * static_cast<float>(k);
        break;
    }
    float sweep = range * amount;
    float end = clockwise ? start - sweep : start + sweep;
    // The centre comes first, then the outline in sweep order. Radial90 from corner 0, clockwise
    // at 0.75, sweeps from 90 down to 22.5 and yields (0, 0), (0, 1), (1, 1) and about (1, 0.41).
    std::vector<Vector2> fan{centre, Exit(centre, start)};
    struct Corner
    {
        float along;
        Vector2 point;
    };
    std::vector<Corner> corners;
    for (Vector2 p : {Vector2{0.0f, 0.0f}, Vector2{0.0f, 1.0f}, Vector2{1.0f, 1.0f}, Vector2{1.0f, 0.0f}})
    {
        // A corner that is the centre itself has no direction to measure.
        if (Vector2::Distance(p, centre) < kEpsilon)
            continue;
        float angle = std::atan2(p.y - centre.y, p.x - centre.x) * Mathf::Rad2Deg;
        float along = clockwise ? Wrap360(start - angle) : Wrap360(angle - start);
        // Corners at either end of the sweep are left out because Exit already supplies those
        // points.
        if (along > kEpsilon && along < sweep - kEpsilon)
            corners.push_back({along, p});
    }
    // The corners were tested in a fixed order; unsorted, the outline could cross itself.
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.along < b.along; });
    for (const Corner& c : corners)
        fan.push_back(c.point);
    fan.push_back(Exit(centre, end));
    return fan;
}

} // namespace engine::image_geometry

/*
 * Stores one corner and a size that may be negative. The edge accessors sort the two ends, and
 * Contains, Overlaps and Union go through them, so such rectangles work there too. Equality
 * compares the stored fields, so the same area described from another corner is not equal.
 */
#pragma once
// An axis-aligned rectangle: camera viewports, interface rectangles, collider bounds.
// Scene data writes it as [x, y, width, height] or {"x":.., "y":.., "width":.., "height":..}.

#include <algorithm>
#include <ostream>

#include "engine/math/Vector2.h"
#include "engine/reflect/TypeInfo.h"

namespace engine
{

struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    // Does not sort its arguments: swapped edges give a negative size.
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax)
    {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    // With x = 5 and width = -2 the rectangle spans 3 to 5.
    constexpr float xMin() const { return std::min(x, x + width); }
    constexpr float yMin() const { return std::min(y, y + height); }
    constexpr float xMax() const { return std::max(x, x + width); }
    constexpr float yMax() const { return std::max(y, y + height); }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    // The stored corner, which differs from min() when a size is negative.
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x <= xMax() && p.y >= yMin() && p.y <= yMax(); }
    constexpr bool Overlaps(const Rect& o) const
    {
        // Strict comparisons, so rectangles that only share an edge do not overlap, although
        // Contains accepts points on that edge.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // The smallest rectangle holding both.
    static constexpr Rect Union(const Rect& a, const Rect& b)
    {
        // An empty rectangle still counts as a point, so a union with a default Rect stretches to
        // the origin.
        return MinMax(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()), std::max(a.xMax(), b.xMax()),
                      std::max(a.yMax(), b.yMax()));
    }
    constexpr bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const Rect& r)
{
    return o << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ')';
}

// Declared beside Rect so that the specialisation is seen before code uses TypeOfImpl<Rect>.
template <>
struct TypeOfImpl<Rect>
{
    static const TypeInfo& Get();
};

} // namespace engine

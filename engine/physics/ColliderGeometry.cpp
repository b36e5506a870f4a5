/*
 * Holds the plane maths behind the colliders: affine frames, queries on built shapes, and polygon
 * helpers. Affine2D::Of reduces a transform to an origin and two axis vectors, through which
 * shapes are brought into the target space. ColliderGeometry then answers containment, nearest
 * point, ray and bounds queries over its circles, polygons and chains; nearest point and ray both
 * test containment first and rely on the answer afterwards. Triangulate splits an outline into
 * triangles and falls back on ConvexHull when clipping gets stuck.
 */
#include "engine/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object/Transform.h"

namespace engine
{

namespace
{
// Positive when b lies counter-clockwise from a: (1, 0) with (0, 1) gives 1. The turn and winding
// tests below depend on this sign.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b)
{
    Vector2 ab = b - a;
    float len2 = ab.SqrMagnitude();
    // A segment of zero length is just its point; returning here avoids dividing by zero.
    if (len2 <= 0.0f)
        return a;
    // For p = (3, 4) on the segment (0, 0) to (2, 0) the projection is 6 / 4 = 1.5, clamped to 1,
    // so the end (2, 0) is nearest.
    float t = std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

bool InsidePolygon(const std::vector<Vector2>& poly, Vector2 p)
{
    bool inside = false;
    size_t n = poly.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const Vector2& a = poly[i];
        const Vector2& b = poly[j];
        // Counts outline crossings to the right of p; an odd number means inside. The strict test
        // on one side and not the other counts a shared corner once, and it skips horizontal
        // edges, so the division below has a nonzero divisor.
        if ((a.y > p.y) != (b.y > p.y))
        {
            float x = (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
            if (p.x < x)
                inside = !inside;
        }
    }
    if (inside)
        return true;
    // Points on the outline count as inside.
    for (size_t i = 0, j = n - 1; i < n; j = i++)
        if ((ClosestOnSegment(p, poly[j], poly[i]) - p).SqrMagnitude() < 1e-12f)
            return true;
    return false;
}

// Ray against segment; t along the ray when they cross.
bool RaySegment(Vector2 o, Vector2 d, Vector2 a, Vector2 b, float& t, Vector2& normal)
{
    Vector2 e = b - a;
    float denom = Cross(d, e);
    if (std::fabs(denom) < 1e-12f)
        return false;
    Vector2 ao = a - o;
    // Solves o + d * tt = a + e * u. From (0, 0) along (1, 0) to the segment (2, -1) to (2, 1),
    // denom is 2, tt is 4 / 2 = 2 and u is 1 / 2, so the ray meets its middle at distance 2.
    float tt = Cross(ao, e) / denom;
    float u = Cross(ao, d) / denom;
    if (tt < 0.0f || u < 0.0f || u > 1.0f)
        return false;
    t = tt;
    normal = Vector2{e.y, -e.x}.Normalized();
    // The normal is turned to face the ray's start, so the segment's direction does not matter.
    if (Vector2::Dot(normal, d) > 0.0f)
        normal = -normal;
    return true;
}

bool RayCircle(Vector2 o, Vector2 d, Vector2 c, float r, float& t)
{
    Vector2 m = o - c;
    // The quadratic is written without its leading coefficient, so d must have unit length.
    float b = Vector2::Dot(m, d);
    float cc = m.SqrMagnitude() - r * r;
    // The start is outside and the ray points away from the centre.
    if (cc > 0.0f && b > 0.0f)
        return false;
    float disc = b * b - cc;
    if (disc < 0.0f)
        return false;
    // The nearer root: from (0, 0) along (1, 0) to a circle at (5, 0) of radius 1, b is -5 and
    // disc is 1, so t is 4. A start inside the circle gives 0.
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}
} // namespace

// ---- Affine2D ----

float Affine2D::MaxScale() const { return std::max(ex.Magnitude(), ey.Magnitude()); }

Affine2D Affine2D::Inverse() const
{
    float det = Cross(ex, ey);
    // A frame whose axes are parallel or zero has no inverse; the result is then a default
    // Affine2D.
    if (std::fabs(det) < 1e-20f)
        return {};
    float inv = 1.0f / det;
    // Columns of the inverse linear part.
    Vector2 ix{ey.y * inv, -ex.y * inv};
    Vector2 iy{-ey.x * inv, ex.x * inv};
    Affine2D out;
    out.ex = ix;
    out.ey = iy;
    // Chosen so that the old origin maps to zero: with scale 2 and origin (4, 0) the inverse has
    // scale 0.5 and origin (-2, 0).
    out.origin = -(ix * origin.x + iy * origin.y);
    return out;
}

Affine2D Affine2D::Then(const Affine2D& outer) const
{
    Affine2D out;
    // This frame applies first and outer second. The origin is a point and takes the whole of
    // outer, while the axes are directions and take its linear part without the offset.
    out.origin = outer.Apply(origin);
    out.ex = outer.ex * ex.x + outer.ey * ex.y;
    out.ey = outer.ex * ey.x + outer.ey * ey.y;
    return out;
}

bool Affine2D::NearlyEquals(const Affine2D& o, float eps) const
{
    auto near = [eps](Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps; };
    return near(origin, o.origin) && near(ex, o.ex) && near(ey, o.ey);
}

Affine2D Affine2D::Of(const Transform& t)
{
    Affine2D a;
    const Transform::WorldPlane& plane = t.worldPlane();
    a.origin = plane.origin.XY();
    // Subtracting the origin turns the transformed unit points into axis vectors that carry scale,
    // z rotation and the parents' effect. Dropping z shortens an axis that is tilted out of the
    // plane.
    a.ex = plane.x.XY() - a.origin;
    a.ey = plane.y.XY() - a.origin;
    return a;
}

Affine2D Affine2D::Pose(Vector2 position, float radians)
{
    float c = std::cos(radians), s = std::sin(radians);
    return {position, {c, s}, {-s, c}};
}

// ---- ColliderGeometry ----

bool ColliderGeometry::Contains(Vector2 p) const
{
    // Borders count as inside for every shape kind here. Chains take part when they have a
    // thickness; a bare line contains nothing.
    for (const Circle& c : circles)
        if ((p - c.center).SqrMagnitude() <= c.radius * c.radius)
            return true;
    for (const auto& poly : polygons)
        if (poly.size() >= 3 && InsidePolygon(poly, p))
            return true;
    if (chainRadius > 0.0f)
        for (const auto& chain : chains)
            for (size_t i = 1; i < chain.size(); ++i)
                if ((ClosestOnSegment(p, chain[i - 1], chain[i]) - p).SqrMagnitude() <= chainRadius * chainRadius)
                    return true;
    return false;
}

Vector2 ColliderGeometry::ClosestPoint(Vector2 p) const
{
    if (Contains(p))
        return p;
    // With no shapes at all the query point itself is returned.
    Vector2 best = p;
    float bestD = std::numeric_limits<float>::infinity();
    auto consider = [&](Vector2 q) {
        float d = (q - p).SqrMagnitude();
        if (d < bestD)
        {
            bestD = d;
            best = q;
        }
    };
    for (const Circle& c : circles)
    {
        // Contains has already failed, so p is not at the centre and the direction is not zero.
        Vector2 dir = (p - c.center).Normalized();
        consider(c.center + dir * c.radius);
    }
    for (const auto& poly : polygons)
        for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
            consider(ClosestOnSegment(p, poly[j], poly[i]));
    for (const auto& chain : chains)
        for (size_t i = 1; i < chain.size(); ++i)
        {
            Vector2 q = ClosestOnSegment(p, chain[i - 1], chain[i]);
            // Moves from the centre line out to the rim on p's side; p lies beyond the rim,
            // because Contains would have caught it otherwise.
            if (chainRadius > 0.0f)
                q = q + (p - q).Normalized() * chainRadius;
            consider(q);
        }
    return best;
}

bool ColliderGeometry::Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                               Vector2& normal) const
{
    // A ray that starts inside hits at distance 0, with a normal that faces back along the ray.
    // Direction must have unit length for the distances to be in world units.
    if (Contains(origin))
    {
        distance = 0.0f;
        normal = -direction;
        return true;
    }
    float best = std::numeric_limits<float>::infinity();
    Vector2 bestNormal;
    for (const Circle& c : circles)
    {
        float t;
        if (RayCircle(origin, direction, c.center, c.radius, t) && t < best)
        {
            best = t;
            bestNormal = (origin + direction * t - c.center).Normalized();
        }
    }
    auto segments = [&](const std::vector<Vector2>& pts, bool closed) {
        size_t n = pts.size();
        for (size_t i = closed ? 0 : 1; i < n; ++i)
        {
            // A closed outline pairs point 0 with the last one: with three points, (0 + 3 - 1) % 3
            // = 2. An open chain starts at i = 1 and has no such edge.
            Vector2 a = pts[closed ? (i + n - 1) % n : i - 1], b = pts[i];
            float t;
            Vector2 nrm;
            if (RaySegment(origin, direction, a, b, t, nrm) && t < best)
            {
                best = t;
                bestNormal = nrm;
            }
        }
    };
    for (const auto& poly : polygons)
        segments(poly, true);
    for (const auto& chain : chains)
        segments(chain, false);
    // Nothing met leaves best infinite, which an unlimited ray's length would otherwise accept.
    if (!std::isfinite(best) || !(best <= maxDistance))
        return false;
    distance = best;
    normal = bestNormal;
    return true;
}

Rect ColliderGeometry::Bounds() const
{
    float inf = std::numeric_limits<float>::infinity();
    // The box starts inside out, so the first point sets all four sides. If nothing is added, x0
    // stays above x1 and an empty Rect is returned below.
    float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    auto add = [&](Vector2 p, float r) {
        x0 = std::min(x0, p.x - r);
        y0 = std::min(y0, p.y - r);
        x1 = std::max(x1, p.x + r);
        y1 = std::max(y1, p.y + r);
    };
    for (const Circle& c : circles)
        add(c.center, c.radius);
    for (const auto& poly : polygons)
        for (Vector2 p : poly)
            add(p, 0.0f);
    for (const auto& chain : chains)
        for (Vector2 p : chain)
            add(p, chainRadius);
    if (x0 > x1)
        return {};
    return Rect::MinMax(x0, y0, x1, y1);
}

// ---- polygons ----

float SignedArea(const std::vector<Vector2>& poly)
{
    float a = 0.0f;
    // Sums the cross products of neighbouring corners; counter-clockwise order gives a positive
    // area. The triangle (0, 0), (1, 0), (0, 1) sums to 1, so its area is 0.5. For an empty list j
    // wraps round, but the loop body does not run.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        a += Cross(poly[j], poly[i]);
    return a * 0.5f;
}

bool IsConvex(const std::vector<Vector2>& poly)
{
    size_t n = poly.size();
    if (n < 3)
        return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i)
    {
        Vector2 a = poly[i], b = poly[(i + 1) % n], c = poly[(i + 2) % n];
        float cr = Cross(b - a, c - b);
        // A straight or repeated corner fails the test, so a square with an extra point in the
        // middle of a side is not accepted as convex.
        if (std::fabs(cr) < 1e-9f)
            return false;
        int s = cr > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

std::vector<Vector2> ConvexHull(std::vector<Vector2> pts)
{
    // Sorting puts equal points side by side, which unique needs, and gives the left-to-right
    // order both passes below rely on. Fewer than three distinct points are returned as they are,
    // so callers may get no real polygon.
    std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3)
        return pts;
    std::vector<Vector2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i)
    {
        // Drops the last point while it makes a right turn or lies on a straight line, so the hull
        // is counter-clockwise without collinear corners.
        while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], pts[i] - hull[k - 2]) <= 0.0f)
            --k;
        hull[k++] = pts[i];
    }
    // The way back builds the upper side; t keeps it from removing points of the finished lower
    // side.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i)
    {
        while (k >= t && Cross(hull[k - 1] - hull[k - 2], pts[i - 1] - hull[k - 2]) <= 0.0f)
            --k;
        hull[k++] = pts[i - 1];
    }
    // The second pass ends on the starting point again, so the repeated last entry is cut.
    hull.resize(k - 1);
    return hull;
}

std::vector<std::vector<Vector2>> Triangulate(const std::vector<Vector2>& input)
{
    std::vector<std::vector<Vector2>> out;
    std::vector<Vector2> poly;
    // Neighbouring points that almost coincide are merged, and the closing point too, because a
    // zero-length edge would give a corner with no turn.
    for (Vector2 p : input)
        if (poly.empty() || (p - poly.back()).SqrMagnitude() > 1e-10f)
            poly.push_back(p);
    if (poly.size() > 1 && (poly.front() - poly.back()).SqrMagnitude() <= 1e-10f)
        poly.pop_back();
    if (poly.size() < 3)
        return out;
    // The ear test takes a left turn as convex, so the outline must run counter-clockwise.
    if (SignedArea(poly) < 0.0f)
        std::reverse(poly.begin(), poly.end());
    auto isEar = [&](size_t prev, size_t cur, size_t next) {
        Vector2 a = poly[prev], b = poly[cur], c = poly[next];
        // A reflex or straight corner cannot be cut off as an ear.
        if (Cross(b - a, c - b) <= 0.0f)
            return false;
        for (size_t i = 0; i < poly.size(); ++i)
        {
            if (i == prev || i == cur || i == next)
                continue;
            Vector2 p = poly[i];
            // The zero counts, so another corner exactly on the candidate's border also blocks it.
            if (Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f)
                return false;
        }
        return true;
    };
    // Each pass removes a corner or leaves the loop, so this bound is a backstop.
    size_t guard = poly.size() * poly.size() + 8;
    while (poly.size() > 3 && guard-- > 0)
    {
        bool clipped = false;
        for (size_t i = 0; i < poly.size(); ++i)
        {
            size_t prev = (i + poly.size() - 1) % poly.size(), next = (i + 1) % poly.size();
            if (isEar(prev, i, next))
            {
                out.push_back({poly[prev], poly[i], poly[next]});
                // Cutting the ear leaves a smaller outline for the next pass: a square gives one
                // triangle here and its last three corners become the second.
                poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
        }
        if (!clipped)
        {
            // Not a simple polygon (or degenerate): cover what is left by its hull.
            std::vector<Vector2> hull = ConvexHull(poly);
            // Emptied so that the final three-corner step adds nothing on top of the hull's fan of
            // triangles.
            poly.clear();
            for (size_t i = 1; i + 1 < hull.size(); ++i)
                out.push_back({hull[0], hull[i], hull[i + 1]});
            break;
        }
    }
    if (poly.size() == 3)
        out.push_back(poly);
    // Slivers of almost no area are dropped, so the result can be empty even for an input of three
    // or more points.
    std::erase_if(out, [](const std::vector<Vector2>& t) { return std::fabs(SignedArea(t)) < 1e-5f; });
    return out;
}

} // namespace engine

#pragma once
// The shape of a 2D collider in some frame (world space for queries, its body's frame for the
// solver): circles, filled outlines (each outline filled on its own; concave ones work) and open
// polylines with a thickness. Queries on it need no solver, so they always see current transforms.

#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine
{

class Transform;

// A 2D affine map: origin + ex * x + ey * y.
struct Affine2D
{
    Vector2 origin;
    Vector2 ex{1.0f, 0.0f};
    Vector2 ey{0.0f, 1.0f};

    Vector2 Apply(Vector2 p) const { return origin + ex * p.x + ey * p.y; }
    // The largest stretch of the map (for radii).
    float MaxScale() const;
    Affine2D Inverse() const;
    Affine2D Then(const Affine2D& outer) const; // outer ∘ this
    bool NearlyEquals(const Affine2D& o, float eps = 1e-5f) const;
    // An object's local plane (x, y) in world space, taking its parents into account.
    static Affine2D Of(const Transform& t);
    // Translation and rotation only.
    static Affine2D Pose(Vector2 position, float radians);
};

struct ColliderGeometry
{
    struct Circle
    {
        Vector2 center;
        float radius = 0.0f;
    };
    std::vector<Circle> circles;
    std::vector<std::vector<Vector2>> polygons; // closed outlines
    std::vector<std::vector<Vector2>> chains;   // open polylines
    float chainRadius = 0.0f;

    bool Empty() const { return circles.empty() && polygons.empty() && chains.empty(); }
    bool Contains(Vector2 p) const;
    // The nearest point of the shape; `p` itself when it lies inside.
    Vector2 ClosestPoint(Vector2 p) const;
    // Distance along the ray (direction normalised) to the first contact, up to maxDistance;
    // 0 when the origin lies inside. False when the ray misses.
    bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance, Vector2& normal) const;
    Rect Bounds() const;
};

// Splits a simple polygon into triangles (ear clipping); a polygon that is not simple falls back to
// its convex hull. Triangles too small for the solver are dropped.
std::vector<std::vector<Vector2>> Triangulate(const std::vector<Vector2>& polygon);
// True when the outline is convex (either winding) with no repeated points.
bool IsConvex(const std::vector<Vector2>& polygon);
std::vector<Vector2> ConvexHull(std::vector<Vector2> points);
float SignedArea(const std::vector<Vector2>& polygon);

} // namespace engine

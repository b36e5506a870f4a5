#pragma once
// 2D queries and solver settings.
//
// Point and ray queries test the colliders as their transforms are now (no step needed) and never
// hit disabled colliders, colliders of inactive objects or of objects being destroyed, nor layers
// outside the mask. Triggers are hit while queriesHitTriggers is set (the default).
//
// The winner where colliders overlap (OverlapPoint, a zero-direction Raycast, pointer notices, the
// Physics2DRaycaster): the collider nearest the camera - the lowest world z of its object - wins;
// at equal z, the one later in depth-first scene order wins (children after their parent, later
// siblings after earlier ones, later scenes after earlier ones, and on one object the later
// component), which is how a point-and-click scene is layered: the more specific, later-placed thing
// lies on top. Rays with a direction sort their hits by distance first, then by the same rule.
//
// `minDepth`/`maxDepth` restrict hits to objects whose world z lies in that range.
// Units: world units are metres for the solver; gravity defaults to (0, -9.81).

#include <limits>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine
{

class Collider2D;

class Physics2D
{
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    static Collider2D* OverlapPoint(Vector2 point, int32_t layerMask = LayerMask::DefaultRaycastLayers,
                                   float minDepth = -Infinity, float maxDepth = Infinity);
    // Every collider containing the point, winner first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int32_t layerMask = LayerMask::DefaultRaycastLayers,
                                                   float minDepth = -Infinity, float maxDepth = Infinity);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int32_t layerMask = LayerMask::DefaultRaycastLayers,
                                    float minDepth = -Infinity, float maxDepth = Infinity);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                    int32_t layerMask = LayerMask::DefaultRaycastLayers,
                                                    float minDepth = -Infinity, float maxDepth = Infinity);

    // A zero direction makes it a point query at `origin`.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int32_t layerMask = LayerMask::DefaultRaycastLayers, float minDepth = -Infinity,
                                float maxDepth = Infinity);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                                int32_t layerMask = LayerMask::DefaultRaycastLayers,
                                                float minDepth = -Infinity, float maxDepth = Infinity);

    // Colliders on these two layers pass through each other.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // The point-query order: true when `a` lies in front of `b`.
    static bool InFront(const Collider2D* a, const Collider2D* b);
};

} // namespace engine

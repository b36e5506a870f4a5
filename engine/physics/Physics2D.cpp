/*
 * Answers point, circle and ray queries on 2D colliders. The queries go through Gather, which
 * takes nearby colliders from Physics2DSystem, drops those that Eligible refuses, runs the exact
 * shape test and sorts what is left with Before. The winner is therefore at the front, and the
 * public functions return either that entry or the whole list. Settings are kept in
 * Physics2DSystem, while hit and collision records look up their collider on every call.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2DSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine
{

namespace
{
// Where a collider stands in depth-first scene order: scene, root and sibling indices down to its
// object (a parent's path is a prefix of its children's, so it sorts first), then its component
// index. Later keys lie on top.
struct OrderKey
{
    std::vector<size_t> path;
    size_t component = 0;
    // Compares path first, then component, in declaration order, so the members must not be
    // swapped. Paths compare element by element: {0, 2} < {0, 2, 1} < {0, 3}.
    auto operator<=>(const OrderKey&) const = default;
};

OrderKey SceneOrder(const Collider2D* c)
{
    // Collected from the object upwards and reversed at the end. Sibling index 1 under root 3 of
    // scene 0 is gathered as {1, 3, 0} and becomes {0, 3, 1}.
    std::vector<size_t> path;
    const Transform* t = c->GetTransform();
    while (t->parent())
    {
        path.push_back(t->GetSiblingIndex());
        t = t->parent();
    }
    const GameObject* root = t->GetGameObject();
    const Scene* scene = root->GetScene();
    // An object in no scene keeps SIZE_MAX in both places, so it sorts after objects in listed
    // scenes and counts as lying on top of them.
    size_t rootIndex = SIZE_MAX, sceneIndex = SIZE_MAX;
    if (scene)
    {
        const auto& roots = scene->RootObjects();
        rootIndex = static_cast<size_t>(std::find(roots.begin(), roots.end(), root) - roots.begin());
        const auto scenes = SceneManager::Get().AllScenes();
        sceneIndex = static_cast<size_t>(std::find(scenes.begin(), scenes.end(), scene) - scenes.begin());
    }
    path.push_back(rootIndex);
    path.push_back(sceneIndex);
    std::reverse(path.begin(), path.end());
    return {std::move(path), c->ComponentIndex()};
}

float Depth(const Collider2D* c) { return c->GetTransform()->position().z; }

struct Candidate
{
    Collider2D* collider;
    // Stays 0 for point and circle queries, which leaves z and scene order to decide between their
    // hits.
    float distance;
    float z;
    OrderKey order;
    Vector2 point, normal;
};

// Smaller distance wins, then lower z, then the later scene position, hence the reversed last
// comparison. The floats are compared exactly because a tolerance would break the transitive order
// that std::sort needs.
bool Before(const Candidate& a, const Candidate& b)
{
    if (a.distance != b.distance)
        return a.distance < b.distance;
    if (a.z != b.z)
        return a.z < b.z;
    return a.order > b.order;
}

bool Eligible(const Collider2D* c, int32_t layerMask, float minDepth, float maxDepth)
{
    if (!c->IsLive())
        return false;
    if (c->isTrigger() && !Physics2D::queriesHitTriggers())
        return false;
    const int layer = c->GetGameObject()->Layer();
    // The range check must come before the shift, since shifting a 32-bit value by a negative
    // count or by 32 and more is undefined.
    if (layer < 0 || layer > 31 || (static_cast<uint32_t>(layerMask) & (1u << layer)) == 0)
        return false;
    const float z = Depth(c);
    // Both limits are inclusive, so equal limits select exactly one depth.
    return z >= minDepth && z <= maxDepth;
}

// Every eligible collider that `test` accepts, winner first. Only colliders that may reach into the
// box from `min` to `max` are tested; any collider that `test` accepts reaches into it.
template <class Test>
std::vector<Candidate> Gather(Vector2 min, Vector2 max, int32_t layerMask, float minDepth, float maxDepth, Test&& test)
{
    std::vector<Candidate> out;
    for (Collider2D* c : Physics2DSystem::Get().CollidersNear(min, max))
    {
        if (!Eligible(c, layerMask, minDepth, maxDepth))
            continue;
        Candidate cand{c, 0.0f, Depth(c), {}, {}, {}};
        if (test(c->WorldGeometry(), cand))
        {
            // Worked out only for accepted colliders, because it walks the parents and searches
            // the scene lists.
            cand.order = SceneOrder(c);
            out.push_back(std::move(cand));
        }
    }
    std::sort(out.begin(), out.end(), Before);
    return out;
}

std::vector<Candidate> PointHits(Vector2 point, int32_t layerMask, float minDepth, float maxDepth)
{
    return Gather(point, point, layerMask, minDepth, maxDepth, [&](const ColliderGeometry& g, Candidate& c) {
        c.point = point;
        return g.Contains(point);
    });
}

// Accepts a collider whose nearest point is no farther than the radius. A centre inside the shape
// is its own nearest point, at distance 0. The sign of the radius does not matter, as it is
// squared here and made positive for the box.
std::vector<Candidate> CircleHits(Vector2 center, float radius, int32_t layerMask, float minDepth, float maxDepth)
{
    const float r2 = radius * radius;
    // A radius whose square overflows reaches everything.
    const float reach = std::isfinite(r2) ? std::fabs(radius) : Physics2D::Infinity;
    const Vector2 corner{reach, reach};
    return Gather(center - corner, center + corner, layerMask, minDepth, maxDepth, [&](const ColliderGeometry& g, Candidate& c) {
        c.point = g.ClosestPoint(center);
        // Compares squares to avoid a root, and touching counts: with radius 5, a nearest point
        // offset by (3, 4) gives 25 <= 25.
        return (c.point - center).SqrMagnitude() <= r2;
    });
}

std::vector<RaycastHit2D> RayHits(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                  float maxDepth, bool firstOnly)
{
    std::vector<Candidate> found;
    const bool point = direction.SqrMagnitude() == 0.0f;
    if (point)
        found = PointHits(origin, layerMask, minDepth, maxDepth);
    else
    {
        const Vector2 dir = direction.Normalized();
        // A negative or NaN distance becomes a zero-length ray, which can still hit a shape that
        // contains the origin.
        const float length = std::isnan(distance) || distance < 0.0f ? 0.0f : distance;
        const Vector2 end = origin + dir * length;
        // The origin must stay the first argument. With an infinite length and direction (1, 0),
        // end.y is 0 * infinity, which is NaN; std::min and std::max then return their first
        // argument, so the box stays flat at origin.y.
        const Vector2 low{std::min(origin.x, end.x), std::min(origin.y, end.y)};
        const Vector2 high{std::max(origin.x, end.x), std::max(origin.y, end.y)};
        found = Gather(low, high, layerMask, minDepth, maxDepth, [&](const ColliderGeometry& g, Candidate& c) {
            if (!g.Raycast(origin, dir, length, c.distance, c.normal))
                return false;
            c.point = origin + dir * c.distance;
            return true;
        });
    }
    std::vector<RaycastHit2D> out;
    for (const Candidate& c : found)
    {
        RaycastHit2D hit;
        hit.collider = c.collider;
        hit.point = c.point;
        hit.normal = c.normal;
        hit.distance = c.distance;
        // Share of the requested distance: a hit at 2.5 on a ray of 10 gives 0.25. An infinite
        // distance has no meaningful share and gives 0.
        hit.fraction = std::isfinite(distance) && distance > 0.0f ? c.distance / distance : 0.0f;
        out.push_back(hit);
        // The list is already sorted, so the first record is the winner; stopping here only saves
        // building the rest.
        if (firstOnly)
            break;
    }
    return out;
}

std::vector<Collider2D*> Colliders(const std::vector<Candidate>& found)
{
    std::vector<Collider2D*> out;
    out.reserve(found.size());
    for (const Candidate& c : found)
        out.push_back(c.collider);
    return out;
}
} // namespace

Vector2 Physics2D::gravity() { return Physics2DSystem::Get().Gravity(); }
void Physics2D::SetGravity(Vector2 g) { Physics2DSystem::Get().SetGravity(g); }
// Eligible reads this flag during each query, so a change applies from the next query without a
// physics step.
bool Physics2D::queriesHitTriggers() { return Physics2DSystem::Get().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { Physics2DSystem::Get().queriesHitTriggers = hit; }

Collider2D* Physics2D::OverlapPoint(Vector2 point, int32_t layerMask, float minDepth, float maxDepth)
{
    auto found = PointHits(point, layerMask, minDepth, maxDepth);
    return found.empty() ? nullptr : found.front().collider;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int32_t layerMask, float minDepth, float maxDepth)
{
    return Colliders(PointHits(point, layerMask, minDepth, maxDepth));
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int32_t layerMask, float minDepth, float maxDepth)
{
    auto found = CircleHits(center, radius, layerMask, minDepth, maxDepth);
    return found.empty() ? nullptr : found.front().collider;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int32_t layerMask, float minDepth,
                                                     float maxDepth)
{
    return Colliders(CircleHits(center, radius, layerMask, minDepth, maxDepth));
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth)
{
    auto hits = RayHits(origin, direction, distance, layerMask, minDepth, maxDepth, true);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int32_t layerMask,
                                                float minDepth, float maxDepth)
{
    return RayHits(origin, direction, distance, layerMask, minDepth, maxDepth, false);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    Physics2DSystem::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2)
{
    return Physics2DSystem::Get().GetIgnoreLayerCollision(layer1, layer2);
}

// The same rule as Before without the distance; the two must change together, or this order will
// disagree with the point queries.
bool Physics2D::InFront(const Collider2D* a, const Collider2D* b)
{
    const float za = Depth(a), zb = Depth(b);
    if (za != zb)
        return za < zb;
    return SceneOrder(a) > SceneOrder(b);
}

// ---- hit and collision records ----

RaycastHit2D::operator bool() const { return collider.Get() != nullptr; }

// Null for a miss, and also when the handle no longer yields a collider, so callers that keep a
// hit must check again.
Transform* RaycastHit2D::transform() const
{
    Collider2D* c = collider.Get();
    return c ? c->GetTransform() : nullptr;
}

Rigidbody2D* RaycastHit2D::rigidbody() const
{
    Collider2D* c = collider.Get();
    return c ? c->attachedRigidbody() : nullptr;
}

// Looks the collider up once and tests that pointer, as the hit record does, so a kept notice may
// later return null.
GameObject* Collision2D::gameObject() const
{
    Collider2D* c = collider.Get();
    return c ? c->GetGameObject() : nullptr;
}

Transform* Collision2D::transform() const
{
    Collider2D* c = collider.Get();
    return c ? c->GetTransform() : nullptr;
}

} // namespace engine

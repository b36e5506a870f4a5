#include "engine/physics/Physics2DSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/HierarchyGeneration.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/CollisionHandler2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MouseHandler.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SolverConversions.h"
#include "engine/scene/SceneLoader.h"

namespace engine
{

using namespace solver;

namespace
{
Physics2DSystem* s_instance = nullptr;

// After the interface (-800): the input phase delivers interface events first.
const bool s_registered = EngineSystem::Register("Physics2D", -700, [](Engine& e) {
    return std::make_unique<Physics2DSystem>(e);
});

// The smallest feature (radius, edge, side) handed to the solver; smaller shapes only answer queries.
constexpr float kMinFeature = 0.01f;
// Float noise of transforms round trips; moves below it do not count as moves.
constexpr float kPoseTolerance = 5e-4f;
constexpr float kAngleTolerance = 1e-4f;
// Beyond this distance from the origin squared distances overflow, and the exact tests of shapes
// and queries out there answer as if every shape were near; the broad phase leaves them to those tests.
constexpr float kFarthest = 1e18f;
// The solver's contacts at most; a scene of the game has a few hundred.
constexpr int32_t kMaxContacts = 20000;


struct Pose
{
    Vector2 position;
    float angle = 0.0f; // radians
};

Pose PoseOf(const Transform& t)
{
    Affine2D a = Affine2D::Of(t);
    return {a.origin, std::atan2(a.ex.y, a.ex.x)};
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(const Pose& p) { return Finite(p.position) && std::isfinite(p.angle); }
bool Finite(const Affine2D& a) { return Finite(a.origin) && Finite(a.ex) && Finite(a.ey); }

// A pose that is not a number (a broken file, an overflowing sum) never reaches the solver, whose
// checks would stop the program; the object keeps its last pose there, and one line says so.
void ReportNonFinite(const Component& c, bool& reported)
{
    if (reported)
        return;
    reported = true;
    Log::Error(Str("physics: '", c.GetGameObject()->Path(),
                   "' has a position, rotation or scale that is not a finite number; the physics world keeps its last pose"));
}

float AngleDifference(float a, float b) { return std::remainder(a - b, 2.0f * b2_pi); }

bool SamePose(const Pose& a, const Pose& b)
{
    return std::fabs(a.position.x - b.position.x) <= kPoseTolerance &&
           std::fabs(a.position.y - b.position.y) <= kPoseTolerance &&
           std::fabs(AngleDifference(a.angle, b.angle)) <= kAngleTolerance;
}

b2BodyType SolverType(RigidbodyType2D t)
{
    switch (t)
    {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

// A convex outline the solver accepts: 3..8 corners, no side or area below the minimum feature.
bool SolverPolygon(const std::vector<Vector2>& piece, std::vector<Vector2>& hull)
{
    hull = ConvexHull(piece);
    if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices))
        return false;
    for (size_t i = 0; i < hull.size(); ++i)
        if ((hull[i] - hull[(i + 1) % hull.size()]).Magnitude() < kMinFeature)
            return false;
    return std::fabs(SignedArea(hull)) >= kMinFeature * kMinFeature;
}

struct ColliderEntry
{
    uint64_t id = 0;
    Handle<Collider2D> collider;
    b2Body* staticBody = nullptr; // its own body while no Rigidbody2D carries it
    b2Body* owner = nullptr;      // the body its fixtures are on
    std::vector<b2Fixture*> fixtures;
    Affine2D localFrame;
    std::vector<float> signature;
    int layer = 0;
    bool built = false;
    bool reportedNonFinite = false;
    // What the last complete sync saw: while all of it stays the same, the solver is up to date.
    bool synced = false;
    uint64_t syncedTransform = 0;
    uint64_t syncedHierarchy = 0;
    uint64_t syncedBodies = 0;
    b2Vec2 syncedOwnerPosition{0.0f, 0.0f};
    float syncedOwnerAngle = 0.0f;
    // Its place in the queries' broad phase, and what its box there was made from.
    int32 queryProxy = b2_nullNode;
    bool queryKnown = false;
    bool queryUnbounded = false;
    uint64_t queryTransform = 0;
    std::vector<float> querySignature;
};

struct BodyEntry
{
    Handle<Rigidbody2D> rb;
    b2Body* body = nullptr;
    Pose written; // the transform's pose as the solver last saw or wrote it
    bool reportedNonFinite = false;
};

// Two colliders touching, however many fixture pairs make up the touch. `a` is the one enabled first.
struct PairState
{
    Handle<Collider2D> a, b;
    int touching = 0;
    bool reported = false; // enter was delivered, exit not yet
    bool begun = false;    // began touching during the last step
    bool trigger = false;
    std::vector<ContactPoint2D> points; // normals from a towards b
    Vector2 relativeVelocity;           // b's velocity relative to a's
};

ColliderEntry* EntryOf(b2Fixture* f) { return reinterpret_cast<ColliderEntry*>(f->GetUserData().pointer); }

enum class NoticeKind
{
    Enter,
    Stay,
    Exit
};

struct Notice
{
    NoticeKind kind;
    bool trigger;
    Handle<Collider2D> a, b;
    std::vector<ContactPoint2D> points;
    Vector2 relativeVelocity;
    bool fresh; // relative velocity and points taken when the touch began
};
} // namespace

struct Physics2DSystem::Impl : public b2ContactListener, public b2ContactFilter
{
    explicit Impl(Physics2DSystem& owner) : system(owner), world(b2Vec2(0.0f, -9.81f))
    {
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }

    Physics2DSystem& system;
    b2World world;
    std::vector<std::unique_ptr<ColliderEntry>> colliders; // in the order they were enabled
    std::unordered_map<const Collider2D*, ColliderEntry*> colliderIndex;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::unordered_map<const Rigidbody2D*, BodyEntry*> bodyIndex;
    std::map<std::pair<uint64_t, uint64_t>, PairState> pairs;
    // Trigger overlaps of a kinematic body that the solver leaves out (see FindKinematicOverlaps).
    std::set<std::pair<uint64_t, uint64_t>> kinematicOverlaps;
    // The queries' broad phase: one box per collider around its world shape as of the last query.
    // It is separate from the solver's, which follows the fixed steps, not the transforms of now.
    b2DynamicTree queryTree;
    std::vector<float> queryScratch;
    uint64_t nextId = 1;
    // Moves whenever a body is added or removed, which can change the body a collider belongs to.
    uint64_t bodiesGeneration = 0;
    bool dirty = true;
    bool contactLimitReported = false;

    // ---- solver callbacks: bookkeeping only, never game code ----

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override
    {
        const ColliderEntry* a = EntryOf(fa);
        const ColliderEntry* b = EntryOf(fb);
        if (!a || !b)
            return true;
        if (system.GetIgnoreLayerCollision(a->layer, b->layer))
            return false;
        // Thousands of colliders piled on one spot would ask for millions of contacts; past the
        // limit new touches are left out, so the cost stays bounded.
        if (world.GetContactCount() >= kMaxContacts)
        {
            if (!contactLimitReported)
                Log::Warning(Str("physics: more than ", kMaxContacts,
                                 " touching collider pairs; further touches are ignored until some end"));
            contactLimitReported = true;
            return false;
        }
        return true;
    }

    void BeginContact(b2Contact* contact) override
    {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        ColliderEntry* ea = EntryOf(fa);
        ColliderEntry* eb = EntryOf(fb);
        if (!ea || !eb || ea == eb)
            return;
        const bool swapped = ea->id > eb->id;
        if (swapped)
        {
            std::swap(ea, eb);
            std::swap(fa, fb);
        }
        PairState& p = pairs[{ea->id, eb->id}];
        if (p.touching++ > 0 || p.reported)
            return;
        p.a = ea->collider;
        p.b = eb->collider;
        p.begun = true;
        p.trigger = fa->IsSensor() || fb->IsSensor();
        p.points.clear();
        b2Body* ba = fa->GetBody();
        b2Body* bb = fb->GetBody();
        b2Vec2 at = bb->GetWorldCenter();
        if (!p.trigger)
        {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            const int n = contact->GetManifold()->pointCount;
            // The manifold's normal runs from the contact's fixture A to B.
            const float sign = swapped ? -1.0f : 1.0f;
            for (int i = 0; i < n; ++i)
                p.points.push_back({V(wm.points[i]), V(wm.normal) * sign, wm.separations[i]});
            if (n > 0)
                at = wm.points[0];
        }
        p.relativeVelocity = V(bb->GetLinearVelocityFromWorldPoint(at)) - V(ba->GetLinearVelocityFromWorldPoint(at));
    }

    void EndContact(b2Contact* contact) override
    {
        ColliderEntry* ea = EntryOf(contact->GetFixtureA());
        ColliderEntry* eb = EntryOf(contact->GetFixtureB());
        if (!ea || !eb || ea == eb)
            return;
        auto key = ea->id < eb->id ? std::make_pair(ea->id, eb->id) : std::make_pair(eb->id, ea->id);
        auto it = pairs.find(key);
        if (it != pairs.end() && it->second.touching > 0)
            --it->second.touching;
    }

    // ---- trigger overlaps without a dynamic body ----

    // The solver makes contacts only where one body is dynamic, so a trigger never hears of a
    // kinematic body passing through it, nor a kinematic trigger of a static collider. After each
    // step those overlaps are found here and counted like the solver's touches: one touch per pair
    // of colliders, begun when they start to overlap, ended when they part.
    void FindKinematicOverlaps()
    {
        struct Query final : b2QueryCallback
        {
            Impl* impl = nullptr;
            b2Fixture* self = nullptr;
            int32 child = 0;
            std::set<std::pair<uint64_t, uint64_t>>* found = nullptr;
            bool ReportFixture(b2Fixture* other) override
            {
                impl->TestKinematicOverlap(self, child, other, *found);
                return true;
            }
        };
        std::set<std::pair<uint64_t, uint64_t>> now;
        Query query;
        query.impl = this;
        query.found = &now;
        for (auto& be : bodies)
        {
            b2Body* body = be->body;
            if (body->GetType() != b2_kinematicBody || !body->IsEnabled())
                continue;
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
                for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
                {
                    query.self = f;
                    query.child = i;
                    world.QueryAABB(&query, f->GetAABB(i));
                }
        }
        for (const auto& key : now)
            if (!kinematicOverlaps.count(key))
                BeginOverlap(key);
        for (const auto& key : kinematicOverlaps)
            if (!now.count(key))
                if (auto it = pairs.find(key); it != pairs.end() && it->second.touching > 0)
                    --it->second.touching;
        kinematicOverlaps = std::move(now);
    }

    void TestKinematicOverlap(b2Fixture* fa, int32 childA, b2Fixture* fb,
                              std::set<std::pair<uint64_t, uint64_t>>& found)
    {
        const ColliderEntry* ea = EntryOf(fa);
        const ColliderEntry* eb = EntryOf(fb);
        b2Body* ba = fa->GetBody();
        b2Body* bb = fb->GetBody();
        // A dynamic partner gets the solver's own contact; two solid shapes do not meet here either.
        if (!ea || !eb || ea == eb || ba == bb || bb->GetType() == b2_dynamicBody || !bb->IsEnabled() ||
            (!fa->IsSensor() && !fb->IsSensor()) || system.GetIgnoreLayerCollision(ea->layer, eb->layer))
            return;
        const auto key = ea->id < eb->id ? std::make_pair(ea->id, eb->id) : std::make_pair(eb->id, ea->id);
        if (found.count(key))
            return;
        for (int32 j = 0; j < fb->GetShape()->GetChildCount(); ++j)
            if (b2TestOverlap(fa->GetShape(), childA, fb->GetShape(), j, ba->GetTransform(), bb->GetTransform()))
            {
                found.insert(key);
                return;
            }
    }

    void BeginOverlap(const std::pair<uint64_t, uint64_t>& key)
    {
        auto a = std::find_if(colliders.begin(), colliders.end(), [&](const auto& e) { return e->id == key.first; });
        auto b = std::find_if(colliders.begin(), colliders.end(), [&](const auto& e) { return e->id == key.second; });
        if (a == colliders.end() || b == colliders.end())
            return;
        PairState& p = pairs[key];
        if (p.touching++ > 0 || p.reported)
            return;
        p.a = (*a)->collider;
        p.b = (*b)->collider;
        p.begun = true;
        p.trigger = true;
        p.points.clear();
        p.relativeVelocity = {};
    }

    // ---- shapes ----

    void DestroyFixtures(ColliderEntry& e)
    {
        for (b2Fixture* f : e.fixtures)
            e.owner->DestroyFixture(f);
        e.fixtures.clear();
        e.owner = nullptr;
        e.built = false;
    }

    void DestroyStaticBody(ColliderEntry& e)
    {
        if (!e.staticBody)
            return;
        if (e.owner == e.staticBody)
            DestroyFixtures(e);
        world.DestroyBody(e.staticBody);
        e.staticBody = nullptr;
    }

    void BuildFixtures(ColliderEntry& e, const Collider2D& c, b2Body* owner, const Affine2D& local)
    {
        if (e.owner)
            DestroyFixtures(e);
        e.owner = owner;
        e.localFrame = local;
        e.built = true;
        ColliderGeometry g;
        c.BuildGeometry(local, g);

        b2FixtureDef def;
        def.density = std::max(0.0f, c.density());
        def.friction = std::max(0.0f, c.friction());
        def.restitution = std::max(0.0f, c.bounciness());
        def.isSensor = c.isTrigger();
        def.userData.pointer = reinterpret_cast<uintptr_t>(&e);
        auto add = [&](const b2Shape& shape) {
            def.shape = &shape;
            e.fixtures.push_back(owner->CreateFixture(&def));
        };

        for (const auto& circle : g.circles)
        {
            if (circle.radius < kMinFeature * 0.5f)
                continue;
            b2CircleShape s;
            s.m_p = B(circle.center);
            s.m_radius = circle.radius;
            add(s);
        }
        for (const auto& polygon : g.polygons)
        {
            std::vector<Vector2> hull;
            std::vector<std::vector<Vector2>> pieces;
            if (IsConvex(polygon) && polygon.size() <= static_cast<size_t>(b2_maxPolygonVertices))
                pieces.push_back(polygon);
            else
                pieces = Triangulate(polygon);
            for (const auto& piece : pieces)
            {
                if (!SolverPolygon(piece, hull))
                    continue;
                std::vector<b2Vec2> pts;
                for (Vector2 p : hull)
                    pts.push_back(B(p));
                b2PolygonShape s;
                s.Set(pts.data(), static_cast<int32>(pts.size()));
                add(s);
            }
        }
        for (const auto& chain : g.chains)
            for (size_t i = 1; i < chain.size(); ++i)
            {
                if ((chain[i] - chain[i - 1]).Magnitude() < kMinFeature)
                    continue;
                b2EdgeShape s;
                s.SetTwoSided(B(chain[i - 1]), B(chain[i]));
                s.m_radius = std::max(s.m_radius, g.chainRadius);
                add(s);
            }
    }

    BodyEntry* BodyOf(const b2Body* body)
    {
        for (auto& b : bodies)
            if (b->body == body)
                return b.get();
        return nullptr;
    }

    // A dynamic body's mass follows its colliders' densities, or its own mass when it sets one.
    void UpdateMass(BodyEntry& be)
    {
        Rigidbody2D* rb = be.rb.Get();
        if (!rb || be.body->GetType() != b2_dynamicBody)
            return;
        be.body->ResetMassData();
        if (rb->useAutoMass())
            return;
        b2MassData md;
        be.body->GetMassData(&md);
        const float mass = std::max(rb->assignedMass(), 1e-4f);
        const float c2 = b2Dot(md.center, md.center);
        const float centroidInertia = md.mass > 0.0f ? (md.I - md.mass * c2) * (mass / md.mass) : 0.0f;
        md.mass = mass;
        md.I = centroidInertia + mass * c2;
        be.body->SetMassData(&md);
    }

    void ApplySettings(BodyEntry& be)
    {
        Rigidbody2D* rb = be.rb.Get();
        b2Body* body = be.body;
        const b2BodyType type = SolverType(rb->bodyType());
        if (body->GetType() != type)
            body->SetType(type);
        body->SetLinearDamping(std::max(0.0f, rb->drag()));
        body->SetAngularDamping(std::max(0.0f, rb->angularDrag()));
        body->SetGravityScale(rb->gravityScale());
        body->SetFixedRotation(rb->freezeRotation());
        if (body->IsEnabled() != rb->simulated())
            body->SetEnabled(rb->simulated());
        UpdateMass(be);
    }

    void SyncCollider(ColliderEntry& e, std::vector<float>& signature)
    {
        Collider2D* c = e.collider.Get();
        if (!c)
            return;
        signature.clear();
        c->AppendSignature(signature);
        if (UpToDate(e, *c, signature))
            return;
        Rigidbody2D* rb = c->attachedRigidbody();
        auto found = rb ? bodyIndex.find(rb) : bodyIndex.end();
        BodyEntry* be = found != bodyIndex.end() ? found->second : nullptr;
        b2Body* owner;
        if (be)
        {
            owner = be->body;
            if (e.staticBody)
                DestroyStaticBody(e);
        }
        else
        {
            const Pose pose = PoseOf(*c->GetTransform());
            if (!Finite(pose))
            {
                ReportNonFinite(*c, e.reportedNonFinite);
                return;
            }
            if (!e.staticBody)
            {
                b2BodyDef def;
                def.type = b2_staticBody;
                def.position = B(pose.position);
                def.angle = pose.angle;
                e.staticBody = world.CreateBody(&def);
            }
            else if (!SamePose(pose, {V(e.staticBody->GetPosition()), e.staticBody->GetAngle()}))
                e.staticBody->SetTransform(B(pose.position), pose.angle);
            owner = e.staticBody;
        }
        const Affine2D bodyFrame = Affine2D::Pose(V(owner->GetPosition()), owner->GetAngle());
        const Affine2D local = Affine2D::Of(*c->GetTransform()).Then(bodyFrame.Inverse());
        if (!Finite(local))
        {
            // A collider on a body shares the body's line.
            ReportNonFinite(*c, be ? be->reportedNonFinite : e.reportedNonFinite);
            return;
        }
        const int layer = c->GetGameObject()->Layer();
        const bool layerChanged = layer != e.layer;
        e.layer = layer;
        if (!e.built || owner != e.owner || !local.NearlyEquals(e.localFrame, kPoseTolerance) ||
            signature != e.signature)
        {
            BodyEntry* oldOwner = e.owner && e.owner != owner ? BodyOf(e.owner) : nullptr;
            BuildFixtures(e, *c, owner, local);
            e.signature = signature;
            if (be)
                UpdateMass(*be);
            if (oldOwner)
                UpdateMass(*oldOwner);
        }
        else if (layerChanged)
            for (b2Fixture* f : e.fixtures)
                f->Refilter();
        e.synced = true;
        e.syncedTransform = c->GetTransform()->WorldVersion();
        e.syncedHierarchy = HierarchyGeneration();
        e.syncedBodies = bodiesGeneration;
        e.syncedOwnerPosition = owner->GetPosition();
        e.syncedOwnerAngle = owner->GetAngle();
    }

    void DropQueryProxy(ColliderEntry& e)
    {
        if (e.queryProxy != b2_nullNode)
            queryTree.DestroyProxy(e.queryProxy);
        e.queryProxy = b2_nullNode;
    }

    // Brings the collider's box in the queries' broad phase up to date with its transform and shape.
    void RefreshQueryProxy(ColliderEntry& e)
    {
        Collider2D* c = e.collider.Get();
        if (!c)
            return;
        queryScratch.clear();
        c->AppendSignature(queryScratch);
        const uint64_t version = c->GetTransform()->WorldVersion();
        if (e.queryKnown && version == e.queryTransform && queryScratch == e.querySignature)
            return;
        const ColliderGeometry g = c->WorldGeometry();
        e.queryKnown = true;
        e.queryTransform = version;
        e.querySignature = queryScratch;
        const Rect r = g.Bounds();
        // Rounding in the box's corners and the outline tolerance of the exact test stay inside this.
        const float margin = 1e-3f + 1e-5f * std::max({std::fabs(r.xMin()), std::fabs(r.xMax()), std::fabs(r.yMin()),
                                                       std::fabs(r.yMax()), r.width, r.height});
        b2AABB box;
        box.lowerBound = {r.xMin() - margin, r.yMin() - margin};
        box.upperBound = {r.xMax() + margin, r.yMax() + margin};
        e.queryUnbounded = g.Empty() || !box.IsValid() || !(margin < kFarthest * 1e-5f);
        if (e.queryUnbounded)
            DropQueryProxy(e);
        else if (e.queryProxy == b2_nullNode)
            e.queryProxy = queryTree.CreateProxy(box, &e);
        else
            queryTree.MoveProxy(e.queryProxy, box, b2Vec2_zero);
    }

    // Nothing the solver's shapes depend on changed since the last complete sync: the collider's
    // world pose, its place in the hierarchy, the bodies, its body's pose, its shape and its layer.
    bool UpToDate(const ColliderEntry& e, const Collider2D& c, const std::vector<float>& signature) const
    {
        return e.synced && e.built && e.owner && e.syncedTransform == c.GetTransform()->WorldVersion() &&
               e.syncedHierarchy == HierarchyGeneration() && e.syncedBodies == bodiesGeneration &&
               e.owner->GetPosition() == e.syncedOwnerPosition && e.owner->GetAngle() == e.syncedOwnerAngle &&
               signature == e.signature && c.GetGameObject()->Layer() == e.layer;
    }
};

// ---- Physics2DSystem ----

Physics2DSystem::Physics2DSystem(Engine& engine) : _impl(std::make_unique<Impl>(*this))
{
    (void)s_registered;
    s_instance = this;
    _collisionMatrix.fill(0xffffffffu);
    _layerNames[0] = "Default";
    _layerNames[1] = "TransparentFX";
    _layerNames[2] = "Ignore Raycast";
    _layerNames[4] = "Water";
    _layerNames[5] = "UI";
    LoadLayerNames(engine.ContentPath("project/layers.json"));
}

Physics2DSystem::~Physics2DSystem()
{
    // Anything still registered lets go of its solver objects before the world goes.
    for (auto& b : _impl->bodies)
        if (Rigidbody2D* rb = b->rb.Get())
            rb->_body = nullptr;
    if (s_instance == this)
        s_instance = nullptr;
}

Physics2DSystem& Physics2DSystem::Get()
{
    if (!s_instance)
        (void)Engine::Current();
    return *s_instance;
}

Physics2DSystem* Physics2DSystem::Instance() { return s_instance; }

void Physics2DSystem::LoadLayerNames(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return;
    nlohmann::json doc = SceneLoader::ReadFile(path);
    if (doc.is_null())
        return;
    if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_object())
    {
        Log::Error(Str(path, ": expected {\"layers\": {\"<number>\": \"<name>\", ...}}; only the engine's layers are named"));
        return;
    }
    // Lowest layer first, so a name given twice deterministically keeps the lower layer.
    std::vector<std::pair<int, nlohmann::json::const_iterator>> entries;
    for (auto it = doc["layers"].cbegin(); it != doc["layers"].cend(); ++it)
    {
        int layer = -1;
        try
        {
            size_t used = 0;
            layer = std::stoi(it.key(), &used);
            if (used != it.key().size())
                layer = -1;
        }
        catch (const std::exception&)
        {
            layer = -1;
        }
        if (layer < 0 || layer > 31)
        {
            Log::Error(Str(path, ": layer '", it.key(), "' is not a number from 0 to 31; skipped"));
            continue;
        }
        entries.emplace_back(layer, it);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [layer, it] : entries)
    {
        if (!it.value().is_string() || it.value().get<std::string>().empty())
        {
            Log::Error(Str(path, ": layer ", layer, " needs a name; skipped"));
            continue;
        }
        const std::string name = it.value().get<std::string>();
        const int existing = LayerMask::NameToLayer(name);
        if (existing >= 0 && existing != layer)
        {
            Log::Error(Str(path, ": layer name '", name, "' is already layer ", existing, "; layer ", layer,
                           " skipped"));
            continue;
        }
        _layerNames[static_cast<size_t>(layer)] = name;
    }
}

Vector2 Physics2DSystem::Gravity() const { return V(_impl->world.GetGravity()); }

void Physics2DSystem::SetGravity(Vector2 g)
{
    _impl->world.SetGravity(B(g));
    for (auto& b : _impl->bodies)
        b->body->SetAwake(true);
}

void Physics2DSystem::IgnoreLayerCollision(int a, int b, bool ignore)
{
    if (a < 0 || a > 31 || b < 0 || b > 31)
    {
        Log::Error(Str("Physics2D.IgnoreLayerCollision(", a, ", ", b, "): layers are numbered 0 to 31"));
        return;
    }
    auto set = [&](int x, int y) {
        if (ignore)
            _collisionMatrix[static_cast<size_t>(x)] &= ~(1u << y);
        else
            _collisionMatrix[static_cast<size_t>(x)] |= 1u << y;
    };
    set(a, b);
    set(b, a);
    for (auto& e : _impl->colliders)
        if (e->layer == a || e->layer == b)
            for (b2Fixture* f : e->fixtures)
                f->Refilter();
}

bool Physics2DSystem::GetIgnoreLayerCollision(int a, int b) const
{
    if (a < 0 || a > 31 || b < 0 || b > 31)
        return false;
    return (_collisionMatrix[static_cast<size_t>(a)] & (1u << b)) == 0;
}

void Physics2DSystem::AddCollider(Collider2D* c)
{
    if (_impl->colliderIndex.count(c))
        return;
    auto e = std::make_unique<ColliderEntry>();
    e->id = _impl->nextId++;
    e->collider = c;
    e->layer = c->GetGameObject()->Layer();
    _impl->colliderIndex[c] = e.get();
    _impl->colliders.push_back(std::move(e));
    _impl->dirty = true;
}

void Physics2DSystem::RemoveCollider(Collider2D* c)
{
    auto it = _impl->colliderIndex.find(c);
    if (it == _impl->colliderIndex.end())
        return;
    ColliderEntry* e = it->second;
    BodyEntry* owner = e->owner && e->owner != e->staticBody ? _impl->BodyOf(e->owner) : nullptr;
    if (e->owner)
        _impl->DestroyFixtures(*e);
    _impl->DestroyStaticBody(*e);
    if (owner)
        _impl->UpdateMass(*owner);
    _impl->DropQueryProxy(*e);
    _impl->colliderIndex.erase(it);
    std::erase_if(_impl->colliders, [&](const auto& p) { return p.get() == e; });
}

void Physics2DSystem::AddBody(Rigidbody2D* rb)
{
    if (_impl->bodyIndex.count(rb))
        return;
    auto be = std::make_unique<BodyEntry>();
    be->rb = rb;
    be->written = PoseOf(*rb->GetTransform());
    if (!Finite(be->written))
    {
        ReportNonFinite(*rb, be->reportedNonFinite);
        be->written = {};
    }
    b2BodyDef def;
    def.type = SolverType(rb->bodyType());
    def.position = B(be->written.position);
    def.angle = be->written.angle;
    if (!Finite(rb->_velocity) || !std::isfinite(rb->_angularVelocity))
    {
        ReportNonFinite(*rb, be->reportedNonFinite);
        rb->_velocity = {};
        rb->_angularVelocity = 0.0f;
    }
    def.linearVelocity = B(rb->_velocity);
    def.angularVelocity = rb->_angularVelocity * kDegToRad;
    be->body = _impl->world.CreateBody(&def);
    rb->_body = be->body;
    _impl->ApplySettings(*be);
    _impl->bodyIndex[rb] = be.get();
    _impl->bodies.push_back(std::move(be));
    ++_impl->bodiesGeneration;
    _impl->dirty = true;
}

void Physics2DSystem::RemoveBody(Rigidbody2D* rb)
{
    auto it = _impl->bodyIndex.find(rb);
    if (it == _impl->bodyIndex.end())
        return;
    BodyEntry* be = it->second;
    // Its colliders become static (or join a body above) at the next step.
    for (auto& e : _impl->colliders)
        if (e->owner == be->body)
            _impl->DestroyFixtures(*e);
    rb->_velocity = V(be->body->GetLinearVelocity());
    rb->_angularVelocity = be->body->GetAngularVelocity() * kRadToDeg;
    _impl->world.DestroyBody(be->body);
    rb->_body = nullptr;
    _impl->bodyIndex.erase(it);
    std::erase_if(_impl->bodies, [&](const auto& p) { return p.get() == be; });
    ++_impl->bodiesGeneration;
    _impl->dirty = true;
}

void Physics2DSystem::BodySettingsChanged(Rigidbody2D* rb)
{
    auto it = _impl->bodyIndex.find(rb);
    if (it != _impl->bodyIndex.end())
        _impl->ApplySettings(*it->second);
}

void Physics2DSystem::PrepareBody(Rigidbody2D* rb)
{
    if (_impl->dirty)
        Sync();
}

std::vector<Collider2D*> Physics2DSystem::LiveColliders() const
{
    std::vector<Collider2D*> out;
    out.reserve(_impl->colliders.size());
    for (const auto& e : _impl->colliders)
        if (Collider2D* c = e->collider.Get(); c && c->IsLive())
            out.push_back(c);
    return out;
}

std::vector<Collider2D*> Physics2DSystem::CollidersNear(Vector2 min, Vector2 max)
{
    for (auto& e : _impl->colliders)
        _impl->RefreshQueryProxy(*e);
    std::vector<ColliderEntry*> found;
    struct Collect
    {
        const b2DynamicTree& tree;
        std::vector<ColliderEntry*>& out;
        bool QueryCallback(int32 proxy)
        {
            out.push_back(static_cast<ColliderEntry*>(tree.GetUserData(proxy)));
            return true;
        }
    } collect{_impl->queryTree, found};
    b2AABB box;
    box.lowerBound = B(min);
    box.upperBound = B(max);
    // A box that is not finite (an endless radius or ray, a point that is not a number) may reach
    // anything, and so may one so far out that the exact tests' squared distances overflow.
    const bool bounded = box.IsValid() && std::fabs(min.x) < kFarthest && std::fabs(min.y) < kFarthest &&
                         std::fabs(max.x) < kFarthest && std::fabs(max.y) < kFarthest;
    if (bounded)
        _impl->queryTree.Query(&collect, box);
    for (const auto& e : _impl->colliders)
        if (!bounded || e->queryUnbounded || !e->queryKnown)
            found.push_back(e.get());
    std::sort(found.begin(), found.end(), [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
    std::vector<Collider2D*> out;
    out.reserve(found.size());
    for (const ColliderEntry* e : found)
        if (Collider2D* c = e->collider.Get())
            out.push_back(c);
    return out;
}

void Physics2DSystem::Sync()
{
    _impl->dirty = false;
    for (auto& be : _impl->bodies)
    {
        Rigidbody2D* rb = be->rb.Get();
        if (!rb)
            continue;
        const Pose pose = PoseOf(*rb->GetTransform());
        if (!Finite(pose))
        {
            ReportNonFinite(*rb, be->reportedNonFinite);
            continue;
        }
        if (!SamePose(pose, be->written))
        {
            be->body->SetTransform(B(pose.position), pose.angle);
            be->body->SetAwake(true);
            be->written = pose;
        }
    }
    std::vector<float> signature;
    // Building may not add or remove colliders, so the list is stable here.
    for (auto& e : _impl->colliders)
        _impl->SyncCollider(*e, signature);
}

void Physics2DSystem::OnFixedStep()
{
    const float dt = Time::fixedDeltaTime();
    if (dt <= 0.0f)
        return;
    Sync();

    struct Before
    {
        BodyEntry* entry;
        b2Vec2 position;
        b2Vec2 velocity;
        float angularVelocity;
        bool moved, turned;
    };
    std::vector<Before> before;
    for (auto& be : _impl->bodies)
    {
        Rigidbody2D* rb = be->rb.Get();
        b2Body* body = be->body;
        if (!rb || body->GetType() == b2_staticBody || !body->IsEnabled())
            continue;
        Before b{be.get(), body->GetPosition(), body->GetLinearVelocity(), body->GetAngularVelocity(), false, false};
        // MovePosition and MoveRotation: the velocity that gets there in this one step.
        if (rb->_hasMovePosition)
        {
            const b2Vec2 delta = B(rb->_movePosition) - b.position;
            // The solver caps a step's travel; a longer move is a jump rather than a sweep.
            if (delta.Length() > 0.9f * b2_maxTranslation)
            {
                body->SetTransform(B(rb->_movePosition), body->GetAngle());
                b.position = body->GetPosition();
            }
            else
            {
                body->SetLinearVelocity(b2Vec2(delta.x / dt, delta.y / dt));
                b.moved = true;
            }
            body->SetAwake(true);
        }
        if (rb->_hasMoveRotation)
        {
            body->SetAngularVelocity(AngleDifference(rb->_moveRotation * kDegToRad, body->GetAngle()) / dt);
            body->SetAwake(true);
            b.turned = true;
        }
        rb->_hasMovePosition = rb->_hasMoveRotation = false;
        before.push_back(b);
    }

    _impl->world.Step(dt, 8, 3);

    for (const Before& b : before)
    {
        BodyEntry& be = *b.entry;
        Rigidbody2D* rb = be.rb.Get();
        b2Body* body = be.body;
        if (!rb)
            continue;
        if (b.moved)
            body->SetLinearVelocity(b.velocity);
        if (b.turned)
            body->SetAngularVelocity(b.angularVelocity);
        // The solver has no axis locks: put a frozen coordinate back.
        const int32_t frozen = rb->constraints();
        if (frozen & (RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezePositionY))
        {
            b2Vec2 p = body->GetPosition();
            b2Vec2 v = body->GetLinearVelocity();
            if (frozen & RigidbodyConstraints2D::FreezePositionX)
                p.x = b.position.x, v.x = 0.0f;
            if (frozen & RigidbodyConstraints2D::FreezePositionY)
                p.y = b.position.y, v.y = 0.0f;
            body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(v);
        }
        const Pose now{V(body->GetPosition()), body->GetAngle()};
        if (SamePose(now, be.written))
            continue;
        Transform* t = rb->GetTransform();
        const Vector3 p = t->position();
        t->SetPosition({now.position.x, now.position.y, p.z});
        const float turn = AngleDifference(now.angle, be.written.angle);
        if (turn != 0.0f)
            t->SetRotation(Quaternion::Euler(0.0f, 0.0f, turn * kRadToDeg) * t->rotation());
        // Read back, so the transform's own rounding is not taken for a move by code.
        be.written = PoseOf(*t);
        be.written.angle = now.angle;
    }
    _impl->FindKinematicOverlaps();

    DeliverContacts();
}

void Physics2DSystem::DeliverContacts()
{
    // Bookkeeping first: handlers may enable, disable or destroy colliders, which changes the pairs.
    std::vector<Notice> notices;
    for (auto it = _impl->pairs.begin(); it != _impl->pairs.end();)
    {
        PairState& p = it->second;
        if (p.begun && !p.reported)
        {
            notices.push_back({NoticeKind::Enter, p.trigger, p.a, p.b, p.points, p.relativeVelocity, true});
            p.reported = true;
        }
        else if (p.reported && p.touching > 0)
            notices.push_back({NoticeKind::Stay, p.trigger, p.a, p.b, {}, {}, false});
        p.begun = false;
        if (p.touching == 0)
        {
            if (p.reported)
                notices.push_back({NoticeKind::Exit, p.trigger, p.a, p.b, {}, {}, false});
            it = _impl->pairs.erase(it);
        }
        else
            ++it;
    }

    auto velocityOf = [](Collider2D* c) {
        Rigidbody2D* rb = c->attachedRigidbody();
        return rb ? rb->velocity() : Vector2{};
    };
    // Every handler on the collider's object, and on its body's object when that is another one.
    auto receivers = [](Collider2D* self) {
        std::vector<Handle<Component>> out;
        auto collect = [&](GameObject* o) {
            if (!o || !o->ActiveInHierarchy())
                return;
            for (size_t i = 0; i < o->ComponentCount(); ++i)
                if (dynamic_cast<CollisionHandler2D*>(o->ComponentAt(i)))
                    out.emplace_back(o->ComponentAt(i));
        };
        GameObject* own = self->GetGameObject();
        collect(own);
        if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->GetGameObject() != own)
            collect(rb->GetGameObject());
        return out;
    };

    for (const Notice& n : notices)
    {
        for (int side = 0; side < 2; ++side)
        {
            Collider2D* self = side == 0 ? n.a.Get() : n.b.Get();
            Collider2D* other = side == 0 ? n.b.Get() : n.a.Get();
            if (!self || !other)
                break;
            Collision2D collision;
            if (!n.trigger)
            {
                collision.collider = other;
                collision.otherCollider = self;
                collision.rigidbody = other->attachedRigidbody();
                collision.otherRigidbody = self->attachedRigidbody();
                const Vector2 relative = n.fresh ? n.relativeVelocity : velocityOf(n.b.Get()) - velocityOf(n.a.Get());
                collision.relativeVelocity = side == 0 ? relative : -relative;
                // Stored normals run from a to b; each side gets the one pointing at itself.
                for (ContactPoint2D cp : n.points)
                {
                    if (side == 0)
                        cp.normal = -cp.normal;
                    collision.contacts.push_back(cp);
                }
            }
            for (const Handle<Component>& h : receivers(self))
            {
                auto* handler = dynamic_cast<CollisionHandler2D*>(h.Get());
                if (!handler || !n.a || !n.b)
                    continue;
                switch (n.kind)
                {
                case NoticeKind::Enter:
                    n.trigger ? handler->OnTriggerEnter2D(other) : handler->OnCollisionEnter2D(collision);
                    break;
                case NoticeKind::Stay:
                    n.trigger ? handler->OnTriggerStay2D(other) : handler->OnCollisionStay2D(collision);
                    break;
                case NoticeKind::Exit:
                    n.trigger ? handler->OnTriggerExit2D(other) : handler->OnCollisionExit2D(collision);
                    break;
                }
            }
        }
    }
}

void Physics2DSystem::OnInput() { DeliverMouse(); }

GameObject* Physics2DSystem::MouseOver() const { return _mouseOver.Get(); }

namespace
{
// The object whose collider the pointer is over: deeper cameras first, then the point-query winner.
GameObject* PointerTarget(Vector2 screen)
{
    std::vector<Camera*> cameras = CameraSystem::Get().Enabled();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth > b->depth; });
    for (Camera* cam : cameras)
    {
        if (!cam->pixelRect().Contains(screen))
            continue;
        const Vector2 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).XY();
        if (Collider2D* c = Physics2D::OverlapPoint(world, cam->cullingMask & LayerMask::DefaultRaycastLayers))
            return c->GetGameObject();
    }
    return nullptr;
}

void SendMouse(GameObject* o, void (MouseHandler::*hook)())
{
    if (!o)
        return;
    std::vector<Handle<Component>> targets;
    for (size_t i = 0; i < o->ComponentCount(); ++i)
        if (dynamic_cast<MouseHandler*>(o->ComponentAt(i)))
            targets.emplace_back(o->ComponentAt(i));
    for (const Handle<Component>& h : targets)
        if (auto* m = dynamic_cast<MouseHandler*>(h.Get()))
            (m->*hook)();
}
} // namespace

void Physics2DSystem::DeliverMouse()
{
    InputSystem& in = InputSystem::Get();
    const bool down = in.GetMouseButtonDown(0);
    const bool held = in.GetMouseButton(0);
    const bool up = in.GetMouseButtonUp(0);
    // Without a mouse the pointer is only somewhere while a finger is down (or just lifted).
    const bool present = in.mousePresent() || down || held || up;
    GameObject* over = present ? PointerTarget(in.mousePosition().XY()) : nullptr;

    GameObject* previous = _mouseOver.Get();
    if (previous != over)
    {
        _mouseOver = over;
        SendMouse(previous, &MouseHandler::OnMouseExit);
        SendMouse(over, &MouseHandler::OnMouseEnter);
    }
    over = _mouseOver.Get();
    SendMouse(over, &MouseHandler::OnMouseOver);

    if (down && over)
    {
        _mouseDown = over;
        SendMouse(over, &MouseHandler::OnMouseDown);
    }
    else if (held && !up)
        SendMouse(_mouseDown.Get(), &MouseHandler::OnMouseDrag);
    if (up && _mouseDown)
    {
        GameObject* pressed = _mouseDown.Get();
        _mouseDown = nullptr;
        if (_mouseOver.Get() == pressed)
            SendMouse(pressed, &MouseHandler::OnMouseUpAsButton);
        SendMouse(pressed, &MouseHandler::OnMouseUp);
    }
}

} // namespace engine

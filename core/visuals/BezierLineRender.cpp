/*
 * Turns a spline into mesh strips once, in Start, and then only shifts their textures in Update.
 * Start samples the curve, copies the materials, places the end caps and cuts the samples into
 * strips at the joints. The copies in _materials link the two halves: CreateMeshLine hands them to
 * the renderers, so they must be filled before it runs, and Update moves them for all strips at
 * once. Without a spline the list stays empty and Update does nothing.
 */
#include "core/visuals/BezierLineRender.h"

#include <cmath>

#include "core/movement/BezierSpline.h"
#include "core/visuals/LinePolygon.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"

using engine::Vector2;
using engine::Vector3;

ENGINE_DEFINE_CLASS(BezierLineRender, "BezierLineRender")
{
    builder.Field("Materials", &BezierLineRender::Materials);
    builder.Field("LineEndPrefab", &BezierLineRender::LineEndPrefab);
    builder.Private("_bezier", &BezierLineRender::_bezier);
}

namespace
{
constexpr float kMaxSampleDistance = 0.35f;
constexpr float kHalfWidth = 0.1f;
constexpr float kCapOffset = 0.1f;
constexpr int kMaxHalvings = 50;

Vector2 XY(Vector3 v) { return {v.x, v.y}; }

// `from` moved `distance` away from `away`.
Vector2 Beyond(Vector2 from, Vector2 away, float distance)
{
    Vector2 d = from - away;
    float len = d.Magnitude();
    // Two equal points give no direction, so the point stays put instead of dividing by zero.
    return len > 0.0f ? from + d * (distance / len) : from;
}
} // namespace

std::vector<Vector2> BezierLineRender::SamplePoints(const BezierSpline& spline)
{
    std::vector<Vector2> samples{XY(spline.GetPoint(0.0f))};
    float m = 0.0f;
    while (m < 1.0f)
    {
        float s = spline.Loop() ? 0.2f : 1.0f - m;
        float tried = m + s;
        for (int k = 1; k <= kMaxHalvings && Vector2::Distance(XY(spline.GetPoint(tried)), samples.back()) >=
                                                 kMaxSampleDistance;
             ++k)
            tried = m + s / std::pow(2.0f, static_cast<float>(k));
        if (tried <= m)
        {
            // The curve jumps within a step too small for a float parameter: sampling cannot go on.
            engine::Log::Error(engine::Str("BezierLineRender: the spline '", spline.Name(),
                                           "' cannot be sampled past parameter ", m));
            break;
        }
        m = tried;
        samples.push_back(XY(spline.GetPoint(m)));
    }
    return samples;
}

void BezierLineRender::PlaceCap(Vector3 position)
{
    engine::GameObject* cap = engine::SceneManager::Get().Instantiate(LineEndPrefab, GetTransform());
    if (!cap)
        return;
    engine::Transform* t = cap->GetTransform();
    t->SetPosition(position);
    t->SetRotation(engine::Quaternion::Identity());
    // Undoes the scale of the parents: a world scale of 2 gives a local 0.5. A zero axis cannot be
    // inverted and gets 1.
    Vector3 world = t->lossyScale();
    auto inverse = [](float v) { return v != 0.0f ? 1.0f / v : 1.0f; };
    t->SetLocalScale({inverse(world.x), inverse(world.y), inverse(world.z)});
    _caps.push_back(cap);
}

engine::GameObject* BezierLineRender::CreateMeshLine(const std::vector<Vector2>& points)
{
    engine::GameObject* line = engine::GameObject::Create("PolygonLine");
    line->GetTransform()->SetRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    line->AddComponent<engine::MeshFilter>()->SetMesh(LinePolygon::CreateMesh(points, kHalfWidth));
    line->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(_materials);
    _strips.push_back(line);
    return line;
}

void BezierLineRender::Start()
{
    _bezier = GetComponent<BezierSpline>();
    BezierSpline* spline = _bezier.Get();
    if (!spline)
    {
        engine::Log::Error(engine::Str("BezierLineRender on '", GetGameObject()->Path(), "' has no BezierSpline"));
        return;
    }
    std::vector<Vector2> samples = SamplePoints(*spline);

    // Update shifts offsets, which would show on every user of a shared material, hence the
    // copies. Empty entries stay as null so the third material keeps index 2.
    _materials.clear();
    for (const auto& m : Materials)
        _materials.push_back(m ? engine::Material::Instantiate(*m) : nullptr);

    if (spline->Loop())
        PlaceCap({samples.front().x, samples.front().y, 0.0f});
    else if (samples.size() >= 2)
    {
        Vector2 first = Beyond(samples.front(), samples[1], kCapOffset);
        Vector2 last = Beyond(samples.back(), samples[samples.size() - 2], kCapOffset);
        PlaceCap({first.x, first.y, 0.0f});
        PlaceCap({last.x, last.y, 0.0f});
    }

    auto buildStrip = [&](size_t from, size_t to) {
        if (to <= from)
        {
            engine::Log::Warning(engine::Str("BezierLineRender on '", GetGameObject()->Path(),
                                             "': a piece between two sharp joints has fewer than two points"));
            return;
        }
        CreateMeshLine(std::vector<Vector2>(samples.begin() + static_cast<std::ptrdiff_t>(from),
                                            samples.begin() + static_cast<std::ptrdiff_t>(to) + 1));
    };

    size_t split = 0;
    int lastControlPoint = spline->ControlPointCount() - 1;
    // Joints sit at every third control point, and both ends are left out: with 10 points, i is 3
    // and 6.
    for (int i = 3; i < lastControlPoint; i += 3)
    {
        if (spline->GetControlPointMode(i) != BezierControlPointMode::Free)
            continue;
        Vector3 joint = spline->GetTransform()->TransformPoint(spline->GetControlPoint(i));
        size_t nearest = 0;
        for (size_t k = 1; k < samples.size(); ++k)
            if (Vector2::Distance(samples[k], XY(joint)) < Vector2::Distance(samples[nearest], XY(joint)))
                nearest = k;
        // Both neighbouring strips include this sample, so moving it onto the exact joint makes
        // them meet there.
        samples[nearest] = XY(joint);
        PlaceCap(joint);
        buildStrip(split, nearest);
        split = nearest;
    }
    // split is a valid index, so the subtraction cannot wrap; when the last joint fell on the last
    // sample, one point is left and no strip is built.
    if (samples.size() - split >= 2)
        buildStrip(split, samples.size() - 1);
}

void BezierLineRender::Update()
{
    float dt = engine::Time::deltaTime();
    float now = engine::Time::time();
    for (size_t i = 0; i < _materials.size(); ++i)
    {
        engine::Material* m = _materials[i].get();
        if (!m)
            continue;
        // Index 2 scrolls by one texture width a second; the others swing between -1 and 1 with a
        // period of about 12.6 s, shifted by 2 radians per index.
        if (i == 2)
            m->SetMainTextureOffset({m->mainTextureOffset().x + dt, 0.0f});
        else
            m->SetMainTextureOffset({std::sin(2.0f * static_cast<float>(i) + 0.5f * now), 0.0f});
    }
}

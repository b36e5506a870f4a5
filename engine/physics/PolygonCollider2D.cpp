/*
 * Holds outlines in the collider's own space and turns them into world polygons for the solver.
 * Awake moves the scene's arrays into _paths, and from then on the other methods work on _paths
 * alone. The setters build nothing themselves; a new shape shows in the values AppendSignature
 * gives and in the next BuildGeometry.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/log/Log.h"
#include "engine/math/MathTypes.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine
{

ENGINE_DEFINE_CLASS(PolygonCollider2D, "Engine.PolygonCollider2D")
{
    builder.Private("points", &PolygonCollider2D::_pointsData);
    builder.Private("paths", &PolygonCollider2D::_pathsData);
}

void PolygonCollider2D::Awake() { TakeSceneData(); }

void PolygonCollider2D::TakeSceneData()
{
    // "paths" wins when a scene gives both; with neither, the default unit square stays.
    if (!_pathsData.IsNull())
    {
        _paths.clear();
        for (const Array<Vector2>& p : _pathsData)
            _paths.emplace_back(p.begin(), p.end());
    }
    else if (!_pointsData.IsNull())
        _paths = {std::vector<Vector2>(_pointsData.begin(), _pointsData.end())};
    _pathsData = nullptr;
    _pointsData = nullptr;
    // One warning per call is enough. The short outline stays in _paths and keeps its index.
    for (const auto& p : _paths)
        if (p.size() < 3)
        {
            Log::Warning(Str("PolygonCollider2D on '", GetGameObject()->Path(), "': an outline of ", p.size(),
                             " points encloses nothing"));
            break;
        }
}

std::vector<Vector2> PolygonCollider2D::GetPath(size_t index) const
{
    return index < _paths.size() ? _paths[index] : std::vector<Vector2>{};
}

void PolygonCollider2D::SetPath(size_t index, std::vector<Vector2> points)
{
    // Skipped indices become empty outlines: SetPath(3, ...) on a single outline gives a pathCount
    // of 4, with 1 and 2 empty.
    if (index >= _paths.size())
        _paths.resize(index + 1);
    _paths[index] = std::move(points);
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points)
{
    // Replaces every outline, although points() reads only the first.
    _paths = {std::move(points)};
}

void PolygonCollider2D::BuildGeometry(const Affine2D& frame, ColliderGeometry& out) const
{
    for (const auto& path : _paths)
    {
        if (path.size() < 3)
            continue;
        std::vector<Vector2> world;
        world.reserve(path.size());
        // The offset is added before the frame is applied, so it turns and scales with the object.
        for (Vector2 p : path)
            world.push_back(frame.Apply(p + _offset));
        out.polygons.push_back(std::move(world));
    }
}

void PolygonCollider2D::AppendSignature(std::vector<float>& out) const
{
    Collider2D::AppendSignature(out);
    out.push_back(3.0f);
    for (const auto& path : _paths)
    {
        // The size keeps outlines apart: two triangles and one hexagon with the same six points
        // would otherwise give equal values.
        out.push_back(static_cast<float>(path.size()));
        for (Vector2 p : path)
            out.insert(out.end(), {p.x, p.y});
    }
}

} // namespace engine

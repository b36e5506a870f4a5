/*
 * Turns an open polyline into collider geometry. The scene's points, if given, replace the current
 * ones in Awake, and BuildGeometry maps them through whatever frame its caller passes.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <cmath>

#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(EdgeCollider2D, "Engine.EdgeCollider2D")
{
    builder.Private("points", &EdgeCollider2D::_pointsData);
    builder.Private("edgeRadius", &EdgeCollider2D::_edgeRadius);
}

void EdgeCollider2D::Awake()
{
    if (!_pointsData.IsNull())
        _points.assign(_pointsData.begin(), _pointsData.end());
    _pointsData = nullptr;
}

void EdgeCollider2D::BuildGeometry(const Affine2D& frame, ColliderGeometry& out) const
{
    std::vector<Vector2> world;
    world.reserve(_points.size());
    for (Vector2 p : _points)
        world.push_back(frame.Apply(p + _offset));
    out.chains.push_back(std::move(world));
    // The frame's largest stretch scales the radius, so it stays uniform: 0.1 under axis scales 2
    // and 3 becomes 0.3.
    out.chainRadius = std::fabs(_edgeRadius) * frame.MaxScale();
}

void EdgeCollider2D::AppendSignature(std::vector<float>& out) const
{
    Collider2D::AppendSignature(out);
    out.insert(out.end(), {4.0f, _edgeRadius});
    for (Vector2 p : _points)
        out.insert(out.end(), {p.x, p.y});
}

} // namespace engine

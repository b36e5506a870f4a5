/*
 * Builds a circle collider's disc in the frame's target space and adds its radius to the base
 * signature.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(CircleCollider2D, "Engine.CircleCollider2D")
{
    builder.Private("radius", &CircleCollider2D::_radius);
}

void CircleCollider2D::BuildGeometry(const Affine2D& frame, ColliderGeometry& out) const
{
    // The larger axis scale is used, so scales 2 and 3 turn radius 0.5 into 1.5.
    out.circles.push_back({frame.Apply(_offset), std::fabs(_radius) * frame.MaxScale()});
}

void CircleCollider2D::AppendSignature(std::vector<float>& out) const
{
    Collider2D::AppendSignature(out);
    out.insert(out.end(), {2.0f, _radius});
}

} // namespace engine

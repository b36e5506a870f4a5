/*
 * Builds a box collider's outline as a four-cornered polygon passed through the given frame, plus
 * a thick closed chain when there is an edge radius. The signature extends the base collider's
 * values with the box's own.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(BoxCollider2D, "Engine.BoxCollider2D")
{
    builder.Private("size", &BoxCollider2D::_size);
    builder.Private("edgeRadius", &BoxCollider2D::_edgeRadius);
}

void BoxCollider2D::BuildGeometry(const Affine2D& frame, ColliderGeometry& out) const
{
    // The absolute value makes a negative size give the same box and corner order.
    float hx = std::fabs(_size.x) * 0.5f, hy = std::fabs(_size.y) * 0.5f;
    Vector2 c = _offset;
    out.polygons.push_back({frame.Apply({c.x - hx, c.y - hy}), frame.Apply({c.x + hx, c.y - hy}),
                            frame.Apply({c.x + hx, c.y + hy}), frame.Apply({c.x - hx, c.y + hy})});
    if (_edgeRadius > 0.0f)
    {
        // The rounded rim: the outline as a closed chain with that thickness.
        auto rim = out.polygons.back();
        // Chains are open, so the first corner is repeated to close the loop.
        rim.push_back(rim.front());
        out.chains.push_back(std::move(rim));
        out.chainRadius = _edgeRadius * frame.MaxScale();
    }
}

void BoxCollider2D::AppendSignature(std::vector<float>& out) const
{
    Collider2D::AppendSignature(out);
    out.insert(out.end(), {1.0f, _size.x, _size.y, _edgeRadius});
}

} // namespace engine

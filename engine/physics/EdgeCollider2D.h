#pragma once
// An open polyline (walls, floors). It only contains points within `edgeRadius` of its line.
// Scene data: "points" ([[x, y], ...]), "edgeRadius".

#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/reflect/Array.h"

namespace engine
{

class EdgeCollider2D : public Collider2D
{
    ENGINE_CLASS(EdgeCollider2D, Collider2D)

public:
    void Awake() override;

    std::vector<Vector2> points() const { return _points; }
    void SetPoints(std::vector<Vector2> points) { _points = std::move(points); }
    float edgeRadius() const { return _edgeRadius; }
    void SetEdgeRadius(float r) { _edgeRadius = r; }

    void BuildGeometry(const Affine2D& frame, ColliderGeometry& out) const override;
    void AppendSignature(std::vector<float>& out) const override;

private:
    std::vector<Vector2> _points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    Array<Vector2> _pointsData;
    float _edgeRadius = 0.0f;
};

} // namespace engine

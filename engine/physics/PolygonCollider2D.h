#pragma once
// One or more closed outlines, each filled (concave outlines work; the solver splits them into
// triangles). Scene data: "points" ([[x, y], ...], a single outline) or "paths" (a list of outlines).

#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/reflect/Array.h"

namespace engine
{

class PolygonCollider2D : public Collider2D
{
    ENGINE_CLASS(PolygonCollider2D, Collider2D)

public:
    void Awake() override;

    size_t pathCount() const { return _paths.size(); }
    std::vector<Vector2> GetPath(size_t index) const;
    void SetPath(size_t index, std::vector<Vector2> points);
    void SetPathCount(size_t count) { _paths.resize(count); }
    // The first outline.
    std::vector<Vector2> points() const { return GetPath(0); }
    void SetPoints(std::vector<Vector2> points);

    void BuildGeometry(const Affine2D& frame, ColliderGeometry& out) const override;
    void AppendSignature(std::vector<float>& out) const override;

private:
    void TakeSceneData();
    std::vector<std::vector<Vector2>> _paths{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
    Array<Vector2> _pointsData;
    Array<Array<Vector2>> _pathsData;
};

} // namespace engine

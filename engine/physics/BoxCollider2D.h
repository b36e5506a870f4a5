#pragma once
// A rectangle `size` wide and high, centred on the offset. Scene data: "size", "edgeRadius".

#include "engine/physics/Collider2D.h"

namespace engine
{

class BoxCollider2D : public Collider2D
{
    ENGINE_CLASS(BoxCollider2D, Collider2D)

public:
    Vector2 size() const { return _size; }
    void SetSize(Vector2 s) { _size = s; }
    float edgeRadius() const { return _edgeRadius; }
    void SetEdgeRadius(float r) { _edgeRadius = r; }

    void BuildGeometry(const Affine2D& frame, ColliderGeometry& out) const override;
    void AppendSignature(std::vector<float>& out) const override;

private:
    Vector2 _size{1.0f, 1.0f};
    float _edgeRadius = 0.0f;
};

} // namespace engine

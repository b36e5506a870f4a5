#pragma once
// A disc of `radius` around the offset; the object's larger scale axis scales it. Scene data: "radius".

#include "engine/physics/Collider2D.h"

namespace engine
{

class CircleCollider2D : public Collider2D
{
    ENGINE_CLASS(CircleCollider2D, Collider2D)

public:
    float radius() const { return _radius; }
    void SetRadius(float r) { _radius = r; }

    void BuildGeometry(const Affine2D& frame, ColliderGeometry& out) const override;
    void AppendSignature(std::vector<float>& out) const override;

private:
    float _radius = 0.5f;
};

} // namespace engine

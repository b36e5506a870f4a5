/*
 * Connects a collider to the physics system while it is enabled and answers point and bounds
 * queries. Each query builds fresh world geometry from the current transform through the derived
 * class's BuildGeometry, so it needs no cache to invalidate.
 */
#include "engine/physics/Collider2D.h"

#include "engine/math/MathTypes.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics2DSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(Collider2D, "Engine.Collider2D")
{
    builder.Protected("offset", &Collider2D::_offset);
    builder.Protected("isTrigger", &Collider2D::_isTrigger);
    builder.Protected("density", &Collider2D::_density);
    builder.Protected("friction", &Collider2D::_friction);
    builder.Protected("bounciness", &Collider2D::_bounciness);
}

void Collider2D::OnEnable() { Physics2DSystem::Get().AddCollider(this); }

void Collider2D::OnDisable()
{
    // Unlike OnEnable this uses Instance() and accepts null, so disabling without a system does
    // nothing.
    if (Physics2DSystem* system = Physics2DSystem::Instance())
        system->RemoveCollider(this);
}

bool Collider2D::IsLive() const { return IsActiveAndEnabled(); }

Rigidbody2D* Collider2D::attachedRigidbody() const
{
    // A disabled body does not end the climb; an enabled one further up is still found.
    for (const GameObject* o = GetGameObject(); o; o = o->ParentObject())
        if (Rigidbody2D* rb = o->GetComponent<Rigidbody2D>(); rb && rb->IsActiveAndEnabled())
            return rb;
    return nullptr;
}

ColliderGeometry Collider2D::WorldGeometry() const
{
    ColliderGeometry g;
    BuildGeometry(Affine2D::Of(*GetTransform()), g);
    return g;
}

Rect Collider2D::bounds() const { return WorldGeometry().Bounds(); }

bool Collider2D::OverlapPoint(Vector2 worldPoint) const { return IsLive() && WorldGeometry().Contains(worldPoint); }

Vector2 Collider2D::ClosestPoint(Vector2 position) const { return WorldGeometry().ClosestPoint(position); }

void Collider2D::AppendSignature(std::vector<float>& out) const
{
    // Derived classes append after these six values, so the shared part stays at the front.
    out.insert(out.end(), {_offset.x, _offset.y, _isTrigger ? 1.0f : 0.0f, _density, _friction, _bounciness});
}

} // namespace engine

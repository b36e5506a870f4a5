/*
 * Reports the 2D colliders under the pointer to the event system. The camera on the same object
 * turns the screen position into a world point, a point query finds the colliders there, and each
 * becomes one result in winner-first order.
 */
#include "engine/physics/Physics2DRaycaster.h"

#include "engine/camera/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(Physics2DRaycaster, "Engine.Physics2DRaycaster")
{
    builder.Field("eventMask", &Physics2DRaycaster::eventMask);
}

Camera* Physics2DRaycaster::eventCamera() { return GetComponent<Camera>(); }

void Physics2DRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results)
{
    Camera* cam = eventCamera();
    if (!cam || !cam->IsActiveAndEnabled() || !cam->pixelRect().Contains(data.position))
        return;
    const Vector3 world = cam->ScreenToWorldPoint({data.position.x, data.position.y, 0.0f});
    // A layer must be in all three masks, so "Ignore Raycast" stays excluded even when eventMask
    // holds every layer.
    const int32_t mask = eventMask & cam->cullingMask & LayerMask::DefaultRaycastLayers;
    const std::vector<Collider2D*> hits = Physics2D::OverlapPointAll(world.XY(), mask);
    const float cameraZ = cam->GetTransform()->position().z;
    // Earlier hits get the higher depth: three hits receive 3, 2 and 1.
    for (size_t i = 0; i < hits.size(); ++i)
    {
        Collider2D* c = hits[i];
        RaycastResult r;
        r.gameObject = c->GetGameObject();
        r.module = this;
        r.collider = c;
        const Vector3 p = c->GetTransform()->position();
        r.worldPosition = {world.x, world.y, p.z};
        r.screenPosition = data.position;
        // Measured along world z only: a camera at -10 and an object at 2 give 12.
        r.distance = p.z - cameraZ;
        // The point-query winner comes first and must stay on top within this raycaster.
        r.depth = static_cast<int>(hits.size() - i);
        // Results are appended, so the index continues from entries already in the list.
        r.index = static_cast<int>(results.size());
        results.push_back(r);
    }
}

} // namespace engine

/*
 * Finds the interface elements of one canvas that lie under the pointer. Raycast checks that the
 * canvas can be seen, then Walk goes through its objects depth first and numbers them in drawing
 * order. The hits are appended in reverse to a list shared with other raycasters, and EventSystem
 * sorts that list using the depth, order and distance filled in here.
 */
#include "engine/interface/GraphicRaycaster.h"

#include "engine/camera/Camera.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceElement.h"
#include "engine/interface/InterfaceSystem.h"
#include "engine/interface/RectMask2D.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine
{

ENGINE_DEFINE_CLASS(InterfaceRaycaster, "Engine.InterfaceRaycaster") {}
ENGINE_DEFINE_CLASS(GraphicRaycaster, "Engine.GraphicRaycaster") {}

void InterfaceRaycaster::OnEnable() { InterfaceSystem::Get().AddRaycaster(this); }
void InterfaceRaycaster::OnDisable() { InterfaceSystem::Get().RemoveRaycaster(this); }

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera()
{
    Canvas* c = canvas();
    return c ? c->EventCamera() : nullptr;
}

namespace
{
// One query's state. `order` grows over the whole walk, so a Walk serves a single Visit from the
// root.
struct Walk
{
    Vector2 screen;
    Camera* camera;
    GraphicRaycaster* module;
    std::vector<RaycastResult>& out;
    int order = 0;

    void Visit(GameObject* o, bool isRoot)
    {
        if (!o->ActiveInHierarchy() || o->IsDestroyPending())
            return;
        // The root is exempt because it carries the raycaster that is running.
        if (!isRoot)
            if (auto* nested = o->GetComponent<GraphicRaycaster>(); nested && nested->IsActiveAndEnabled())
                return; // a nested canvas with its own raycaster answers for itself
        // Counts visited objects, hit or not: a parent gets 1, its first child 2, that child's
        // child 3, the second child 4. Higher means drawn later.
        ++order;
        for (size_t i = 0; i < o->ComponentCount(); ++i)
        {
            auto* e = dynamic_cast<InterfaceElement*>(o->ComponentAt(i));
            if (!e || !e->Raycast(screen, camera))
                continue;
            RaycastResult r;
            r.gameObject = o;
            r.module = module;
            r.element = e;
            r.depth = order;
            Canvas* cv = e->canvas();
            r.sortingOrder = cv ? cv->EffectiveSortingOrder() : 0;
            r.screenPosition = screen;
            Vector3 p = o->GetTransform()->position();
            r.worldPosition = p;
            // Measured along z only: a camera at -10 and an object at 0 give 10. Without a camera
            // all hits are level.
            r.distance = camera ? p.z - camera->GetTransform()->position().z : 0.0f;
            r.index = static_cast<int>(out.size());
            out.push_back(r);
        }
        // Below a mask only what shows inside it takes the pointer.
        if (auto* mask = o->GetComponent<RectMask2D>(); mask && mask->IsEnabled() && !mask->Lets(screen, camera))
            return;
        // The object's own elements were tested before its mask, so the mask limits only what is
        // below it.
        std::vector<Transform*> children = o->GetTransform()->Children();
        for (Transform* c : children)
            Visit(c->GetGameObject(), false);
    }
};
} // namespace

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results)
{
    Canvas* c = canvas();
    if (!c || !c->IsActiveAndEnabled())
        return;
    // A null camera is valid for an overlay canvas, and the walk then tests with screen positions
    // alone.
    Camera* cam = eventCamera();
    if (!cam && c->rootCanvas()->renderMode != RenderMode::ScreenSpaceOverlay)
        return; // a camera canvas without any camera is not visible
    // A separate list starts `index` at 0 and keeps the reversal away from hits other raycasters
    // have already added.
    std::vector<RaycastResult> mine;
    Walk walk{data.position, cam, this, mine};
    walk.Visit(GetGameObject(), true);
    // Topmost (drawn last) first, keeping the rule EventSystem applies across raycasters.
    for (auto it = mine.rbegin(); it != mine.rend(); ++it)
        results.push_back(*it);
}

} // namespace engine

/*
 * Fits root canvases to the screen or to their camera's view and answers which canvas, camera and
 * sorting order govern an element. Awake secures a RectTransform, and enabling registers the
 * canvas with the interface system and fits it. FitToScreen computes size, placement and scale,
 * then restores the anchored positions of the rectangles below if the size changed. The lookups
 * walk up the parent chain on each call, so they follow reparenting.
 */
#include "engine/interface/Canvas.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/interface/CanvasScaler.h"
#include "engine/interface/InterfaceSystem.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(Canvas, "Engine.Canvas")
{
    builder.Field("renderMode", &Canvas::renderMode);
    builder.Field("worldCamera", &Canvas::worldCamera);
    builder.Field("planeDistance", &Canvas::planeDistance);
    builder.Field("sortingOrder", &Canvas::sortingOrder);
    builder.Field("overrideSorting", &Canvas::overrideSorting);
    builder.Field("scaleFactor", &Canvas::scaleFactor);
}

void Canvas::Awake()
{
    _rect = GetComponent<RectTransform>();
    if (!_rect)
        _rect = GetGameObject()->AddComponent<RectTransform>();
    FitToScreen();
}

void Canvas::OnEnable()
{
    InterfaceSystem::Get().AddCanvas(this);
    FitToScreen();
}

void Canvas::OnDisable() { InterfaceSystem::Get().RemoveCanvas(this); }

// Falls back to a lookup while the cached handle is empty, as it is before Awake.
RectTransform* Canvas::rectTransform() const { return _rect ? _rect.Get() : GetComponent<RectTransform>(); }

bool Canvas::isRootCanvas() const
{
    // The search starts at the parent so that this canvas does not find itself.
    Transform* p = GetTransform()->parent();
    return !p || !p->GetGameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas()
{
    // The walk goes on to the top, so the outermost canvas wins over nearer ones.
    Canvas* root = this;
    for (Transform* p = GetTransform()->parent(); p; p = p->parent())
        if (Canvas* c = p->GetGameObject()->GetComponent<Canvas>())
            root = c;
    return root;
}

// Takes the order of the nearest canvas, starting with this one, that overrides sorting or is a
// root. A nested canvas with order 9 under a root with order 5 yields 5, or 9 once it sets
// overrideSorting.
int32_t Canvas::EffectiveSortingOrder()
{
    for (Transform* t = GetTransform(); t; t = t->parent())
        if (Canvas* c = t->GetGameObject()->GetComponent<Canvas>())
            if (c->overrideSorting || c->isRootCanvas())
                return c->sortingOrder;
    return sortingOrder;
}

Camera* Canvas::EventCamera()
{
    // The root's mode and camera decide; a nested canvas's own settings are not consulted.
    Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    if (Camera* c = root->worldCamera.Get())
        return c;
    return Camera::main();
}

namespace
{
// Gathers depth first, each parent before its children, and also descends through objects that
// have no RectTransform.
void CollectRects(Transform* t, std::vector<Handle<RectTransform>>& out)
{
    for (Transform* child : t->Children())
    {
        if (auto* r = child->GetGameObject()->GetComponent<RectTransform>())
            out.emplace_back(r);
        CollectRects(child, out);
    }
}
} // namespace

void Canvas::FitToScreen()
{
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas() || renderMode == RenderMode::WorldSpace)
        return;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled())
        scaleFactor = scaler->ScaleFor(w, h);
    // A scale that is not positive would break the division below, so 1 stands in. On a 1920 x
    // 1080 screen, scale 2 gives size 960 x 540, centre (960, 540) and world scale 2, which covers
    // the screen again.
    float scale = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    Transform* t = GetTransform();
    Vector2 size{w / scale, h / scale};
    Vector3 position{w * 0.5f, h * 0.5f, 0.0f};
    float worldScale = scale;
    if (renderMode == RenderMode::ScreenSpaceCamera)
    {
        if (Camera* cam = EventCamera())
        {
            Transform* ct = cam->GetTransform();
            position = ct->position() + ct->rotation() * Vector3{0, 0, planeDistance};
            // Height of the camera's view at the canvas's distance. An orthographicSize of 5 gives
            // 10 world units; on a 1080 pixel high screen with scale 2, the canvas is 540 high and
            // each unit is 10 / 1080 * 2, so it spans those 10 units.
            float worldHeight = cam->orthographic
                                    ? 2.0f * cam->orthographicSize
                                    : 2.0f * planeDistance * std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180.0f);
            worldScale = worldHeight / h * scale;
            t->SetRotation(ct->rotation());
        }
    }
    else
        t->SetRotation(Quaternion::Identity());
    t->SetPosition(position);
    t->SetLocalScale({worldScale, worldScale, worldScale});
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    bool first = !_fitted;
    _fitted = true;
    // An unchanged size ends the work here, which spares the walk over the tree on most frames.
    if (rt->sizeDelta == size)
        return;
    if (first)
    {
        // The first fit: the objects below were placed for this screen already.
        rt->sizeDelta = size;
        return;
    }
    // Keep every rectangle below at its anchored position across the size change.
    std::vector<Handle<RectTransform>> rects;
    // Anchored positions have to be read before sizeDelta changes, since they are what the new
    // size must not alter. Restoring in the same order places parents before their children.
    CollectRects(t, rects);
    std::vector<Vector2> anchored;
    anchored.reserve(rects.size());
    for (auto& r : rects)
        anchored.push_back(r->anchoredPosition());
    rt->sizeDelta = size;
    for (size_t i = 0; i < rects.size(); ++i)
        if (RectTransform* r = rects[i].Get())
            r->SetAnchoredPosition(anchored[i]);
}

} // namespace engine

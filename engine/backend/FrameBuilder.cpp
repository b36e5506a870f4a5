/*
 * Walks the active objects of the scenes, sorts what it finds and has the object painter append
 * their shapes to a DrawList, where later commands paint over earlier ones. Collect splits the
 * object trees into world items and canvases; DrawWorld then paints the sorted items, and
 * DrawCanvas goes down each canvas tree on its own. The gathered lists hold plain pointers and are
 * refilled by each Build, so they mean nothing between frames. Owner and clip are settings of the
 * DrawList that stick to later commands, so the passes set them before painting and put them back
 * afterwards.
 */
#include "engine/backend/FrameBuilder.h"

#include <algorithm>

#include "engine/backend/DebugOverlay.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/RectMask2D.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"

namespace engine
{

void FrameBuilder::Build(DrawList& out, int width, int height)
{
    out.Clear();
    WorldView view = WorldView::Main(width, height);
    out.SetBackground(view.Background());
    PaintContext ctx{out, view, width, height};

    // The vectors are members, so their capacity serves the next frame too. They must be emptied
    // before collecting: objects found last frame may have been destroyed since.
    _items.clear();
    _objects.clear();
    _canvases.clear();
    if (Engine::Exists())
        for (Scene* scene : SceneManager::Get().AllScenes())
            if (scene)
                for (GameObject* root : scene->RootObjects())
                    if (root)
                        Collect(*root);

    DrawWorld(ctx);
    RunPainters(PaintLayer::World, ctx);
    // Canvases of equal order keep the order in which Collect met them. Orders 5, 0, 5 come out as
    // 0, first 5, second 5, with the second 5 on top.
    std::stable_sort(_canvases.begin(), _canvases.end(), [](Canvas* a, Canvas* b) {
        return a->EffectiveSortingOrder() < b->EffectiveSortingOrder();
    });
    for (Canvas* canvas : _canvases)
        DrawCanvas(ctx, *canvas);
    RunPainters(PaintLayer::Screen, ctx);
    if (_debug)
    {
        out.SetOwner("debug");
        DebugOverlay::Draw(ctx, _objects, _status);
        RunPainters(PaintLayer::Debug, ctx);
    }
    out.SetOwner({});
}

// Goes depth first and drops the whole branch under an inactive object. Testing ActiveSelf is
// therefore enough: the parents were tested on the way down.
void FrameBuilder::Collect(GameObject& object)
{
    if (!object.ActiveSelf())
        return;
    if (Canvas* canvas = object.GetComponent<Canvas>())
    {
        // The interface below is drawn after the world, canvas by canvas.
        if (canvas->IsEnabled())
            _canvases.push_back(canvas);
        // The branch ends here even when the canvas is disabled, so nothing below a disabled
        // canvas is drawn. A canvas nested in another does not get its own entry either;
        // DrawInterfaceObject reaches it as a plain child.
        return;
    }
    // Recorded whether or not the object yields an item, as the debug overlay gets this list.
    _objects.push_back(&object);
    CollectObject(object);
    for (Transform* child : object.GetTransform()->Children())
        if (child && child->GetGameObject())
            Collect(*child->GetGameObject());
}

void FrameBuilder::CollectObject(GameObject& object)
{
    // A camera's object adds no items, though Collect still visits its children.
    if (object.GetComponent<Camera>())
        return;
    float z = object.GetTransform()->position().z;
    size_t first = _items.size();
    // Skeletons and particle systems take their order from a renderer on the same object, or 0
    // without one.
    int renderOrder = 0;
    if (auto* r = object.GetComponent<Renderer>())
        renderOrder = r->sortingOrder();
    // The index counts the items this object has added so far: with `first` at 10 and 12 items in
    // the list, the next one gets 2. It keeps an object's parts in the order of the loops below.
    auto add = [&](Kind kind, Component* c, int order) {
        _items.push_back({order, z, object.Serial(), static_cast<int>(_items.size() - first), kind, c});
    };
    for (SpriteRenderer* r : object.GetComponents<SpriteRenderer>())
        if (r->isVisible())
            add(Kind::Sprite, r, r->sortingOrder());
    for (LineRenderer* r : object.GetComponents<LineRenderer>())
        if (r->isVisible())
            add(Kind::Line, r, r->sortingOrder());
    for (MeshRenderer* r : object.GetComponents<MeshRenderer>())
        if (r->isVisible())
            add(Kind::Mesh, r, r->sortingOrder());
    for (SkeletonComponent* s : object.GetComponents<SkeletonComponent>())
        if (!s->IsInterface() && s->IsActiveAndEnabled())
            add(Kind::Skeleton, s, renderOrder);
    for (ParticleSystem* p : object.GetComponents<ParticleSystem>())
        if (p->IsActiveAndEnabled())
            add(Kind::Particles, p, renderOrder);
    for (Text* t : object.GetComponents<Text>())
        if (t->IsActiveAndEnabled())
            add(Kind::Text, t, 0);
    // A hidden renderer counts too, so hiding a sprite does not bring up a placeholder in its
    // place.
    if (_items.size() != first || object.GetComponent<Renderer>())
        return;
    // Nothing to look at, but something to tap: show where.
    for (Collider2D* c : object.GetComponents<Collider2D>())
        if (c->IsLive())
        {
            // One placeholder per object: the first live collider wins.
            add(Kind::Collider, c, 0);
            return;
        }
}

void FrameBuilder::DrawWorld(PaintContext& ctx)
{
    // Sorting order first, then far z (larger is further from the camera), then creation order.
    std::stable_sort(_items.begin(), _items.end(), [](const WorldItem& a, const WorldItem& b) {
        // Example: order 0 at z 5, order 0 at z 2 and order 1 at z 9 are painted in just that
        // sequence, because z only decides within one order.
        if (a.order != b.order)
            return a.order < b.order;
        // The values are compared exactly. A tolerance could make a equal to b and b equal to c
        // but not a to c, which a sort cannot work with.
        if (a.z != b.z)
            return a.z > b.z;
        return a.serial != b.serial ? a.serial < b.serial : a.index < b.index;
    });
    for (const WorldItem& item : _items)
    {
        ctx.list.SetOwner(item.component->GetGameObject()->Path());
        // The casts below rely on CollectObject having stored each kind with a component of the
        // matching class. A new kind needs a loop there and a case here.
        switch (item.kind)
        {
        case Kind::Sprite: _objectPainter.Sprite(ctx, static_cast<SpriteRenderer&>(*item.component)); break;
        case Kind::Line: _objectPainter.Line(ctx, static_cast<LineRenderer&>(*item.component)); break;
        case Kind::Skeleton: _objectPainter.Skeleton(ctx, static_cast<SkeletonComponent&>(*item.component)); break;
        case Kind::Text: _objectPainter.Text(ctx, static_cast<Text&>(*item.component)); break;
        case Kind::Mesh: _objectPainter.Mesh(ctx, static_cast<MeshRenderer&>(*item.component)); break;
        case Kind::Particles: _objectPainter.Particles(ctx, static_cast<ParticleSystem&>(*item.component)); break;
        case Kind::Collider:
            _objectPainter.ColliderPlaceholder(ctx, static_cast<Collider2D&>(*item.component));
            break;
        }
    }
    ctx.list.SetOwner({});
}

void FrameBuilder::DrawCanvas(PaintContext& ctx, Canvas& canvas)
{
    // World space canvases, and camera canvases that have no camera, fall through to the main
    // view.
    WorldView view = canvas.renderMode == RenderMode::ScreenSpaceOverlay
                         ? WorldView::Overlay(ctx.width, ctx.height)
                     : canvas.renderMode == RenderMode::ScreenSpaceCamera && canvas.EventCamera()
                         ? WorldView(canvas.EventCamera(), ctx.width, ctx.height)
                         : ctx.view;
    // The context only refers to the view, so `view` has to stay alive until the tree is painted.
    PaintContext canvasCtx{ctx.list, view, ctx.width, ctx.height};
    DrawInterfaceObject(canvasCtx, *canvas.GetGameObject());
    ctx.list.SetOwner({});
}

// Paints the object's own graphics before its children, so children lie over their parent and
// later siblings over earlier ones.
void FrameBuilder::DrawInterfaceObject(PaintContext& ctx, GameObject& object)
{
    if (!object.ActiveSelf())
        return;
    ctx.list.SetOwner(object.Path());
    for (Graphic* g : object.GetComponents<Graphic>())
    {
        if (!g->IsActiveAndEnabled())
            continue;
        // A graphic of another class matches no branch and draws nothing.
        if (auto* image = dynamic_cast<Image*>(g))
            _objectPainter.Image(ctx, *image);
        else if (auto* raw = dynamic_cast<RawImage*>(g))
            _objectPainter.RawImage(ctx, *raw);
        else if (auto* text = dynamic_cast<Text*>(g))
            _objectPainter.Text(ctx, *text);
    }
    for (SkeletonComponent* s : object.GetComponents<SkeletonComponent>())
        if (s->IsInterface() && s->IsActiveAndEnabled())
            _objectPainter.Skeleton(ctx, *s);
    // A mask clips what lies below it to its rectangle, within any mask above it.
    const bool outerClipped = ctx.list.Clipped();
    // The list holds a single clip, not a stack, so the outer one is kept here by value until the
    // children are done.
    const Rect outerClip = ctx.list.Clip();
    const RectMask2D* mask = object.GetComponent<RectMask2D>();
    const RectTransform* maskRect = mask && mask->IsEnabled() ? object.GetComponent<RectTransform>() : nullptr;
    if (maskRect)
    {
        Vector3 corners[4];
        maskRect->GetWorldCorners(corners);
        ScreenQuad quad;
        for (size_t i = 0; i < 4; ++i)
            quad[i] = ctx.view.ToScreen(corners[i]);
        // A turned mask clips to the upright box around it, which is larger than the mask itself.
        Rect clip = DrawList::Bounds(quad);
        // Intersects the two rectangles. Own x 50..200 within outer 100..150 gives 100..150. When
        // they do not meet, as 0..50 within 100..150, the right edge is raised to the left one,
        // giving 100..100: an empty width instead of a negative one.
        if (outerClipped)
            clip = Rect::MinMax(std::max(clip.xMin(), outerClip.xMin()), std::max(clip.yMin(), outerClip.yMin()),
                                std::max(std::min(clip.xMax(), outerClip.xMax()), std::max(clip.xMin(), outerClip.xMin())),
                                std::max(std::min(clip.yMax(), outerClip.yMax()), std::max(clip.yMin(), outerClip.yMin())));
        ctx.list.SetClip(&clip);
    }
    for (Transform* child : object.GetTransform()->Children())
        if (child && child->GetGameObject())
            DrawInterfaceObject(ctx, *child->GetGameObject());
    // Without this the mask would go on clipping the siblings that follow.
    if (maskRect)
        ctx.list.SetClip(outerClipped ? &outerClip : nullptr);
}

// The global painters come second, so within a layer they paint over this builder's own.
void FrameBuilder::RunPainters(PaintLayer layer, PaintContext& ctx)
{
    _painters.Run(layer, ctx);
    FramePainters::Global().Run(layer, ctx);
}

} // namespace engine

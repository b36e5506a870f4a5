/*
 * Adds debug drawing to a frame's draw list in three passes: outlines of live colliders, then
 * pivot crosses with names, then text lines. World positions go through the context's view to
 * become screen points, while line widths, cross arms and text sizes are fixed screen values that
 * do not pass through it. The first pass also counts the colliders it draws, and the text reports
 * that count.
 */
#include "engine/backend/DebugOverlay.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine
{
namespace
{
constexpr int kCircleSegments = 32;

// Expects geometry already in world space and places it at z = 0. One point buffer serves all
// shapes, so it is cleared before each.
void DrawShape(PaintContext& ctx, const ColliderGeometry& g, Color color)
{
    auto screen = [&](Vector2 p) { return ctx.view.ToScreen({p.x, p.y, 0.0f}); };
    std::vector<Vector2> pts;
    for (const auto& c : g.circles)
    {
        pts.clear();
        for (int i = 0; i < kCircleSegments; ++i)
        {
            // Points are spaced evenly round the circle: i = 8 of 32 gives a quarter turn, the
            // point straight up from the centre. The last point is not a repeat of the first,
            // because the closed polyline joins them.
            float a = 2.0f * Mathf::PI * static_cast<float>(i) / kCircleSegments;
            pts.push_back(screen(c.center + Vector2{std::cos(a), std::sin(a)} * c.radius));
        }
        ctx.list.Polyline(pts, color, true, 1.5f);
    }
    for (const auto& poly : g.polygons)
    {
        pts.clear();
        for (Vector2 p : poly)
            pts.push_back(screen(p));
        ctx.list.Polyline(pts, color, true, 1.5f);
    }
    for (const auto& chain : g.chains)
    {
        pts.clear();
        for (Vector2 p : chain)
            pts.push_back(screen(p));
        // Chains are left open, so no line joins the last point to the first.
        ctx.list.Polyline(pts, color, false, 1.5f);
    }
}
} // namespace

void DebugOverlay::Draw(PaintContext& ctx, const std::vector<GameObject*>& objects,
                        const std::vector<std::string>& status)
{
    size_t colliders = 0;
    for (GameObject* o : objects)
        for (Collider2D* c : o->GetComponents<Collider2D>())
            if (c->IsLive())
            {
                DrawShape(ctx, c->WorldGeometry(), c->isTrigger() ? kTriggerColor : kColliderColor);
                ++colliders;
            }
    // Pivot crosses show where each object really is, whatever its picture looks like.
    for (GameObject* o : objects)
    {
        // Each arm reaches 5 units from the pivot in screen space, so crosses keep their size when
        // the camera zooms. The name starts 6 units to the side to stay clear of the cross.
        Vector2 p = ctx.view.ToScreen(o->GetTransform()->position());
        ctx.list.Line(p - Vector2{5, 0}, p + Vector2{5, 0}, kTextColor);
        ctx.list.Line(p - Vector2{0, 5}, p + Vector2{0, 5}, kTextColor);
        ctx.list.Label(p + Vector2{6, -6}, o->Name(), 11.0f, kTextColor.WithAlpha(0.8f), {0.0f, 1.0f});
    }
    float y = 6.0f;
    // Each call moves y on by 17, so lines land at 6, 23, 40 and so on in the order they are
    // added.
    auto line = [&](const std::string& text) {
        ctx.list.Label({6.0f, y}, text, 14.0f, kTextColor, {0.0f, 0.0f});
        y += 17.0f;
    };
    // Camera and scene lines need an engine; the caller's status lines are drawn without one too.
    if (Engine::Exists())
    {
        line(ctx.view.GetCamera() ? Str("camera: ", ctx.view.GetCamera()->GetGameObject()->Name())
                                  : std::string("camera: none (default view)"));
        std::string scenes;
        // Scenes without objects are left out. Two others might read "Main (12), Menu (3)", and if
        // none remain the line says "none".
        for (Scene* s : SceneManager::Get().AllScenes())
            if (s && s->ObjectCount() > 0)
                scenes += Str(scenes.empty() ? "" : ", ", s->Name(), " (", s->ObjectCount(), ")");
        line(Str("scenes: ", scenes.empty() ? "none" : scenes, "   active objects: ", objects.size(),
                 "   colliders: ", colliders));
    }
    // Walked backwards because lines stack away from the starting edge: the first status entry
    // ends up furthest from it, above the later ones.
    for (auto it = status.rbegin(); it != status.rend(); ++it)
        line(*it);
}

} // namespace engine

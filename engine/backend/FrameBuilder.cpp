#include "engine/backend/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine
{
namespace
{
constexpr float kLabelSize = 13.0f;
constexpr float kMinBoxPixels = 4.0f;
const Color kDebugColor{1.0f, 0.85f, 0.2f, 1.0f};

// Hue from the name, fixed saturation and value: neighbours with different names look different.
Color HueColor(uint32_t hash)
{
    float h = static_cast<float>(hash % 360u) / 60.0f;
    float s = 0.55f, v = 0.95f;
    float c = v * s, x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h))
    {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    return {r + m, g + m, b + m, 1.0f};
}

template <class F>
void VisitActive(GameObject* o, F&& f)
{
    if (!o || !o->ActiveSelf())
        return;
    f(*o);
    for (Transform* child : o->GetTransform()->Children())
        VisitActive(child->GetGameObject(), f);
}
} // namespace

int FrameBuilder::AddPainter(PaintLayer layer, Painter painter)
{
    int token = ++_nextToken;
    _painters.push_back({token, layer, std::move(painter)});
    return token;
}

void FrameBuilder::RemovePainter(int token)
{
    std::erase_if(_painters, [&](const Entry& e) { return e.token == token; });
}

Color FrameBuilder::PlaceholderColor(const std::string& name)
{
    uint32_t hash = 2166136261u;
    for (unsigned char ch : name)
        hash = (hash ^ ch) * 16777619u;
    return HueColor(hash);
}

void FrameBuilder::Build(DrawList& out, int width, int height)
{
    out.Clear();
    WorldView view = WorldView::Main(width, height);
    out.SetBackground(view.Background());
    PaintContext ctx{out, view, width, height};

    std::vector<WorldItem> items;
    if (Engine::Exists())
        CollectWorld(items);
    for (const WorldItem& item : items)
        DrawPlaceholder(ctx, *item.object);
    RunPainters(PaintLayer::World, ctx);
    RunPainters(PaintLayer::Screen, ctx);
    if (_debug)
    {
        out.SetOwner("debug");
        DrawDebug(ctx, items);
        RunPainters(PaintLayer::Debug, ctx);
    }
    out.SetOwner({});
}

void FrameBuilder::CollectWorld(std::vector<WorldItem>& items) const
{
    for (Scene* scene : SceneManager::Get().AllScenes())
    {
        if (!scene)
            continue;
        for (GameObject* root : scene->RootObjects())
            VisitActive(root, [&](GameObject& o) {
                if (o.GetComponent<Camera>())
                    return;
                items.push_back({o.GetTransform()->position().z, o.Serial(), &o});
            });
    }
    // Far first (larger z is further from the camera); equal depths keep creation order.
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.z != b.z ? a.z > b.z : a.serial < b.serial;
    });
}

void FrameBuilder::DrawPlaceholder(PaintContext& ctx, GameObject& object) const
{
    Transform* t = object.GetTransform();
    const Vector3 local[4] = {{-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}};
    ScreenQuad quad;
    for (int i = 0; i < 4; ++i)
        quad[i] = ctx.view.ToScreen(t->TransformPoint(local[i]));
    Rect bounds = DrawList::Bounds(quad);
    if (bounds.width < kMinBoxPixels || bounds.height < kMinBoxPixels)
    {
        Vector2 c = bounds.center();
        float h = kMinBoxPixels * 0.5f;
        quad = DrawList::Box(Rect::MinMax(c.x - h, c.y - h, c.x + h, c.y + h));
    }
    Color tint = PlaceholderColor(object.Name());
    ctx.list.SetOwner(object.Path());
    ctx.list.Fill(quad, tint.WithAlpha(0.35f));
    ctx.list.Outline(quad, tint, 2.0f);
    ctx.list.Text(DrawList::Bounds(quad).center(), object.Name(), kLabelSize, Color::White(), {0.5f, 0.5f});
    ctx.list.SetOwner({});
}

void FrameBuilder::DrawDebug(PaintContext& ctx, const std::vector<WorldItem>& items) const
{
    // Pivot crosses show where each object really is, whatever its box looks like.
    for (const WorldItem& item : items)
    {
        Vector2 p = ctx.view.ToScreen(item.object->GetTransform()->position());
        ctx.list.Line(p - Vector2{5, 0}, p + Vector2{5, 0}, kDebugColor);
        ctx.list.Line(p - Vector2{0, 5}, p + Vector2{0, 5}, kDebugColor);
    }
    float y = static_cast<float>(ctx.height) - 6.0f;
    auto line = [&](const std::string& text) {
        ctx.list.Text({6.0f, y}, text, 14.0f, kDebugColor, {0.0f, 1.0f});
        y -= 17.0f;
    };
    for (const std::string& s : _status)
        line(s);
    if (Engine::Exists())
    {
        std::string scenes;
        for (Scene* s : SceneManager::Get().AllScenes())
            if (s && s->ObjectCount() > 0)
                scenes += Str(scenes.empty() ? "" : ", ", s->Name(), " (", s->ObjectCount(), ")");
        line(Str("scenes: ", scenes.empty() ? "none" : scenes, "   drawn objects: ", items.size()));
        line(ctx.view.GetCamera() ? Str("camera: ", ctx.view.GetCamera()->GetGameObject()->Name())
                                  : std::string("camera: none (default view)"));
    }
}

void FrameBuilder::RunPainters(PaintLayer layer, PaintContext& ctx)
{
    for (Entry& e : _painters)
    {
        if (e.layer != layer)
            continue;
        try
        {
            e.painter(ctx);
        }
        catch (const std::exception& ex)
        {
            // A painter that throws once will throw every frame: drop it with one line.
            Log::Error(Str("display: a painter failed and was removed: ", ex.what()));
            e.painter = [](PaintContext&) {};
        }
    }
}

} // namespace engine

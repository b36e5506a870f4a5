#include "engine/backend/ObjectPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"

namespace engine
{
namespace
{
constexpr float kLabelSize = 13.0f;
constexpr float kMinBoxPixels = 4.0f;
constexpr float kSizelessRegion = 0.2f; // world units across, on a bone of no length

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

// A rectangle of an object's local plane on the screen (corners as ScreenQuad orders them).
ScreenQuad LocalQuad(const PaintContext& ctx, const Transform& t, float x0, float y0, float x1, float y1)
{
    const Vector3 local[4] = {{x0, y0, 0.0f}, {x0, y1, 0.0f}, {x1, y1, 0.0f}, {x1, y0, 0.0f}};
    ScreenQuad q;
    for (size_t i = 0; i < 4; ++i)
        q[i] = ctx.view.ToScreen(t.TransformPoint(local[i]));
    return q;
}

ScreenQuad LocalQuad(const PaintContext& ctx, const Transform& t, const Rect& r)
{
    return LocalQuad(ctx, t, r.xMin(), r.yMin(), r.xMax(), r.yMax());
}

const std::string& ObjectName(const Component& c)
{
    static const std::string none;
    return c.GetGameObject() ? c.GetGameObject()->Name() : none;
}
} // namespace

Color ObjectPainter::PlaceholderColor(const std::string& name)
{
    uint32_t hash = 2166136261u;
    for (unsigned char ch : name)
        hash = (hash ^ ch) * 16777619u;
    return HueColor(hash);
}

void ObjectPainter::Placeholder(PaintContext& ctx, const ScreenQuad& quad, const std::string& name, float alpha)
{
    ScreenQuad q = quad;
    Rect bounds = DrawList::Bounds(q);
    if (bounds.width < kMinBoxPixels || bounds.height < kMinBoxPixels)
    {
        Vector2 c = bounds.center();
        float h = kMinBoxPixels * 0.5f;
        q = DrawList::Box(Rect::MinMax(c.x - h, c.y - h, c.x + h, c.y + h));
    }
    Color tint = PlaceholderColor(name);
    ctx.list.Fill(q, tint.WithAlpha(0.35f * alpha));
    ctx.list.Outline(q, tint.WithAlpha(alpha), 2.0f);
    ctx.list.Label(DrawList::Bounds(q).center(), name, kLabelSize, Color::White().WithAlpha(alpha), {0.5f, 0.5f});
}

void ObjectPainter::Sprite(PaintContext& ctx, const SpriteRenderer& renderer)
{
    const Transform* t = renderer.GetTransform();
    if (!t || renderer.color().a <= 0.0f)
        return;
    const engine::Sprite* sprite = renderer.sprite().get();
    Vector2 size = sprite ? sprite->size() : Vector2{1.0f, 1.0f};
    Vector2 pivot = sprite ? sprite->pivot() : Vector2{0.5f, 0.5f};
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    // Mirroring turns the quad over about the object's origin; the painter sees it from the corners.
    if (renderer.flipX())
        x0 = -x0, x1 = -x1;
    if (renderer.flipY())
        y0 = -y0, y1 = -y1;
    ScreenQuad q = LocalQuad(ctx, *t, x0, y0, x1, y1);
    if (auto picture = _files.OfSprite(sprite))
        ctx.list.Image(q, picture->file, picture->uv, renderer.color());
    else
        Placeholder(ctx, q, ObjectName(renderer), renderer.color().a);
}

void ObjectPainter::Skeleton(PaintContext& ctx, const SkeletonComponent& component)
{
    const engine::Skeleton* skeleton = component.GetSkeleton();
    auto screen = [&](Vector2 p) { return ctx.view.ToScreen(component.SkeletonToWorld(p)); };
    Rect bounds;
    bool any = false;
    auto grow = [&](Vector2 p) {
        bounds = any ? Rect::Union(bounds, Rect(p, {})) : Rect(p, {});
        any = true;
    };
    if (skeleton)
    {
        for (const Slot& slot : skeleton->Slots())
        {
            const Attachment* a = slot.GetAttachment();
            if (!a || a->kind != "region")
                continue;
            Color color = skeleton->color * slot.color * a->color;
            if (color.a <= 0.0f)
                continue;
            // A region without a size stands along its bone, so a rig without pictures still shows
            // its limbs, each in a colour of its own.
            float w = a->width, h = a->height, x = a->x, y = a->y, rotation = a->rotation;
            if (w <= 0.0f || h <= 0.0f)
            {
                float length = slot.GetBone().Data().length;
                w = length > 0.0f ? length : kSizelessRegion;
                h = w * 0.4f;
                x = length * 0.5f, y = 0.0f, rotation = 0.0f;
                color = color * PlaceholderColor(a->name);
            }
            float c = std::cos(rotation * Mathf::Deg2Rad), s = std::sin(rotation * Mathf::Deg2Rad);
            float hw = w * 0.5f, hh = h * 0.5f;
            const Vector2 corners[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
            ScreenQuad q;
            for (size_t i = 0; i < 4; ++i)
            {
                Vector2 p = corners[i];
                Vector2 local{x + p.x * c - p.y * s, y + p.x * s + p.y * c};
                q[i] = screen(slot.GetBone().LocalToWorld(local));
                grow(q[i]);
            }
            if (auto picture = _files.OfName(a->image))
                ctx.list.Image(q, picture->file, picture->uv, color);
            else
            {
                ctx.list.Fill(q, color.WithAlpha(color.a * 0.5f));
                ctx.list.Outline(q, color, 1.5f);
            }
        }
        for (const Bone& bone : skeleton->Bones())
        {
            Vector2 from = screen(bone.WorldPosition());
            Color color = bone.Data().color;
            if (bone.Data().length > 0.0f)
            {
                Vector2 to = screen(bone.LocalToWorld({bone.Data().length, 0.0f}));
                ctx.list.Line(from, to, color, 2.0f);
                grow(to);
            }
            ctx.list.Fill(DrawList::Box({from.x - 2.0f, from.y - 2.0f, 4.0f, 4.0f}), color);
            grow(from);
        }
    }
    if (!any)
        grow(screen({0.0f, 0.0f}));
    std::string label = ObjectName(component);
    if (const AnimationState* state = component.GetAnimationState())
        if (const TrackEntry* entry = state->GetCurrent(0); entry && !entry->IsEmptyAnimation())
            label += (label.empty() ? "" : ": ") + entry->AnimationName();
    ctx.list.Label({bounds.center().x, bounds.yMax() + 4.0f}, label, kLabelSize, Color::White(), {0.5f, 0.0f});
}

void ObjectPainter::Line(PaintContext& ctx, const LineRenderer& line)
{
    const Transform* t = line.GetTransform();
    int n = line.positionCount();
    if (!t || n < 2)
        return;
    std::vector<Vector2> points;
    points.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i < n; ++i)
    {
        Vector3 p = line.GetPosition(i);
        points.push_back(ctx.view.ToScreen(line.useWorldSpace() ? p : t->TransformPoint(p)));
    }
    if (line.loop())
        points.push_back(points.front());
    float ppu = ctx.view.PixelsPerUnit();
    size_t segments = points.size() - 1;
    for (size_t i = 0; i < segments; ++i)
    {
        float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        float width = std::max(1.0f, (line.startWidth() + (line.endWidth() - line.startWidth()) * f) * ppu);
        ctx.list.Line(points[i], points[i + 1], Color::Lerp(line.startColor(), line.endColor(), f), width);
    }
}

void ObjectPainter::Image(PaintContext& ctx, const engine::Image& image)
{
    const Transform* t = image.GetTransform();
    Color color = image.EffectiveColor();
    if (!t || color.a <= 0.0f)
        return;
    Rect r = image.DrawnRect();
    Rect uvCut{0.0f, 0.0f, 1.0f, 1.0f}; // the part of the picture left by a fill
    if (image.type() == ImageType::Filled)
    {
        float f = image.fillAmount();
        if (f <= 0.0f)
            return;
        // Radial fills are drawn whole.
        bool horizontal = image.fillMethod() == ImageFillMethod::Horizontal;
        bool vertical = image.fillMethod() == ImageFillMethod::Vertical;
        bool fromFar = image.fillOrigin() == 1; // right or top
        if (horizontal)
        {
            float w = r.width * f;
            r = fromFar ? Rect(r.xMax() - w, r.y, w, r.height) : Rect(r.x, r.y, w, r.height);
            uvCut = fromFar ? Rect(1.0f - f, 0.0f, f, 1.0f) : Rect(0.0f, 0.0f, f, 1.0f);
        }
        else if (vertical)
        {
            float h = r.height * f;
            r = fromFar ? Rect(r.x, r.yMax() - h, r.width, h) : Rect(r.x, r.y, r.width, h);
            uvCut = fromFar ? Rect(0.0f, 1.0f - f, 1.0f, f) : Rect(0.0f, 0.0f, 1.0f, f);
        }
    }
    ScreenQuad q = LocalQuad(ctx, *t, r);
    const auto& sprite = image.activeSprite();
    if (!sprite)
    {
        ctx.list.Fill(q, color);
        return;
    }
    auto picture = _files.OfSprite(sprite.get());
    if (!picture)
    {
        Placeholder(ctx, q, ObjectName(image), color.a);
        return;
    }
    Rect uv = picture->uv;
    Rect part(uv.x + uvCut.x * uv.width, uv.y + uvCut.y * uv.height, uvCut.width * uv.width, uvCut.height * uv.height);
    ctx.list.Image(q, picture->file, part, color);
}

void ObjectPainter::RawImage(PaintContext& ctx, const engine::RawImage& image)
{
    const Transform* t = image.GetTransform();
    Color color = image.EffectiveColor();
    if (!t || color.a <= 0.0f)
        return;
    ScreenQuad q = LocalQuad(ctx, *t, image.LocalRect());
    if (auto picture = _files.OfTexture(image.texture().get(), image.uvRect()))
        ctx.list.Image(q, picture->file, picture->uv, color);
    else
        // Render textures (videos, camera pictures) have no pixels here.
        Placeholder(ctx, q, ObjectName(image), color.a);
}

void ObjectPainter::Text(PaintContext& ctx, const engine::Text& text)
{
    const Transform* t = text.GetTransform();
    Color color = text.EffectiveColor();
    if (!t || color.a <= 0.0f || text.text().empty())
        return;
    std::string font = text.font() ? text.font()->File() : std::string();
    auto screen = [&](float x, float y) { return ctx.view.ToScreen(t->TransformPoint({x, y, 0.0f})); };
    const TextInfo& info = text.textInfo();
    if (info.characterCount == 0)
    {
        // Not laid out (no font): the string in the middle of its box, so it still shows.
        Rect r = text.LocalRect();
        Vector2 c = screen(r.center().x, r.center().y);
        float px = Vector2::Distance(c, screen(r.center().x, r.center().y + text.fontSize()));
        ctx.list.Text(c, text.text(), px, color, {0.5f, 0.5f});
        return;
    }
    for (const TextLineInfo& line : info.lineInfo)
    {
        std::u32string chars;
        float left = 0.0f;
        bool first = true;
        for (int i = line.firstCharacterIndex; i <= line.lastCharacterIndex && i < info.characterCount; ++i)
        {
            const TextCharacterInfo& ci = info.characterInfo[static_cast<size_t>(i)];
            if (ci.character == U'\n')
                continue;
            if (first)
                left = ci.origin;
            first = false;
            chars.push_back(ci.character);
        }
        while (!chars.empty() && chars.back() == U' ')
            chars.pop_back();
        if (chars.empty())
            continue;
        // The rendered line's box stands on the descender; its height on screen sets the pixel size.
        Vector2 bottom = screen(left, line.descender);
        float px = Vector2::Distance(bottom, screen(left, line.descender + text.fontSize()));
        ctx.list.Text(bottom, TextLayout::EncodeUtf8(chars), px, color, {0.0f, 0.0f}, font);
    }
}

void ObjectPainter::ColliderPlaceholder(PaintContext& ctx, const Collider2D& collider)
{
    Rect b = collider.bounds();
    ScreenQuad q;
    const Vector2 corners[4] = {{b.xMin(), b.yMin()}, {b.xMin(), b.yMax()}, {b.xMax(), b.yMax()}, {b.xMax(), b.yMin()}};
    for (size_t i = 0; i < 4; ++i)
        q[i] = ctx.view.ToScreen({corners[i].x, corners[i].y, collider.GetTransform()->position().z});
    Placeholder(ctx, q, ObjectName(collider));
}

} // namespace engine

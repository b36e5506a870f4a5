/*
 * Turns components into draw-list commands. A painter method reads one component, carries its
 * points through the transform and the context's view onto the screen, and appends images, fills,
 * lines, triangles or labels. Pictures are looked up through the shared PictureFiles; without one,
 * the result is a placeholder, a plain box or bare triangles. Materials act through LookOf: the
 * tint multiplies the colour, while offset and scale move the sprite part shown. Lightness is a
 * state of the draw list, so a method that sets it must put it back to 1 before returning, or the
 * next component would inherit it.
 */
#include "engine/backend/ObjectPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/ImageGeometry.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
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
// Screen pixels. A placeholder narrower or lower than this becomes a square of this size, so
// far-off objects still show.
constexpr float kMinBoxPixels = 4.0f;
constexpr float kSizelessRegion = 0.2f; // world units across, on a bone of no length

// Hue from the name, fixed saturation and value: neighbours with different names look different.
Color HueColor(uint32_t hash)
{
    // The hue counted in sixths of the colour circle, from 0 up to but not including 6: a hash of
    // 210 gives 3.5, which selects case 3 below.
    float h = static_cast<float>(hash % 360u) / 60.0f;
    float s = 0.55f, v = 0.95f;
    // c is the gap between the strongest and weakest channel, x the channel in between, and m
    // lifts all three so that the strongest equals v. For h = 3.5, c is 0.5225, x 0.26125 and m
    // 0.4275, so the result is about (0.43, 0.69, 0.95).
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
    // The order follows the arguments and not their size: with x0 greater than x1 the left and
    // right corners change places, and the picture on the quad is mirrored. Sprite relies on this
    // for its flips.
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

constexpr float kInterfacePixelsPerUnit = 100.0f; // a sprite at 100 pixels per unit: a pixel per unit

// `part` (0..1 of a sprite) within the sprite's own part of its texture.
Rect PartOf(Rect spriteUv, Rect part)
{
    // For a sprite whose part starts at x 0.5 and is 0.25 wide, its right half (x 0.5, width 0.5)
    // starts at 0.625 and is 0.125 wide in the texture.
    return {spriteUv.x + part.x * spriteUv.width, spriteUv.y + part.y * spriteUv.height, part.width * spriteUv.width,
            part.height * spriteUv.height};
}

const std::string& ObjectName(const Component& c)
{
    // Static because the function returns a reference; a local string would be gone before the
    // caller could read it.
    static const std::string none;
    return c.GetGameObject() ? c.GetGameObject()->Name() : none;
}
} // namespace

ObjectPainter::MaterialLook ObjectPainter::LookOf(const Material* material)
{
    // The defaults change nothing: white, lightness 1, no offset, scale 1. Callers can therefore
    // pass a null material without a test of their own.
    MaterialLook look;
    if (!material)
        return look;
    // Only what the material sets counts: an unset colour would read as transparent black.
    if (material->HasProperty("_Color"))
        look.tint = material->GetColor("_Color");
    // A negative value is held at 0; a material that doesn't set the property keeps 1.
    if (material->HasProperty(kLightness))
        look.lightness = std::max(0.0f, material->GetFloat(kLightness));
    look.offset = material->GetTextureOffset("_MainTex");
    look.scale = material->GetTextureScale("_MainTex");
    return look;
}

Rect ObjectPainter::MaterialLook::Apply(Rect part) const
{
    // Scale comes first, then offset, so the result may leave 0..1: the whole picture with scale 2
    // and offset 0.25 becomes the part from 0.25 to 2.25. Callers hand it to Wrapped before
    // PartOf, which would otherwise reach into whatever lies beside the sprite in its texture.
    return {part.x * scale.x + offset.x, part.y * scale.y + offset.y, part.width * scale.x, part.height * scale.y};
}

Color ObjectPainter::PlaceholderColor(const std::string& name)
{
    // The same bytes give the same hash in each run, which std::hash doesn't promise. Unsigned
    // arithmetic wraps round by definition, and reading the bytes as unsigned char keeps the
    // result independent of whether plain char is signed.
    uint32_t hash = 2166136261u;
    for (unsigned char ch : name)
        hash = (hash ^ ch) * 16777619u;
    return HueColor(hash);
}

void ObjectPainter::Placeholder(PaintContext& ctx, const ScreenQuad& quad, const std::string& name, float alpha)
{
    ScreenQuad q = quad;
    Rect bounds = DrawList::Bounds(q);
    // One short side is enough: a strip of 100 by 2 pixels becomes a 4 by 4 square around its
    // centre.
    if (bounds.width < kMinBoxPixels || bounds.height < kMinBoxPixels)
    {
        Vector2 c = bounds.center();
        float h = kMinBoxPixels * 0.5f;
        q = DrawList::Box(Rect::MinMax(c.x - h, c.y - h, c.x + h, c.y + h));
    }
    Color tint = PlaceholderColor(name);
    // The fill is weaker than the outline and the name, so what lies behind the box stays visible.
    // The passed alpha scales all three together.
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
    // Without a sprite the box is one unit square, centred on the object.
    Vector2 size = sprite ? sprite->size() : Vector2{1.0f, 1.0f};
    Vector2 pivot = sprite ? sprite->pivot() : Vector2{0.5f, 0.5f};
    // The pivot is a fraction of the size and lands on the object's origin: a 2 by 1 sprite with
    // pivot (0.5, 0) covers x from -1 to 1 and y from 0 to 1.
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    // Mirroring turns the quad over about the object's origin; the painter sees it from the corners.
    if (renderer.flipX())
        x0 = -x0, x1 = -x1;
    if (renderer.flipY())
        y0 = -y0, y1 = -y1;
    MaterialLook look = LookOf(renderer.sharedMaterial().get());
    Color color = renderer.color() * look.tint;
    auto picture = _files.OfSprite(sprite);
    if (!picture)
    {
        Placeholder(ctx, LocalQuad(ctx, *t, x0, y0, x1, y1), ObjectName(renderer), color.a);
        return;
    }
    // A material's texture offset scrolls the picture, which repeats past its edges.
    ctx.list.SetLightness(look.lightness);
    // The cut is made in a unit square and each piece is then placed between x0 and x1, so a flip
    // moves the pieces as well as turning them over. With x0 = 1 and x1 = -1, the piece from 0 to
    // 0.5 runs from 1 to 0.
    for (const ImagePiece& piece : image_geometry::Wrapped(Rect::MinMax(0.0f, 0.0f, 1.0f, 1.0f),
                                                           look.Apply({0.0f, 0.0f, 1.0f, 1.0f})))
    {
        Rect l = piece.local;
        ScreenQuad q = LocalQuad(ctx, *t, x0 + (x1 - x0) * l.xMin(), y0 + (y1 - y0) * l.yMin(),
                                 x0 + (x1 - x0) * l.xMax(), y0 + (y1 - y0) * l.yMax());
        ctx.list.Image(q, picture->file, PartOf(picture->uv, piece.part), color);
    }
    ctx.list.SetLightness(1.0f);
}

void ObjectPainter::Skeleton(PaintContext& ctx, const SkeletonComponent& component)
{
    const engine::Skeleton* skeleton = component.GetSkeleton();
    // What a bone calls world is the skeleton's own space; SkeletonToWorld leads from there into
    // the scene, and the view leads on to pixels. Bone points need both steps.
    auto screen = [&](Vector2 p) { return ctx.view.ToScreen(component.SkeletonToWorld(p)); };
    Rect bounds;
    bool any = false;
    // Collects screen points to place the label by. The first point replaces the rectangle, since
    // a union with the default one would draw that rectangle's position into the bounds.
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
            // The three colours multiply, so an alpha of 0 in one of them hides the region, which
            // then doesn't widen the bounds either.
            Color color = skeleton->color * slot.color * a->color;
            if (color.a <= 0.0f)
                continue;
            // A region without a size stands along its bone, so a rig without pictures still shows
            // its limbs, each in a colour of its own.
            float w = a->width, h = a->height, x = a->x, y = a->y, rotation = a->rotation;
            if (w <= 0.0f || h <= 0.0f)
            {
                // A bone of length 2 gets a box of 2 by 0.8 centred at x = 1, halfway along it. A
                // bone without length gets 0.2 by 0.08 on its origin. The attachment's own offset
                // and rotation are dropped in both cases.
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
                // Turn about the region's centre first, then shift by its offset; the other way
                // round the region would swing about the bone's origin. At 90 degrees the point
                // (1, 0) turns to (0, 1) before x and y are added.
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
            // A bone points along its own x axis, so its tip is at (length, 0). One without length
            // is only the dot below.
            if (bone.Data().length > 0.0f)
            {
                Vector2 to = screen(bone.LocalToWorld({bone.Data().length, 0.0f}));
                ctx.list.Line(from, to, color, 2.0f);
                grow(to);
            }
            // Measured in pixels after projection, so the joint mark keeps its size at whatever
            // zoom.
            ctx.list.Fill(DrawList::Box({from.x - 2.0f, from.y - 2.0f, 4.0f, 4.0f}), color);
            grow(from);
        }
    }
    // With no skeleton, or nothing in it to show, the label still needs a place: the skeleton's
    // origin.
    if (!any)
        grow(screen({0.0f, 0.0f}));
    std::string label = ObjectName(component);
    // An object "Hero" playing "walk" reads "Hero: walk"; without an object name the animation
    // stands alone, with no colon.
    if (const AnimationState* state = component.GetAnimationState())
        if (const TrackEntry* entry = state->GetCurrent(0); entry && !entry->IsEmptyAnimation())
            label += (label.empty() ? "" : ": ") + entry->AnimationName();
    // The anchor (0.5, 0) is the middle of the label's lower edge, which keeps the text 4 pixels
    // clear of the bounds.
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
        // World-space positions skip the transform, or the object's own movement would be applied
        // to them a second time.
        points.push_back(ctx.view.ToScreen(line.useWorldSpace() ? p : t->TransformPoint(p)));
    }
    // Repeating the first point makes the closing stretch an ordinary segment: 4 positions give 5
    // points and 4 segments, and the blend runs through the last one too.
    if (line.loop())
        points.push_back(points.front());
    float ppu = ctx.view.PixelsPerUnit();
    size_t segments = points.size() - 1;
    for (size_t i = 0; i < segments; ++i)
    {
        // A segment has one colour and one width, taken at its middle: with 4 segments f is 0.125,
        // 0.375, 0.625 and 0.875. The blend goes by segment count, not by length.
        float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        // Widths are world units turned into pixels, regardless of the object's scale. The floor
        // of one pixel keeps thin or distant lines from vanishing.
        float width = std::max(1.0f, (line.startWidth() + (line.endWidth() - line.startWidth()) * f) * ppu);
        ctx.list.Line(points[i], points[i + 1], Color::Lerp(line.startColor(), line.endColor(), f), width);
    }
}

void ObjectPainter::Image(PaintContext& ctx, const engine::Image& image)
{
    const Transform* t = image.GetTransform();
    MaterialLook look = LookOf(image.material().get());
    Color color = image.EffectiveColor() * look.tint;
    if (!t || color.a <= 0.0f)
        return;
    Rect r = image.DrawnRect();
    const auto& sprite = image.activeSprite();
    // Three cases follow: a sprite with a picture is drawn from it, a sprite without one becomes a
    // placeholder, and no sprite at all means plain colour, filled in by the loop at the end.
    std::optional<Picture> picture = sprite ? _files.OfSprite(sprite.get()) : std::nullopt;
    if (sprite && !picture)
    {
        Placeholder(ctx, LocalQuad(ctx, *t, r), ObjectName(image), color.a);
        return;
    }
    ctx.list.SetLightness(look.lightness);
    std::vector<ImagePiece> pieces;
    // The cases only decide how r is cut and which part of the sprite each piece shows; drawing is
    // left to the loop below. The material's offset and scale enter in the default case alone.
    switch (image.type())
    {
    case ImageType::Filled:
        if (image.fillMethod() != ImageFillMethod::Horizontal && image.fillMethod() != ImageFillMethod::Vertical)
        {
            // A fan isn't made of rectangles, so it is drawn at once as triangles. This path skips
            // the end of the method and must reset the lightness itself.
            RadialFill(ctx, image, r, picture, color);
            ctx.list.SetLightness(1.0f);
            return;
        }
        pieces = LinearFill(image, r);
        break;
    case ImageType::Sliced:
        if (sprite && sprite->border() != Vector4{})
        {
            Vector4 b = sprite->border();
            Rect px = sprite->rect();
            // The border is in sprite pixels and is needed in two measures. For a sprite 64 pixels
            // wide at 50 pixels per unit, unit is 2, so a border of 16 takes 32 local units of the
            // image and 0.25 of the sprite.
            float unit = kInterfacePixelsPerUnit / sprite->pixelsPerUnit();
            pieces = image_geometry::Sliced(r, {b.x * unit, b.y * unit, b.z * unit, b.w * unit},
                                            {b.x / px.width, b.y / px.height, b.z / px.width, b.w / px.height});
            break;
        }
        pieces = {{r, {0.0f, 0.0f, 1.0f, 1.0f}}};
        break;
    case ImageType::Tiled:
        if (sprite)
        {
            float unit = kInterfacePixelsPerUnit / sprite->pixelsPerUnit();
            // A 64 pixel sprite at 50 pixels per unit repeats every 128 local units: an image 300
            // wide shows two whole tiles and 44 units of a third.
            Vector2 tile{sprite->rect().width * unit, sprite->rect().height * unit};
            Vector4 b = sprite->border();
            Rect px = sprite->rect();
            // The border is divided by the sprite's pixel size below, so a sprite with an empty
            // rectangle takes the plain tiling instead.
            if (b != Vector4{} && px.width > 0.0f && px.height > 0.0f)
                pieces = image_geometry::TiledWithBorder(
                    r, {b.x * unit, b.y * unit, b.z * unit, b.w * unit},
                    {b.x / px.width, b.y / px.height, b.z / px.width, b.w / px.height}, tile);
            else
                pieces = image_geometry::Tiled(r, tile);
            break;
        }
        pieces = {{r, {0.0f, 0.0f, 1.0f, 1.0f}}};
        break;
    default:
        pieces = image_geometry::Wrapped(r, look.Apply({0.0f, 0.0f, 1.0f, 1.0f}));
        break;
    }
    for (const ImagePiece& piece : pieces)
    {
        ScreenQuad q = LocalQuad(ctx, *t, piece.local);
        if (picture)
            ctx.list.Image(q, picture->file, PartOf(picture->uv, piece.part), color);
        else
            ctx.list.Fill(q, color);
    }
    ctx.list.SetLightness(1.0f);
}

std::vector<ImagePiece> ObjectPainter::LinearFill(const engine::Image& image, Rect r)
{
    float f = image.fillAmount();
    // No pieces means nothing is drawn, not even the plain colour.
    if (f <= 0.0f)
        return {};
    bool fromFar = image.fillOrigin() == 1; // right or top
    if (image.fillMethod() == ImageFillMethod::Horizontal)
    {
        float w = r.width * f;
        // Rectangle and sprite part are cut by the same fraction, so the picture is uncovered
        // rather than squeezed. An image 200 wide, filled to 0.25 from the right, shows its last
        // 50 units with the sprite from 0.75 to 1.
        return {{fromFar ? Rect(r.xMax() - w, r.y, w, r.height) : Rect(r.x, r.y, w, r.height),
                 fromFar ? Rect(1.0f - f, 0.0f, f, 1.0f) : Rect(0.0f, 0.0f, f, 1.0f)}};
    }
    float h = r.height * f;
    return {{fromFar ? Rect(r.x, r.yMax() - h, r.width, h) : Rect(r.x, r.y, r.width, h),
             fromFar ? Rect(0.0f, 1.0f - f, 1.0f, f) : Rect(0.0f, 0.0f, 1.0f, f)}};
}

void ObjectPainter::RadialFill(PaintContext& ctx, const engine::Image& image, Rect r,
                               const std::optional<Picture>& picture, Color color)
{
    std::vector<Vector2> fan =
        image_geometry::RadialFan(image.fillMethod(), image.fillOrigin(), image.fillClockwise(), image.fillAmount());
    // A triangle needs the centre and two edge points.
    if (fan.size() < 3)
        return;
    // Dereferenced without a test because Image has returned already when there is no transform.
    const Transform& t = *image.GetTransform();
    auto toScreen = [&](Vector2 p) {
        return ctx.view.ToScreen(t.TransformPoint({r.x + p.x * r.width, r.y + p.y * r.height, 0.0f}));
    };
    Rect uv = picture ? picture->uv : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    auto toUv = [&](Vector2 p) { return Vector2{uv.x + p.x * uv.width, uv.y + p.y * uv.height}; };
    std::vector<Vector2> vertices, uvs;
    // The fan is unrolled into separate triangles that share the centre: 5 points give 3
    // triangles, so 9 vertices. Both mappings start from the same unit-square point, which keeps
    // the picture in register with the shape.
    for (size_t i = 1; i + 1 < fan.size(); ++i)
        for (Vector2 p : {fan[0], fan[i], fan[i + 1]})
        {
            vertices.push_back(toScreen(p));
            uvs.push_back(toUv(p));
        }
    std::vector<Color> colors(vertices.size(), color);
    ctx.list.Triangles(std::move(vertices), std::move(colors), picture ? picture->file : std::string(), std::move(uvs));
}

void ObjectPainter::RawImage(PaintContext& ctx, const engine::RawImage& image)
{
    const Transform* t = image.GetTransform();
    MaterialLook look = LookOf(image.material().get());
    Color color = image.EffectiveColor() * look.tint;
    if (!t || color.a <= 0.0f)
        return;
    ScreenQuad q = LocalQuad(ctx, *t, image.LocalRect());
    ctx.list.SetLightness(look.lightness);
    const Texture* texture = image.texture().get();
    // A UV rectangle (and the material's offset and scale) past 0..1 repeats the picture.
    std::vector<ImagePiece> pieces = image_geometry::Wrapped(image.LocalRect(), look.Apply(image.uvRect()));
    // The cast of a null texture gives null, so an image without a texture falls through to the
    // branches below, as does a render texture that has no pixels.
    if (auto* target = dynamic_cast<const RenderTexture*>(texture); target && target->Pixels())
    {
        // A video's frames (or another picture made at run time).
        std::shared_ptr<const PixelImage> pixels(target->Pixels());
        // These pixels are a whole picture of their own, so a piece's part is used directly,
        // without PartOf.
        for (const ImagePiece& piece : pieces)
            ctx.list.Image(LocalQuad(ctx, *t, piece.local), pixels, piece.part, color);
    }
    else if (auto picture = _files.OfTexture(texture, {0.0f, 0.0f, 1.0f, 1.0f}))
        for (const ImagePiece& piece : pieces)
            ctx.list.Image(LocalQuad(ctx, *t, piece.local), picture->file, PartOf(picture->uv, piece.part), color);
    else
        // A render texture nothing has drawn into yet, or a texture without a file.
        Placeholder(ctx, q, ObjectName(image), color.a);
    ctx.list.SetLightness(1.0f);
}

void ObjectPainter::Text(PaintContext& ctx, const engine::Text& text)
{
    const Transform* t = text.GetTransform();
    std::shared_ptr<Material> fontMaterial = text.fontSharedMaterial();
    Color color = text.EffectiveColor() * LookOf(fontMaterial.get()).tint;
    if (!t || color.a <= 0.0f || text.text().empty())
        return;
    std::string font = text.font() ? text.font()->File() : std::string();
    // The font material's underlay is a dark shadow behind the letters (subtitles over a video).
    bool underlay = fontMaterial && fontMaterial->IsKeywordEnabled("UNDERLAY_ON");
    // SetLastShadow isn't told which command it is for, so it has to follow its Text call with
    // nothing added in between.
    auto put = [&](Vector2 at, const std::string& s, float px, Vector2 anchor, const std::string& f) {
        ctx.list.Text(at, s, px, color, anchor, f);
        if (underlay && !s.empty())
            ctx.list.SetLastShadow();
    };
    auto screen = [&](float x, float y) { return ctx.view.ToScreen(t->TransformPoint({x, y, 0.0f})); };
    const TextInfo& info = text.textInfo();
    if (info.characterCount == 0)
    {
        // Not laid out (no font): the string in the middle of its box, so it still shows.
        Rect r = text.LocalRect();
        Vector2 c = screen(r.center().x, r.center().y);
        // The font size is in local units; the screen distance between two points that far apart
        // includes the scale of object and view, and rotation doesn't disturb it. Size 36 under a
        // total scale of 1.5 gives 54 pixels.
        float px = Vector2::Distance(c, screen(r.center().x, r.center().y + text.fontSize()));
        put(c, text.text(), px, {0.5f, 0.5f}, {});
        return;
    }
    for (const TextLineInfo& line : info.lineInfo)
    {
        std::u32string chars;
        float left = 0.0f;
        bool first = true;
        // The last index is inclusive; the second test stops a line that reaches beyond the
        // laid-out characters.
        for (int i = line.firstCharacterIndex; i <= line.lastCharacterIndex && i < info.characterCount; ++i)
        {
            const TextCharacterInfo& ci = info.characterInfo[static_cast<size_t>(i)];
            if (ci.character == U'\n')
                continue;
            // The layout has already applied the alignment, so the first character's origin is
            // where the line starts. Line breaks are skipped before this and can't set it.
            if (first)
                left = ci.origin;
            first = false;
            chars.push_back(ci.character);
        }
        // Leading spaces stay, since left was measured from them. A line of nothing but spaces
        // ends up empty and is skipped.
        while (!chars.empty() && chars.back() == U' ')
            chars.pop_back();
        if (chars.empty())
            continue;
        // The rendered line's box stands on the descender; its height on screen sets the pixel size.
        Vector2 bottom = screen(left, line.descender);
        float px = Vector2::Distance(bottom, screen(left, line.descender + text.fontSize()));
        // The line goes out as one string: only its start comes from the layout, and the spacing
        // inside it is left to the font that draws it.
        put(bottom, TextLayout::EncodeUtf8(chars), px, {0.0f, 0.0f}, font);
    }
}

void ObjectPainter::Mesh(PaintContext& ctx, const MeshRenderer& renderer)
{
    const Transform* t = renderer.GetTransform();
    std::shared_ptr<engine::Mesh> mesh = renderer.DrawnMesh();
    if (!t || !mesh)
        return;
    const std::vector<Vector3>& vertices = mesh->vertices();
    const std::vector<Vector2>& meshUv = mesh->uv();
    const std::vector<Color>& meshColors = mesh->colors();
    std::vector<std::shared_ptr<Material>> materials = renderer.sharedMaterials();
    // Projected once for the whole mesh, because sub-meshes index into the same vertices.
    std::vector<Vector2> screen(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        screen[i] = ctx.view.ToScreen(t->TransformPoint(vertices[i]));
    for (int sub = 0; sub < mesh->subMeshCount(); ++sub)
    {
        const std::vector<int>& indices = mesh->GetTriangles(sub);
        if (indices.size() < 3)
            continue;
        // Sub-meshes beyond the list share the last material: with 2 materials, sub-mesh 2 uses
        // material 1.
        const Material* material = materials.empty()
                                       ? nullptr
                                       : materials[std::min(static_cast<size_t>(sub), materials.size() - 1)].get();
        MaterialLook look = LookOf(material);
        std::optional<Picture> picture = material ? _files.OfTexture(material->mainTexture().get()) : std::nullopt;
        std::vector<Vector2> points, uvs;
        std::vector<Color> colors;
        // An incomplete triple at the end is left out: 7 indices give 2 triangles.
        for (size_t k = 0; k + 2 < indices.size(); k += 3)
            for (size_t j = 0; j < 3; ++j)
            {
                // A negative index turns into a huge unsigned number, so the one comparison below
                // catches both ends.
                auto v = static_cast<size_t>(indices[k + j]);
                if (v >= screen.size())
                    continue;
                points.push_back(screen[v]);
                colors.push_back((v < meshColors.size() ? meshColors[v] : Color::White()) * look.tint);
                Vector2 uv = v < meshUv.size() ? meshUv[v] : Vector2{};
                // The material's offset and scale act on the mesh's own coordinates and must come
                // before the mapping into the picture's part; afterwards they would scale the
                // part's position as well.
                uv = {uv.x * look.scale.x + look.offset.x, uv.y * look.scale.y + look.offset.y};
                if (picture)
                    uv = {picture->uv.x + uv.x * picture->uv.width, picture->uv.y + uv.y * picture->uv.height};
                uvs.push_back(uv);
            }
        if (points.size() % 3 != 0)
            continue; // an index past the vertices: the mesh refused it already
        ctx.list.SetLightness(look.lightness);
        ctx.list.Triangles(std::move(points), std::move(colors), picture ? picture->file : std::string(),
                           std::move(uvs));
        ctx.list.SetLightness(1.0f);
    }
}

void ObjectPainter::Particles(PaintContext& ctx, const ParticleSystem& system)
{
    const Transform* t = system.GetTransform();
    if (!t || system.particleCount() == 0)
        return;
    system.GetParticles(_particles);
    bool local = system.simulationSpace() == ParticleSystemSimulationSpace::Local;
    std::vector<Vector2> points;
    std::vector<Color> colors;
    // Two triangles of three vertices for each particle.
    points.reserve(_particles.size() * 6);
    colors.reserve(_particles.size() * 6);
    for (const Particle& p : _particles)
    {
        if (p.startColor.a <= 0.0f)
            continue;
        // Only the centre goes through the transform. Size and rotation are applied afterwards in
        // the world's xy plane, so the object's scale spreads local particles apart without
        // enlarging them.
        Vector3 at = local ? t->TransformPoint(p.position) : p.position;
        float hw = p.startSize3D.x * 0.5f, hh = p.startSize3D.y * 0.5f;
        float c = std::cos(p.rotation * Mathf::Deg2Rad), s = std::sin(p.rotation * Mathf::Deg2Rad);
        Vector2 corner[4];
        const Vector2 offsets[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
        for (size_t i = 0; i < 4; ++i)
        {
            Vector2 o = offsets[i];
            corner[i] = ctx.view.ToScreen({at.x + o.x * c - o.y * s, at.y + o.x * s + o.y * c, at.z});
        }
        // Corners 0, 1, 2 and 0, 2, 3 are the two halves of the square, joined along the diagonal
        // from 0 to 2.
        for (size_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        {
            points.push_back(corner[i]);
            colors.push_back(p.startColor);
        }
    }
    ctx.list.Triangles(std::move(points), std::move(colors));
}

void ObjectPainter::ColliderPlaceholder(PaintContext& ctx, const Collider2D& collider)
{
    Rect b = collider.bounds();
    ScreenQuad q;
    const Vector2 corners[4] = {{b.xMin(), b.yMin()}, {b.xMin(), b.yMax()}, {b.xMax(), b.yMax()}, {b.xMax(), b.yMin()}};
    // The bounds are in world space already, so the corners go straight to the view. The transform
    // lends only the depth, which a flat rectangle lacks.
    for (size_t i = 0; i < 4; ++i)
        q[i] = ctx.view.ToScreen({corners[i].x, corners[i].y, collider.GetTransform()->position().z});
    Placeholder(ctx, q, ObjectName(collider));
}

} // namespace engine

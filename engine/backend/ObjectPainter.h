#pragma once
// Puts one component's look into the frame's draw list, through the context's view (the main
// camera for the world, the canvas's view for the interface):
//
// - a sprite renderer: its sprite's picture, tinted and mirrored; a sprite without a picture on
//   disk (or no sprite) is a placeholder - a box of the sprite's size tinted by the object's name,
//   with the name on it;
// - a skeleton: every slot's region attachment (its picture, or a box in the attachment's colour;
//   a region without a size is a box along its bone), the bones as lines, and the object's name
//   with the animation playing on track 0;
// - a line renderer: its polyline, colours and widths blended from start to end;
// - a mesh renderer: its mesh's triangles, sub-mesh i through material i (its "_MainTex" picture,
//   tint and lightness) and the vertex colours;
// - a particle system: each live particle a square of its size and colour;
// - interface images: plain colour without a sprite; simple, sliced (the sprite's border kept
//   unstretched), tiled, or filled (horizontal, vertical, radial 90/180/360 from the fill origin,
//   either way round); raw images, from their texture's file or the pixels a video drew into it;
//   texts line by line, in the text's font at its size on screen, with a shadow while the font
//   material's underlay is on;
// - materials of sprites and images: the tint, lightness and texture offset and scale (LookOf);
// - a placeholder for an object that only has a collider (what can be tapped stays visible).
//
// Every command carries the object's path as its owner.

#include <optional>
#include <string>
#include <vector>

#include "engine/backend/FramePainters.h"
#include "engine/backend/ImageGeometry.h"
#include "engine/backend/PictureFiles.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"

namespace engine
{

class Collider2D;
class GameObject;
class Image;
class LineRenderer;
class Material;
class MeshRenderer;
class ParticleSystem;
class RawImage;
class SkeletonComponent;
class SpriteRenderer;
class Text;

class ObjectPainter
{
public:
    explicit ObjectPainter(PictureFiles& files) : _files(files) {}

    void Sprite(PaintContext& ctx, const SpriteRenderer& renderer);
    void Skeleton(PaintContext& ctx, const SkeletonComponent& skeleton);
    void Line(PaintContext& ctx, const LineRenderer& line);
    void Mesh(PaintContext& ctx, const MeshRenderer& renderer);
    void Particles(PaintContext& ctx, const ParticleSystem& system);
    void Image(PaintContext& ctx, const engine::Image& image);
    void RawImage(PaintContext& ctx, const engine::RawImage& image);
    void Text(PaintContext& ctx, const engine::Text& text);
    void ColliderPlaceholder(PaintContext& ctx, const Collider2D& collider);

    // A box tinted by `name` with the name on it.
    static void Placeholder(PaintContext& ctx, const ScreenQuad& quad, const std::string& name, float alpha = 1.0f);
    // The placeholder tint for an object of that name: the same name always gets the same colour.
    static Color PlaceholderColor(const std::string& name);

    // What a material changes in a picture: its "_Color" tints, its "_LightnessMod" brightens, and
    // the offset and scale of its "_MainTex" move and repeat the picture.
    struct MaterialLook
    {
        Color tint = Color::White();
        float lightness = 1.0f;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
        // A part of the picture (0..1) as the material's offset and scale show it.
        Rect Apply(Rect part) const;
    };
    static MaterialLook LookOf(const Material* material);
    static constexpr const char* kLightness = "_LightnessMod";

private:
    static std::vector<ImagePiece> LinearFill(const engine::Image& image, Rect r);
    void RadialFill(PaintContext& ctx, const engine::Image& image, Rect r, const std::optional<Picture>& picture,
                    Color color);

    PictureFiles& _files;
    std::vector<Particle> _particles; // reused from frame to frame
};

} // namespace engine

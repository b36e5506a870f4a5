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
// - interface images (plain colour without a sprite; horizontal and vertical fills), raw images
//   and texts (line by line, in the text's font at its size on screen);
// - a placeholder for an object that only has a collider (what can be tapped stays visible).
//
// Every command carries the object's path as its owner.

#include <string>

#include "engine/backend/FramePainters.h"
#include "engine/backend/PictureFiles.h"
#include "engine/math/Color.h"

namespace engine
{

class Collider2D;
class GameObject;
class Image;
class LineRenderer;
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
    void Image(PaintContext& ctx, const engine::Image& image);
    void RawImage(PaintContext& ctx, const engine::RawImage& image);
    void Text(PaintContext& ctx, const engine::Text& text);
    void ColliderPlaceholder(PaintContext& ctx, const Collider2D& collider);

    // A box tinted by `name` with the name on it.
    static void Placeholder(PaintContext& ctx, const ScreenQuad& quad, const std::string& name, float alpha = 1.0f);
    // The placeholder tint for an object of that name: the same name always gets the same colour.
    static Color PlaceholderColor(const std::string& name);

private:
    PictureFiles& _files;
};

} // namespace engine

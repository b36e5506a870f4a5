#pragma once
// The shapes an interface image is drawn as, in its local plane: pieces of the rectangle each
// showing a part of the sprite (sliced frames, tiles, a picture scrolled past its edge), and the
// fan of a radial fill. Sprite parts are 0..1 of the sprite, origin bottom-left.

#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/widgets/Image.h"

namespace engine
{

struct ImagePiece
{
    Rect local; // where, in the image's local plane
    Rect part;  // which part of the sprite, 0..1
};

namespace image_geometry
{
// Nine pieces (fewer where a border is 0): the corners keep their size, the edges stretch one way,
// the middle both. `border` is left, bottom, right, top in local units, `borderPart` the same as
// parts of the sprite. Borders wider than the rectangle shrink together so the corners meet.
std::vector<ImagePiece> Sliced(Rect r, Vector4 border, Vector4 borderPart);
// The sprite repeated at `tile` (local units) from the rectangle's bottom-left corner; the last row
// and column show only the part that fits. Very small tiles grow so that at most a few thousand are
// drawn.
std::vector<ImagePiece> Tiled(Rect r, Vector2 tile);
// A tiled sprite with a border: the corners keep their size as in a sliced frame, the edges repeat
// along their length and the middle in both directions, each at the sprite's own size (`tile`, local
// units). `border` and `borderPart` as for Sliced.
std::vector<ImagePiece> TiledWithBorder(Rect r, Vector4 border, Vector4 borderPart, Vector2 tile);
// The rectangle showing the sprite part `part`, which may run past 0..1 (a material's offset and
// scale): split where the picture repeats, so each piece's part lies within 0..1.
std::vector<ImagePiece> Wrapped(Rect r, Rect part);
// A radial fill of `amount` (0..1) as a fan in the unit square: the first point is the centre the
// fill turns around, the others run along the square's edge from where the fill starts. Empty when
// nothing shows. The origin counts as the image's fillOrigin does for that method.
std::vector<Vector2> RadialFan(ImageFillMethod method, int origin, bool clockwise, float amount);
} // namespace image_geometry

} // namespace engine

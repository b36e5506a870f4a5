#pragma once
// The camera image effects of one frame, applied to the picture the window drew. The effects draw
// textures into textures through materials (the render output records those draws); this pass runs
// the recorded draws in order over real pixels: a render texture nobody drew into yet is the
// camera's picture, a draw to the screen gives the frame's new picture. What a draw does is read
// from the material's parameters, as the game's shaders would:
//
// - "_BlendText" (a texture): laid over the picture in an overlay blend by the texture's alpha; the
//   texture spans the picture's height, and across the band from "_Offset" (float, part of the
//   width) that is "_Ratio" of the width wide;
// - "_Lights", "_Midtones", "_Shadows" (vectors of channel factors, 1 unchanged): each tonal range
//   of the picture scaled by its factors, the ranges blending smoothly by brightness; a range not
//   set stays unchanged;
// - "_HSL" (hue in degrees, saturation and lightness as amounts added, 0 unchanged);
// - tap offsets (a multi-tap draw): the average of the source at those offsets, in its texels;
// - anything else, and no material: a plain copy, scaled to the destination's size.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderOutput.h"

namespace engine
{

class Texture;

class ImageEffectPass
{
public:
    // The pixels of a texture from content (an overlay's picture); none when it cannot be read.
    using Loader = std::function<std::optional<PixelImage>(const Texture&)>;

    // Runs `draws` over `frame`; true when one of them reached the screen (then `frame` holds the
    // result). `loader` null: textures from content read as nothing (the draw is skipped).
    static bool Run(const std::vector<BlitCommand>& draws, PixelImage& frame, const Loader& loader);
    // Reads a content texture's file with the image library.
    static std::optional<PixelImage> LoadFile(const Texture& texture);
};

} // namespace engine

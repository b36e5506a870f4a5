#pragma once
// A copy of the pixels of one drawn frame, read back from the renderer (tests, screenshots).

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine
{

class ScreenCapture
{
public:
    ScreenCapture() = default;
    // `rgba`: rows from the top, four bytes per pixel.
    ScreenCapture(int width, int height, std::vector<uint8_t> rgba);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _rgba.empty(); }
    const std::vector<uint8_t>& Rgba() const { return _rgba; }

    // The pixel at engine screen coordinates (origin bottom-left); clear outside the picture.
    Color Pixel(int x, int y) const;
    // How many different colours the picture has, up to `limit` (a blank frame has one).
    size_t DistinctColors(size_t limit = 64) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _rgba;
};

} // namespace engine

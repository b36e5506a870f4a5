/*
 * Checks, reads and counts the colours of one frame's RGBA bytes. A buffer whose length does not
 * match its size becomes an empty capture, so the readers index it without further checks.
 */
#include "engine/backend/ScreenCapture.h"

#include <cstring>
#include <unordered_set>

namespace engine
{

ScreenCapture::ScreenCapture(int width, int height, std::vector<uint8_t> rgba)
    : _width(width), _height(height), _rgba(std::move(rgba))
{
    if (_width <= 0 || _height <= 0 || _rgba.size() != static_cast<size_t>(_width) * _height * 4)
    {
        _width = _height = 0;
        _rgba.clear();
    }
}

Color ScreenCapture::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return Color::Clear();
    // Stored rows run from the top: at height 10, y = 0 reads row 9.
    size_t row = static_cast<size_t>(_height - 1 - y);
    const uint8_t* p = &_rgba[(row * _width + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

size_t ScreenCapture::DistinctColors(size_t limit) const
{
    std::unordered_set<uint32_t> seen;
    for (size_t i = 0; i + 3 < _rgba.size() && seen.size() < limit; i += 4)
    {
        uint32_t v;
        std::memcpy(&v, &_rgba[i], 4);
        seen.insert(v);
    }
    return seen.size();
}

} // namespace engine

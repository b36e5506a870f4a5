#pragma once
// Pixels made at run time (a decoded video frame, a camera's picture after its image effects):
// rows from the top, four bytes (RGBA) a pixel. `version` grows with every change, so a painter
// knows when to take them again.

#include <cstdint>
#include <vector>

namespace engine
{

struct PixelImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint64_t version = 0;
};

} // namespace engine

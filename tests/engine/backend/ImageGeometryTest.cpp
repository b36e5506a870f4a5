#include <gtest/gtest.h>

#include "engine/backend/ImageGeometry.h"

using namespace engine;

namespace
{

// A 12-unit sprite with a 4-unit border tiled over 28 x 20: corners once at their size, the 4-unit
// middle of each edge repeated along it (the last repeat cut), the middle repeated both ways.
TEST(ImageGeometryTest, ATiledSpriteWithABorderKeepsItsCornersAndRepeatsItsMiddle)
{
    const float third = 1.0f / 3.0f;
    std::vector<ImagePiece> pieces =
        image_geometry::TiledWithBorder({0, 0, 28, 20}, {4, 4, 4, 4}, {third, third, third, third}, {12, 12});
    int corners = 0, bottomEdge = 0, middle = 0;
    for (const ImagePiece& p : pieces)
    {
        EXPECT_GE(p.part.xMin(), -1e-5f);
        EXPECT_LE(p.part.xMax(), 1.0f + 1e-5f);
        bool left = p.local.xMin() < 4.0f - 1e-4f, right = p.local.xMax() > 24.0f + 1e-4f;
        bool low = p.local.yMin() < 4.0f - 1e-4f, high = p.local.yMax() > 16.0f + 1e-4f;
        if ((left || right) && (low || high))
        {
            ++corners;
            EXPECT_NEAR(p.local.width, 4.0f, 1e-4f);
            EXPECT_NEAR(p.part.width, third, 1e-4f);
        }
        else if (low)
        {
            ++bottomEdge;
            EXPECT_NEAR(p.part.yMin(), 0.0f, 1e-5f);
            EXPECT_NEAR(p.part.xMin(), third, 1e-4f) << "each repeat starts at the middle part's start";
        }
        else if (!left && !right && !high)
            ++middle;
    }
    EXPECT_EQ(corners, 4);
    EXPECT_EQ(bottomEdge, 5) << "20 units of edge in 4-unit repeats";
    EXPECT_EQ(middle, 5 * 3) << "20 x 12 units of middle in 4 x 4 repeats";
}

} // namespace

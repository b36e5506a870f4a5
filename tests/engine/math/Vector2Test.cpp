#include <gtest/gtest.h>

#include "engine/math/Vector2.h"

namespace
{

using engine::Vector2;

TEST(Vector2Test, SignedAngleIsCounterClockwisePositiveWithinAHalfTurn)
{
    struct Case
    {
        Vector2 from, to;
        float degrees;
    };
    const Case cases[] = {
        {{1, 0}, {0, 1}, 90.0f},
        {{1, 0}, {0, -1}, -90.0f},
        {{0, 1}, {1, 0}, -90.0f},
        {{1, 0}, {1, 1}, 45.0f},
        {{2, 0}, {5, 0}, 0.0f},          // lengths do not matter
        {{1, 0}, {-1, 0.001f}, 179.94f}, // just short of a half turn either way
        {{1, 0}, {-1, -0.001f}, -179.94f},
        {{-1, -1}, {-1, 1}, -90.0f},     // across the negative x axis
        {{0, 0}, {1, 0}, 0.0f},          // no direction: no angle
        {{1, 0}, {0, 0}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.degrees, 0.01f);
    }
    EXPECT_NEAR(std::abs(Vector2::SignedAngle({1, 0}, {-1, 0})), 180.0f, 1e-4f);
}

} // namespace

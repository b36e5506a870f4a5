/*
 * Checks how a line of points becomes a flat strip of triangles, from the finished mesh down to
 * the helper steps. A point gives two vertices, right-hand side first, and the expected indices
 * and texture coordinates rest on that pairing. The mitre test pins the corner helper to numbers
 * worked by hand. The last test then uses the same helpers to build its expected vertices, so a
 * wrong helper should show up in the mitre test first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/visuals/LinePolygon.h"
#include "engine/render/Mesh.h"

using engine::Vector2;

namespace
{

void ExpectNear(Vector2 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(LinePolygonTest, AStraightLineGivesTwoSidesPerPointAndTwoTrianglesPerSegment)
{
    auto mesh = LinePolygon::CreateMesh({{0, 0}, {1, 0}, {2, 0}}, 0.1f);
    ASSERT_EQ(mesh->vertices().size(), 6u);
    EXPECT_EQ(mesh->vertices()[0], (engine::Vector3{0, 0, -0.1f})) << "right-hand side first, stored as (x, 0, y)";
    EXPECT_EQ(mesh->vertices()[1], (engine::Vector3{0, 0, 0.1f}));
    EXPECT_EQ(mesh->vertices()[5], (engine::Vector3{2, 0, 0.1f}));
    // Segment k uses vertices 2k to 2k + 3, and its two triangles share the edge between 2k + 1
    // and 2k + 2: k = 1 gives 2, 3, 4 and 4, 3, 5.
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5}));
    // The first coordinate counts the points along the line; the second is 1 on the right-hand
    // side and 0 on the left.
    EXPECT_EQ(mesh->uv(), (std::vector<Vector2>{{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}}));
    EXPECT_EQ(mesh->bounds().size.x, 2.0f);
}

TEST(LinePolygonTest, FewerThanTwoPointsGiveNothing)
{
    EXPECT_TRUE(LinePolygon::CreateLineVerticies({{1, 1}}, 0.1f).empty());
    // The coordinates live in a static member, so a line that is too short must leave it empty,
    // not holding those of an earlier line.
    EXPECT_TRUE(LinePolygon::uvs.empty());
    EXPECT_TRUE(LinePolygon::CreateTriangles(1).empty());
}

TEST(LinePolygonTest, TheMitrePairMeetsTheSideLinesOfBothSegments)
{
    // A right angle: along x, then up.
    auto previous = LinePolygon::CalculateUpDownPoints({0, 0}, 0.0f, 1.0f, 0.1f);
    auto current = LinePolygon::CalculateUpDownPoints({1, 0}, 1.0f, 0.0f, 0.1f);
    // The right-hand sides run along y = -0.1 and x = 1.1, the left-hand ones along y = 0.1 and x
    // = 0.9; the mitre is where each two cross.
    auto mitre = LinePolygon::CalculateMidiumPoint(previous, current, 0.0f, 1.0f, 1.0f, 0.0f);
    ExpectNear(mitre.first, {1.1f, -0.1f});
    ExpectNear(mitre.second, {0.9f, 0.1f});

    // Parallel sides never cross, so the result is halfway between the two pairs: x = (0 + 4) / 2
    // = 2.
    auto parallel = LinePolygon::CalculateMidiumPoint({{0, 0}, {0, 2}}, {{4, 0}, {4, 2}}, 0.0f, 1.0f, 0.0f, 1.0f);
    ExpectNear(parallel.first, {2, 0});
    ExpectNear(parallel.second, {2, 2});
}

TEST(LinePolygonTest, MitresStartWhereTheLineHasTurnedTwoRadiansFromItsFirstSegment)
{
    // Unit segments turning 0.45 rad at every point: no single bend is sharp.
    std::vector<Vector2> points{{0, 0}};
    std::vector<float> dir;
    for (int k = 0; k < 7; ++k)
    {
        dir.push_back(-1.5f + 0.45f * static_cast<float>(k));
        points.push_back(points.back() + Vector2{std::cos(dir.back()), std::sin(dir.back())});
    }
    std::vector<Vector2> v = LinePolygon::CreateLineVerticies(points, 0.1f);
    ASSERT_EQ(v.size(), 16u);
    for (size_t h = 1; h + 1 < points.size(); ++h)
    {
        SCOPED_TRACE(h);
        auto plain = LinePolygon::CalculateUpDownPoints(points[h], std::sin(dir[h]), std::cos(dir[h]), 0.1f);
        // Point 4 has turned 4 * 0.45 = 1.8 rad and keeps its plain pair; point 5, at 2.25 rad, is
        // the first past two radians.
        if (h < 5)
        {
            ExpectNear(v[2 * h], plain.first);
            continue;
        }
        // Turned 2.25 rad and more: the mitre of the previous plain pair and this one.
        auto before = LinePolygon::CalculateUpDownPoints(points[h - 1], std::sin(dir[h - 1]), std::cos(dir[h - 1]), 0.1f);
        auto mitre = LinePolygon::CalculateMidiumPoint(before, plain, std::sin(dir[h - 1]), std::cos(dir[h - 1]),
                                                       std::sin(dir[h]), std::cos(dir[h]));
        ExpectNear(v[2 * h], mitre.first);
        ExpectNear(v[2 * h + 1], mitre.second);
        // Without this the test could pass with no mitre at all, if both results happened to
        // coincide.
        EXPECT_GT(Vector2::Distance(v[2 * h], plain.first), 1e-3f);
    }
}

} // namespace

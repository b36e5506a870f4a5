/*
 * Each point is offset sideways by the heading of the segment that leaves it, sharp turns replace
 * that pair with line crossings, and consecutive pairs are then indexed as quads. CreateMesh
 * drives these steps and lays the 2D result in the xz plane. Texture coordinates leave
 * CreateLineVerticies through the static uvs rather than its return value, so they must be read
 * before another call overwrites them.
 */
#include "core/visuals/LinePolygon.h"

#include <cmath>

#include "engine/render/Mesh.h"

using engine::Vector2;

namespace
{
// The crossing of the line through p1 along angle 1 and the line through p2 along angle 2; the
// midpoint of p1 and p2 when the lines are parallel.
Vector2 Crossing(Vector2 p1, Vector2 p2, float sin1, float cos1, float sin2, float cos2)
{
    // The sine of angle 2 minus angle 1, which is also the determinant of the two line equations x
    // * sin - y * cos = constant. For a line along 0 degrees through (0, -1) and one along 90
    // degrees through (1, 0), a, b and f are all 1 and the crossing is (1, -1).
    float a = cos1 * sin2 - sin1 * cos2;
    if (a == 0.0f)
        return (p1 + p2) * 0.5f;
    float b = p1.x * sin1 - p1.y * cos1;
    float f = p2.x * sin2 - p2.y * cos2;
    return {(b * cos2 - f * cos1) / -a, (f * sin1 - b * sin2) / a};
}

float Direction(Vector2 from, Vector2 to) { return std::atan2(to.y - from.y, to.x - from.x); }
} // namespace

LinePolygon::SidePair LinePolygon::CalculateUpDownPoints(Vector2 p, float sinTheta, float cosTheta, float width)
{
    return {{p.x + sinTheta * width, p.y - cosTheta * width}, {p.x - sinTheta * width, p.y + cosTheta * width}};
}

LinePolygon::SidePair LinePolygon::CalculateMidiumPoint(const SidePair& previous, const SidePair& current, float sin1,
                                                        float cos1, float sin2, float cos2)
{
    // Each side is crossed only with the same side, which keeps the (down, up) order the triangles
    // rely on.
    return {Crossing(previous.first, current.first, sin1, cos1, sin2, cos2),
            Crossing(previous.second, current.second, sin1, cos1, sin2, cos2)};
}

std::vector<Vector2> LinePolygon::CreateLineVerticies(const std::vector<Vector2>& points, float width)
{
    std::vector<Vector2> out;
    uvs.clear();
    size_t n = points.size();
    if (n < 2)
        return out;
    out.reserve(2 * n);
    uvs.reserve(2 * n);
    auto emit = [&](const SidePair& pair, size_t k) {
        out.push_back(pair.first);
        out.push_back(pair.second);
        uvs.push_back({static_cast<float>(k), 1.0f});
        uvs.push_back({static_cast<float>(k), 0.0f});
    };

    // The turn test compares with the first segment's direction, which stays fixed along the line.
    float theta0 = Direction(points[0], points[1]);
    float prevSin = std::sin(theta0), prevCos = std::cos(theta0);
    SidePair previous = CalculateUpDownPoints(points[0], prevSin, prevCos, width);
    emit(previous, 0);
    for (size_t h = 1; h + 1 < n; ++h)
    {
        float theta = Direction(points[h], points[h + 1]);
        float s = std::sin(theta), c = std::cos(theta);
        SidePair pair = CalculateUpDownPoints(points[h], s, c, width);
        if (std::fabs(theta - theta0) > 2.0f)
            emit(CalculateMidiumPoint(previous, pair, prevSin, prevCos, s, c), h);
        else
            emit(pair, h);
        // The next crossing needs this segment's own offset points together with its own angle, so
        // all three move on together, even after a mitre was emitted.
        previous = pair;
        prevSin = s;
        prevCos = c;
    }
    // No segment leaves the last point, so it takes the heading of the one that enters it.
    float last = Direction(points[n - 2], points[n - 1]);
    emit(CalculateUpDownPoints(points[n - 1], std::sin(last), std::cos(last), width), n - 1);
    return out;
}

std::vector<int> LinePolygon::CreateTriangles(int n)
{
    std::vector<int> triangles;
    for (int k = 0; k + 1 < n; ++k)
    {
        int a = 2 * k;
        triangles.insert(triangles.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    return triangles;
}

std::shared_ptr<engine::Mesh> LinePolygon::CreateMesh(const std::vector<Vector2>& points, float width)
{
    auto mesh = std::make_shared<engine::Mesh>("PolygonLine");
    std::vector<Vector2> flat = CreateLineVerticies(points, width);
    std::vector<engine::Vector3> vertices;
    vertices.reserve(flat.size());
    for (Vector2 v : flat)
        vertices.push_back({v.x, 0.0f, v.y});
    mesh->SetVertices(std::move(vertices));
    // Takes the point count, not the vertex count: three points give six vertices and four
    // triangles.
    mesh->SetTriangles(CreateTriangles(flat.empty() ? 0 : static_cast<int>(points.size())));
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    mesh->SetUV(uvs);
    return mesh;
}

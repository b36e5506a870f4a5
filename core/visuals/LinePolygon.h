#pragma once
// Turns a polyline into a flat strip of constant half-width: two vertices per point (2k on the
// right-hand side seen along the line, 2k + 1 on the left), two triangles per segment, texture
// coordinates (k, 1) and (k, 0) along it. Where the line has turned more than 2 radians from its
// first segment, a point's pair becomes the mitre of the two segments' side lines.

#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine
{
class Mesh;
}

class LinePolygon
{
public:
    // (down, up): the right-hand and left-hand side points.
    using SidePair = std::pair<engine::Vector2, engine::Vector2>;

    // The texture coordinates of the last CreateLineVerticies call.
    static inline std::vector<engine::Vector2> uvs;

    // A mesh of the strip with each 2D vertex (x, y) stored as (x, 0, y).
    static std::shared_ptr<engine::Mesh> CreateMesh(const std::vector<engine::Vector2>& points, float width);
    // The 2n strip vertices; nothing for fewer than 2 points.
    static std::vector<engine::Vector2> CreateLineVerticies(const std::vector<engine::Vector2>& points, float width);
    static std::vector<int> CreateTriangles(int n);
    static SidePair CalculateUpDownPoints(engine::Vector2 p, float sinTheta, float cosTheta, float width);
    static SidePair CalculateMidiumPoint(const SidePair& previous, const SidePair& current, float sin1, float cos1,
                                         float sin2, float cos2);
};

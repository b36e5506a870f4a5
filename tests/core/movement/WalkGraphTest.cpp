/*
 * Checks path searches over a walk graph and the pinning of edge curves to their vertices, on
 * graphs assembled in code. Build turns positions and index pairs into linked vertex and edge
 * components; a test then asks the map for a path, or steps the engine and reads a curve back. A
 * path lists vertex indices from the first one after the start up to the target.
 */
#include <gtest/gtest.h>

#include "core/movement/VerticeMovementMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using engine::Vector3;

namespace
{

class WalkGraphTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("S");
        map = engine::GameObject::Create("Map")->AddComponent<VerticeMovementMap>();
    }

    // Builds vertices at the positions and edges between index pairs.
    void Build(std::vector<Vector3> positions, std::vector<std::pair<int, int>> edges)
    {
        map->Vertices = engine::Array<engine::Handle<Vertice>>::New(positions.size());
        map->Edges = engine::Array<engine::Handle<Edge>>::New(edges.size());
        // Gathers the edges around each vertex first, because the per-vertex arrays further down
        // are created with their final size.
        std::vector<std::vector<Edge*>> around(positions.size());
        for (size_t i = 0; i < positions.size(); ++i)
        {
            auto* o = engine::GameObject::Create("V" + std::to_string(i));
            o->GetTransform()->SetPosition(positions[i]);
            auto* v = o->AddComponent<Vertice>();
            v->VerticeI = static_cast<int>(i);
            map->Vertices[i] = v;
        }
        for (size_t e = 0; e < edges.size(); ++e)
        {
            auto* edge = engine::GameObject::Create("E" + std::to_string(e))->AddComponent<Edge>();
            edge->EdgeI = static_cast<int>(e);
            edge->FirstVertice = map->Vertices[static_cast<size_t>(edges[e].first)];
            edge->SecondVertice = map->Vertices[static_cast<size_t>(edges[e].second)];
            // An edge is entered at both of its ends, so the pair {0, 1} can be found from vertex
            // 0 as well as from vertex 1.
            around[static_cast<size_t>(edges[e].first)].push_back(edge);
            around[static_cast<size_t>(edges[e].second)].push_back(edge);
            map->Edges[e] = edge;
        }
        for (size_t i = 0; i < positions.size(); ++i)
        {
            Vertice* v = map->Vertices[i].Get();
            v->Edges = engine::Array<engine::Handle<Edge>>::New(around[i].size());
            for (size_t k = 0; k < around[i].size(); ++k)
                v->Edges[k] = around[i][k];
        }
    }

    VerticeMovementMap* map = nullptr;
};

TEST_F(WalkGraphTest, PathsOnALine)
{
    Build({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{0, 1}, {1, 2}, {2, 3}});
    EXPECT_EQ(map->FindPath(0, 3), (std::vector<int>{1, 2, 3}));
    // The start is normally left out, but a path from a vertex to itself still holds that one
    // vertex.
    EXPECT_EQ(map->FindPath(2, 2), (std::vector<int>{2}));
    // CurrentFollow holds the result of the latest search, so the earlier {1, 2, 3} has been
    // replaced.
    EXPECT_EQ(map->CurrentFollow.Items(), (std::vector<int>{2}));
}

TEST_F(WalkGraphTest, TheHeuristicPrefersVerticesNearerTheGoalOverFewerEdges)
{
    // S, G, A1, A2, B1, B2, B3
    Build({{0, 0}, {10, 0}, {0, 100}, {10, 100}, {2.5f, 0}, {5, 0}, {7.5f, 0}},
          {{0, 2}, {2, 3}, {3, 1}, {0, 4}, {4, 5}, {5, 6}, {6, 1}});
    // The way over A1 and A2 has three edges but measures 100 + 10 + 100 = 210, while the one over
    // B1 to B3 has four edges of 2.5, in total 10.
    EXPECT_EQ(map->FindPath(0, 1), (std::vector<int>{4, 5, 6, 1}));
}

TEST_F(WalkGraphTest, EqualCostsGoToTheVertexAddedFirst)
{
    // Two mirror-image routes from 0 to 3 through 1 (listed first) or 2.
    Build({{0, 0}, {1, 1}, {1, -1}, {2, 0}}, {{0, 1}, {0, 2}, {1, 3}, {2, 3}});
    // Both routes measure 2 × √2, about 2.83. The edge to vertex 1 comes first in the list of
    // vertex 0, and that decides the tie.
    EXPECT_EQ(map->FindPath(0, 3), (std::vector<int>{1, 3}));
}

TEST_F(WalkGraphTest, AnUnreachableTargetGivesAnEmptyPathAndAWarningNotTheOldPath)
{
    Build({{0, 0}, {1, 0}, {5, 0}, {6, 0}}, {{0, 1}, {2, 3}});
    // Succeeds first, so that a path exists which the failing searches below could wrongly hand
    // out again.
    EXPECT_EQ(map->FindPath(0, 1), (std::vector<int>{1}));
    EXPECT_TRUE(map->FindPath(0, 3).empty());
    // Index 9 lies outside the four vertices and gets the same answer as a vertex in a separate
    // part of the graph.
    EXPECT_TRUE(map->FindPath(0, 9).empty());
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 2u);
}

TEST_F(WalkGraphTest, EdgesPinTheirCurveToTheVerticesAndPushADegenerateLastSegment)
{
    Build({{0, 0}, {0, 0}}, {{0, 1}});
    Edge* e = map->EdgeAt(0);
    auto* line = engine::GameObject::Create("Line")->AddComponent<BezierSpline>();
    // The ends start at (9, 9), away from both vertices, so the values read below can only come
    // from the pinning.
    line->points = engine::Array<Vector3>::Of({{9, 9}, {1, 1}, {2, 2}, {9, 9}});
    e->Line = line;
    E().Step();
    EXPECT_EQ(line->points[3], Vector3(0, 0, 0));
    EXPECT_EQ(line->points[1], Vector3(1, 1, 0)) << "handles stay";
    // The only segment is degenerate (its start is pinned onto its end), so its start is pushed along x.
    EXPECT_EQ(line->points[0], Vector3(1, 0, 0));
    map->Vertices[1]->GetTransform()->SetPosition({4, 0});
    E().Step();
    // With the vertices apart the segment has a length again, so the start sits exactly on its
    // vertex and the earlier push leaves no offset.
    EXPECT_EQ(line->points[0], Vector3(0, 0, 0));
    EXPECT_EQ(line->points[3], Vector3(4, 0, 0));
}

} // namespace

TEST_F(WalkGraphTest, AGraphOfMoreThanTwoHundredVerticesIsSearchedToTheEnd)
{
    // A zigzag, so the straight-line guess keeps the search busy with every vertex.
    const int n = 400;
    std::vector<Vector3> positions;
    std::vector<std::pair<int, int>> edges;
    for (int i = 0; i < n; ++i)
    {
        positions.push_back({static_cast<float>(i % 2), static_cast<float>(i), 0});
        if (i > 0)
            edges.push_back({i - 1, i});
    }
    Build(positions, edges);
    std::vector<int> path = map->FindPath(0, n - 1);
    // The chain offers a single route, and without the start vertex it has 400 - 1 = 399 entries.
    ASSERT_EQ(path.size(), static_cast<size_t>(n - 1));
    EXPECT_EQ(path.front(), 1);
    EXPECT_EQ(path.back(), n - 1);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 0u);
}

// Path search on a 200-vertex walk graph (a 20 x 10 grid, corner to corner), and one frame of the
// input controller with 300 clickable objects on screen and the pointer over one of them.

#include <benchmark/benchmark.h>

#include "core/input/InputController.h"
#include "core/interaction/EmptyObject.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/SceneManager.h"

using engine::GameObject;

namespace
{

// Dimensions of the grid that both benchmarks build through Grid(). Vertices are numbered row by
// row, so vertex 45 stands at column 5, row 2. Column and row are recovered from the index with
// kColumns, so changing the numbering means changing the links and the positions together.
constexpr int kColumns = 20;
constexpr int kRows = 10;

// Builds the map in passes: collect the links, create the vertices, create the edges, then give
// each vertex its edges. The arrays are created at their final size, so the counts must be known
// first. Both callers create a scene beforehand.
VerticeMovementMap* Grid()
{
    auto* map = GameObject::Create("Map")->AddComponent<VerticeMovementMap>();
    const int n = kColumns * kRows;
    std::vector<std::pair<int, int>> links;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
        {
            int i = r * kColumns + c;
            // Linking only to the right and to the next row adds each pair once, 190 + 180 = 370
            // links in all. The bound stops vertex 19 from being joined to vertex 20, which starts
            // the next row.
            if (c + 1 < kColumns)
                links.push_back({i, i + 1});
            if (r + 1 < kRows)
                links.push_back({i, i + kColumns});
        }
    map->Vertices = engine::Array<engine::Handle<Vertice>>::New(n);
    map->Edges = engine::Array<engine::Handle<Edge>>::New(links.size());
    std::vector<std::vector<Edge*>> around(n);
    for (int i = 0; i < n; ++i)
    {
        auto* v = GameObject::Create("V")->AddComponent<Vertice>();
        v->GetTransform()->SetPosition({static_cast<float>(i % kColumns), static_cast<float>(i / kColumns)});
        v->VerticeI = i;
        v->ConnectedToMap = map;
        map->Vertices[static_cast<size_t>(i)] = v;
    }
    for (size_t e = 0; e < links.size(); ++e)
    {
        auto* edge = GameObject::Create("E")->AddComponent<Edge>();
        edge->EdgeI = static_cast<int>(e);
        edge->FirstVertice = map->Vertices[static_cast<size_t>(links[e].first)];
        edge->SecondVertice = map->Vertices[static_cast<size_t>(links[e].second)];
        map->Edges[e] = edge;
        // The edge is recorded at both of its ends, so corners collect two edges, other border
        // vertices three and inner ones four.
        around[static_cast<size_t>(links[e].first)].push_back(edge);
        around[static_cast<size_t>(links[e].second)].push_back(edge);
    }
    for (int i = 0; i < n; ++i)
    {
        auto& list = around[static_cast<size_t>(i)];
        map->Vertices[static_cast<size_t>(i)]->Edges = engine::Array<engine::Handle<Edge>>::New(list.size());
        for (size_t k = 0; k < list.size(); ++k)
            map->Vertices[static_cast<size_t>(i)]->Edges[k] = list[k];
    }
    return map;
}

void BM_PathSearch200Vertices(benchmark::State& state)
{
    engine::Log::SetEchoToStderr(false);
    engine::Engine engine;
    engine.Scenes().CreateScene("Bench");
    VerticeMovementMap* map = Grid();
    engine.Step();
    // The last index, 199, is the corner opposite vertex 0.
    const int goal = kColumns * kRows - 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(map->FindPath(0, goal));
    // One more search after the timing supplies the length, which keeps the counter out of the
    // loop.
    state.counters["path_length"] = static_cast<double>(map->FindPath(0, goal).size());
}
BENCHMARK(BM_PathSearch200Vertices)->Unit(benchmark::kMicrosecond);

void BM_InputFrameWith300Clickables(benchmark::State& state)
{
    engine::Log::SetEchoToStderr(false);
    engine::Engine engine;
    engine.Scenes().CreateScene("Bench");
    auto* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 10.0f;
    auto* input = GameObject::Create("Input")->AddComponent<InputController>();
    // The map's 200 vertices and 370 edges are objects in this scene too, so they are present in
    // the timed frames.
    input->CurrentMap = Grid();
    const int layer = engine::LayerMask::NameToLayer("Clickable");
    for (int i = 0; i < 300; ++i)
    {
        auto* o = GameObject::Create("Thing");
        o->SetLayer(layer);
        // Thirty columns one unit apart and ten rows 1.6 apart. Boxes of 0.8 therefore never
        // overlap, and object 165 (column 15, row 5) lands on the world origin.
        o->GetTransform()->SetPosition({-15.0f + static_cast<float>(i % 30), -8.0f + static_cast<float>(i / 30) * 1.6f});
        o->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});
        o->AddComponent<EmptyObject>();
    }
    // Steps once before the pointer is placed, so the scene's first frame stays out of the
    // measurement.
    engine.Step();
    // The origin is the centre of object 165, so the pointer rests on exactly one of the boxes.
    engine::Vector3 px = engine::Camera::main()->WorldToScreenPoint({0, 0, 0});
    engine::InputSystem::Get().Scripted().MovePointer({px.x, px.y});
    // Times the whole engine step, of which the input controller is one part.
    for (auto _ : state)
        engine.Step();
}
BENCHMARK(BM_InputFrameWith300Clickables)->Unit(benchmark::kMicrosecond);

} // namespace

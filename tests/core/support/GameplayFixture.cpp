/*
 * Builds the gameplay scene from the bottom up: vertices, edges with their curves, the edge list
 * of each vertex, then input and player, with one engine step at the end to let them start. The
 * hooks in PlayerServices outlive a single test, so they are set before the player is created and
 * cleared in TearDown.
 */
#include "tests/core/support/GameplayFixture.h"

#include "core/character/PlayerServices.h"

using engine::GameObject;

void GameplayFixture::SetUp()
{
    EngineTest::SetUp();
    E().Scenes().CreateScene("Gameplay");
    map = GameObject::Create("Map")->AddComponent<VerticeMovementMap>();
    const int n = 3;
    map->Vertices = engine::Array<engine::Handle<Vertice>>::New(n);
    map->Edges = engine::Array<engine::Handle<Edge>>::New(n - 1);
    for (int i = 0; i < n; ++i)
    {
        auto* o = GameObject::Create("V" + std::to_string(i));
        o->GetTransform()->SetPosition({static_cast<float>(i) * 2.0f, 0});
        auto* v = o->AddComponent<Vertice>();
        v->VerticeI = i;
        map->Vertices[static_cast<size_t>(i)] = v;
    }
    for (int e = 0; e < n - 1; ++e)
    {
        auto* edge = GameObject::Create("E" + std::to_string(e))->AddComponent<Edge>();
        edge->EdgeI = e;
        edge->FirstVertice = map->Vertices[static_cast<size_t>(e)];
        edge->SecondVertice = map->Vertices[static_cast<size_t>(e + 1)];
        auto* line = GameObject::Create("Line" + std::to_string(e))->AddComponent<BezierSpline>();
        // The curve ends must match the vertex positions: edge 1 runs from x = 2 to x = 4 with
        // handles at 2.5 and 3.5.
        float x0 = static_cast<float>(e) * 2.0f;
        line->points = engine::Array<engine::Vector3>::Of({{x0, 0}, {x0 + 0.5f, 0}, {x0 + 1.5f, 0}, {x0 + 2.0f, 0}});
        line->modes = engine::Array<BezierControlPointMode>::New(2);
        edge->Line = line;
        map->Edges[static_cast<size_t>(e)] = edge;
    }
    for (int i = 0; i < n; ++i)
    {
        // The edge leading onward comes before the one leading back, so vertex 1 lists edge 1 and
        // then edge 0, while the two outer vertices have one edge each.
        std::vector<Edge*> around;
        if (i < n - 1)
            around.push_back(map->EdgeAt(i));
        if (i > 0)
            around.push_back(map->EdgeAt(i - 1));
        Vertice* v = map->VerticeAt(i);
        v->Edges = engine::Array<engine::Handle<Edge>>::New(around.size());
        for (size_t k = 0; k < around.size(); ++k)
            v->Edges[k] = around[k];
    }
    input = GameObject::Create("Input")->AddComponent<InputController>();
    input->CurrentMap = map;
    for (auto& v : map->Vertices)
        v->ConnectedToMap = map;
    // The hook captures this fixture, so it must not stay set once the fixture is gone.
    PlayerServices::CheckPointSave() = [this] { ++checkpoints; };
    PlayerServices::SnapshotHasObjects() = [] { return true; };
    player = GameObject::Create("Player")->AddComponent<PlayerCharacter>();
    // Added before the first step, so broadcasts made while the player starts up are recorded too.
    player->AnimationCall.Add([this](std::string key, bool, float) {
        _broadcasts.push_back(key);
        if (key == "false")
            ++_falseGestures;
    });
    E().Step();
}

void GameplayFixture::TearDown()
{
    EngineTest::TearDown();
    PlayerServices::CheckPointSave() = nullptr;
    PlayerServices::SnapshotHasObjects() = nullptr;
    // SetUp doesn't touch these three, but clearing them keeps a hook set by one test from
    // reaching the next.
    PlayerServices::RestoreInProgress() = nullptr;
    PlayerServices::HintWindowActive() = nullptr;
    PlayerServices::HintPageOpen() = nullptr;
}

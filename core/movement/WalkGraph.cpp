// The walk graph: vertices, edges and the map's path search.

#include <algorithm>
#include <cmath>

#include "core/movement/VerticeMovementMap.h"
#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/character/PlayerCharacter.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Sprite.h"

using engine::Log;
using engine::Str;
using engine::Vector3;

ENGINE_DEFINE_CLASS(Vertice, "Vertice")
{
    builder.Field("Transform", &Vertice::Transform);
    builder.Field("VerticeI", &Vertice::VerticeI);
    builder.Field("Edges", &Vertice::Edges);
    builder.Field("ConnectedToMap", &Vertice::ConnectedToMap);
    builder.Field("CanStayOn", &Vertice::CanStayOn);
    builder.Field("TargetIfCantStay", &Vertice::TargetIfCantStay);
    builder.Field("TargetIIfCantStay", &Vertice::TargetIIfCantStay);
    builder.Field("StayType", &Vertice::StayType);
    builder.Field("HandObjectPlace", &Vertice::HandObjectPlace);
}

ENGINE_DEFINE_CLASS(Edge, "Edge")
{
    builder.Field("FirstVertice", &Edge::FirstVertice);
    builder.Field("SecondVertice", &Edge::SecondVertice);
    builder.Field("Line", &Edge::Line);
    builder.Field("EdgeI", &Edge::EdgeI);
    builder.Field("MovementSpeed", &Edge::MovementSpeed);
    builder.Field("SpeedCurve", &Edge::SpeedCurve);
    builder.Field("Z1", &Edge::Z1);
    builder.Field("Z2", &Edge::Z2);
    builder.Field("ZCurve", &Edge::ZCurve);
    builder.Field("MoveType", &Edge::MoveType);
    builder.Field("RotatePlayerToEdge", &Edge::RotatePlayerToEdge);
}

ENGINE_DEFINE_CLASS(VerticeMovementMap, "VerticeMovementMap")
{
    builder.Field("Vertices", &VerticeMovementMap::Vertices);
    builder.Field("Edges", &VerticeMovementMap::Edges);
    builder.Field("CurrentPlayerEdge", &VerticeMovementMap::CurrentPlayerEdge);
    builder.Field("PlayerCurrentT", &VerticeMovementMap::PlayerCurrentT);
    builder.Field("CurrentPlayerVertice", &VerticeMovementMap::CurrentPlayerVertice);
    builder.Field("GroundZ", &VerticeMovementMap::GroundZ);
    builder.Field("DontUseZ", &VerticeMovementMap::DontUseZ);
    builder.Field("CantSwitch", &VerticeMovementMap::CantSwitch);
    builder.Field("KeyGameSolved", &VerticeMovementMap::KeyGameSolved);
    builder.Field("SmallImageForTip", &VerticeMovementMap::SmallImageForTip);
    builder.Field("LargeImageForTip", &VerticeMovementMap::LargeImageForTip);
    builder.Field("ScreenID", &VerticeMovementMap::ScreenID);
    builder.Field("CurrentFollow", &VerticeMovementMap::CurrentFollow);
}

void Vertice::Awake() { Transform = GetTransform(); }

void Edge::Update() { PinToVertices(); }

float Edge::SpeedAt(float t) const { return SpeedCurve.Evaluate(t); }

float Edge::DepthAt(float t) const { return Z1 + (Z2 - Z1) * ZCurve.Evaluate(t); }

void Edge::PinToVertices()
{
    BezierSpline* line = Line.Get();
    Vertice* a = FirstVertice.Get();
    Vertice* b = SecondVertice.Get();
    if (!line || !a || !b || line->points.Length() < 4)
        return;
    engine::Transform* lt = line->GetTransform();
    size_t last = line->points.Length() - 1;
    line->points[0] = lt->InverseTransformPoint(a->GetTransform()->position());
    line->points[last] = lt->InverseTransformPoint(b->GetTransform()->position());
    // A degenerate last segment would give no direction: push its start one unit along x.
    if (line->points[last] == line->points[last - 3])
        line->points[last - 3] = line->points[last - 3] + Vector3(1, 0, 0);
}

void VerticeMovementMap::Awake()
{
    for (auto& v : Vertices)
        if (Vertice* vertice = v.Get())
            vertice->ConnectedToMap = this;
}

Vertice* VerticeMovementMap::VerticeAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= Vertices.Length())
        return nullptr;
    return Vertices[static_cast<size_t>(index)].Get();
}

Edge* VerticeMovementMap::EdgeAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= Edges.Length())
        return nullptr;
    return Edges[static_cast<size_t>(index)].Get();
}

void VerticeMovementMap::NeighboursInto(int current, std::vector<int>& out) const
{
    out.clear();
    Vertice* v = VerticeAt(current);
    if (!v)
        return;
    for (const auto& eh : v->Edges)
    {
        Edge* e = eh.Get();
        if (!e)
            continue;
        if (Vertice* f = e->FirstVertice.Get(); f && f->VerticeI != current)
            out.push_back(f->VerticeI);
        if (Vertice* s = e->SecondVertice.Get(); s && s->VerticeI != current)
            out.push_back(s->VerticeI);
    }
}

std::vector<int> VerticeMovementMap::ReconstructPath(const std::vector<int>& cameFrom, int current, int start)
{
    const int none = -100500;
    std::vector<int> path{current};
    // Bounded by the vertex count, so bad predecessor data cannot loop for ever.
    for (size_t guard = 0; guard <= cameFrom.size(); ++guard)
    {
        int previous = current >= 0 && static_cast<size_t>(current) < cameFrom.size() ? cameFrom[static_cast<size_t>(current)] : none;
        if (previous == start || previous == none)
            break;
        path.push_back(previous);
        current = previous;
    }
    return {path.rbegin(), path.rend()};
}

void VerticeMovementMap::AStar(int start, int goal)
{
    const int none = -100500;
    const float infinite = 100500.0f;
    const size_t n = Vertices.Length();
    _lastSearchFound = false;
    auto valid = [&](int i) { return i >= 0 && static_cast<size_t>(i) < n; };
    if (!valid(start) || !valid(goal))
    {
        CurrentFollow = nullptr;
        return;
    }
    std::vector<int> cameFrom(n, none);
    std::vector<float> g(n, infinite), f(n, infinite);
    std::vector<char> closed(n, 0);
    // The open list is a heap ordered by f, then by when the vertex was first opened: the same
    // choice as taking the first of the lowest f in opening order. An improved vertex is pushed
    // again; its older entry no longer matches its f and is skipped.
    std::vector<int> openedAt(n, -1);
    struct Entry
    {
        float f;
        int order;
        int vertex;
    };
    auto later = [](const Entry& a, const Entry& b) { return a.f != b.f ? a.f > b.f : a.order > b.order; };
    std::vector<Entry> open;
    // Positions are read once per vertex and search (a transform walk each).
    std::vector<char> placed(n, 0);
    std::vector<Vector3> positions(n);
    auto heuristic = [&](int a) {
        for (int v : {a, goal})
            if (!placed[static_cast<size_t>(v)])
            {
                Vertice* vertice = VerticeAt(v);
                positions[static_cast<size_t>(v)] = vertice ? vertice->GetTransform()->position() : Vector3{};
                placed[static_cast<size_t>(v)] = vertice ? 1 : 2;
            }
        if (placed[static_cast<size_t>(a)] == 2 || placed[static_cast<size_t>(goal)] == 2)
            return 0.0f;
        const Vector3 pa = positions[static_cast<size_t>(a)], pb = positions[static_cast<size_t>(goal)];
        const float dx = pa.x - pb.x, dy = pa.y - pb.y;
        return std::sqrt(dx * dx + dy * dy);
    };
    int opened = 0;
    g[static_cast<size_t>(start)] = 0.0f;
    f[static_cast<size_t>(start)] = heuristic(start);
    openedAt[static_cast<size_t>(start)] = opened++;
    open.push_back({f[static_cast<size_t>(start)], 0, start});
    std::vector<int> neighbours;
    // Each round closes one vertex, so the graph's size bounds the search.
    while (!open.empty())
    {
        std::pop_heap(open.begin(), open.end(), later);
        const Entry top = open.back();
        open.pop_back();
        const size_t current = static_cast<size_t>(top.vertex);
        if (closed[current] || top.f != f[current])
            continue;
        if (top.vertex == goal)
        {
            CurrentFollow = engine::List<int>::FromVector(ReconstructPath(cameFrom, goal, start));
            _lastSearchFound = true;
            return;
        }
        closed[current] = 1;
        NeighboursInto(top.vertex, neighbours);
        for (int nb : neighbours)
        {
            if (!valid(nb) || closed[static_cast<size_t>(nb)])
                continue;
            const size_t k = static_cast<size_t>(nb);
            if (openedAt[k] < 0)
                openedAt[k] = opened++;
            const float c = g[current] + 1.0f;
            if (c < g[k])
            {
                cameFrom[k] = top.vertex;
                g[k] = c;
                f[k] = c + heuristic(nb);
                open.push_back({f[k], openedAt[k], nb});
                std::push_heap(open.begin(), open.end(), later);
            }
        }
    }
    CurrentFollow = nullptr;
}

std::vector<int> VerticeMovementMap::FindPath(int from, int to)
{
    if (!VerticeAt(from) || !VerticeAt(to))
    {
        Log::Warning(Str("VerticeMovementMap '", Name(), "': no path from vertex ", from, " to ", to,
                         ": index out of range"));
        return {};
    }
    AStar(from, to);
    if (!_lastSearchFound || CurrentFollow.IsNull())
    {
        // Never hand back a stale path from an earlier search.
        Log::Warning(Str("VerticeMovementMap '", Name(), "': vertex ", to, " cannot be reached from vertex ", from));
        return {};
    }
    return CurrentFollow.Items();
}

bool VerticeMovementMap::CheckForUsableMove(const Vertice& v) const
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    if (!player)
        return false;
    if (player->IsIn({StateID::PlayerMove}))
        return true;
    return player->IsIn({StateID::PlayerIdle, StateID::PlayerLongIdle, StateID::PlayerAnimating}) &&
           v.VerticeI != CurrentPlayerVertice;
}

void VerticeMovementMap::HandleMouseOnMapClick(const Vertice& v)
{
    Edge* e = v.Edges.Length() > 0 ? v.Edges[0].Get() : nullptr;
    PlayerCharacter* player = PlayerCharacter::Instance();
    if (!e || !player)
    {
        Log::Warning(Str("VerticeMovementMap '", Name(), "': vertex ", v.VerticeI, " has no edge to walk along"));
        return;
    }
    player->SetTarget(e->EdgeI, e->FirstVertice.Get() == &v ? 0.0f : 1.0f);
}

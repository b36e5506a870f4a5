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

Edge* VerticeMovementMap::EdgeAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= Edges.Length())
        return nullptr;
    return Edges[static_cast<size_t>(index)].Get();
}

template <class Visit>
void VerticeMovementMap::ForEachNeighbour(const Vertice* v, int current, Visit&& visit) const
{
    if (!v)
        return;
    // An edge's end that is this vertex is skipped without reading it, when the vertex's own
    // number is `current` (as it is unless the data is broken).
    const Vertice* self = v->VerticeI == current ? v : nullptr;
    for (const auto& eh : v->Edges)
    {
        const Edge* e = eh.Get();
        if (!e)
            continue;
        // Both ends are tested before either is visited: a visit writes the search's records,
        // which would otherwise make the second end be read again.
        const bool firstIsSelf = e->FirstVertice.Names(self);
        const bool secondIsSelf = e->SecondVertice.Names(self);
        Vertice* first = firstIsSelf ? nullptr : e->FirstVertice.Get();
        Vertice* second = secondIsSelf ? nullptr : e->SecondVertice.Get();
        if (first && first->VerticeI != current)
            visit(first->VerticeI, first);
        if (second && second->VerticeI != current)
            visit(second->VerticeI, second);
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
    auto valid = [&](int i) { return static_cast<size_t>(static_cast<unsigned>(i)) < n; };
    if (!valid(start) || !valid(goal))
    {
        CurrentFollow = nullptr;
        return;
    }
    // One record per vertex, so a step of the search touches one place per vertex.
    struct Node
    {
        float g;
        float f;
        int cameFrom;
        // When the vertex was first opened; -1 while it never was.
        int openedAt;
        bool closed;
        // 0 until its position is read, then 1, or 2 when the vertex is gone.
        char placed;
        float x;
        float y;
        // Nothing is destroyed during a search, so the vertex read once stays valid.
        const Vertice* vertice;
    };
    std::vector<Node> nodes(n, Node{infinite, infinite, none, -1, false, 0, 0.0f, 0.0f, nullptr});
    // Positions are read once per vertex and search (a transform walk each).
    auto placeAs = [](Node& node, const Vertice* vertice) {
        const Vector3 p = vertice ? vertice->GetTransform()->position() : Vector3{};
        node.x = p.x;
        node.y = p.y;
        node.placed = vertice ? 1 : 2;
        node.vertice = vertice;
    };
    auto place = [&](int v) -> Node& {
        Node& node = nodes[static_cast<size_t>(v)];
        if (!node.placed)
            placeAs(node, VerticeAt(v));
        return node;
    };
    const Node& target = place(goal);
    auto heuristic = [&](int a) {
        const Node& from = place(a);
        if (from.placed == 2 || target.placed == 2)
            return 0.0f;
        const float dx = from.x - target.x, dy = from.y - target.y;
        return std::sqrt(dx * dx + dy * dy);
    };
    // The open list is a heap ordered by f, then by when the vertex was first opened: the same
    // choice as taking the first of the lowest f in opening order. An improved vertex is pushed
    // again; its older entry no longer matches its f and is skipped.
    struct Entry
    {
        float f;
        int order;
        int vertex;
    };
    auto later = [](const Entry& a, const Entry& b) { return a.f != b.f ? a.f > b.f : a.order > b.order; };
    std::vector<Entry> open;
    open.reserve(n);
    int opened = 0;
    Node& first = nodes[static_cast<size_t>(start)];
    first.g = 0.0f;
    first.f = heuristic(start);
    first.openedAt = opened++;
    open.push_back({first.f, 0, start});
    // Each round closes one vertex, so the graph's size bounds the search.
    while (!open.empty())
    {
        std::pop_heap(open.begin(), open.end(), later);
        const Entry top = open.back();
        open.pop_back();
        Node& current = nodes[static_cast<size_t>(top.vertex)];
        if (current.closed || top.f != current.f)
            continue;
        if (top.vertex == goal)
        {
            std::vector<int> cameFrom(n);
            for (size_t i = 0; i < n; ++i)
                cameFrom[i] = nodes[i].cameFrom;
            CurrentFollow = engine::List<int>::FromVector(ReconstructPath(cameFrom, goal, start));
            _lastSearchFound = true;
            return;
        }
        current.closed = true;
        ForEachNeighbour(current.vertice, top.vertex, [&](int nb, const Vertice* vertice) {
            if (!valid(nb))
                return;
            Node& next = nodes[static_cast<size_t>(nb)];
            if (next.closed)
                return;
            // The neighbour just read is the map's vertex nb unless the data is broken.
            if (!next.placed && Vertices[static_cast<size_t>(nb)].Names(vertice))
                placeAs(next, vertice);
            if (next.openedAt < 0)
                next.openedAt = opened++;
            const float c = current.g + 1.0f;
            if (c < next.g)
            {
                next.cameFrom = top.vertex;
                next.g = c;
                next.f = c + heuristic(nb);
                open.push_back({next.f, next.openedAt, nb});
                std::push_heap(open.begin(), open.end(), later);
            }
        });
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

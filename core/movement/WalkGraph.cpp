// The walk graph: vertices, edges and the map's path search.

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

std::vector<int> VerticeMovementMap::GetNeighbours(int current) const
{
    std::vector<int> out;
    Vertice* v = VerticeAt(current);
    if (!v)
        return out;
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
    return out;
}

float VerticeMovementMap::HeuristicCostEstimate(int a, int b) const
{
    Vertice* va = VerticeAt(a);
    Vertice* vb = VerticeAt(b);
    if (!va || !vb)
        return 0.0f;
    Vector3 pa = va->GetTransform()->position(), pb = vb->GetTransform()->position();
    float dx = pa.x - pb.x, dy = pa.y - pb.y;
    return std::sqrt(dx * dx + dy * dy);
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
    size_t n = Vertices.Length();
    _lastSearchFound = false;
    std::vector<int> closed;
    std::vector<int> open{start};
    std::vector<int> cameFrom(n, none);
    std::vector<float> g(n, infinite), f(n, infinite);
    auto valid = [&](int i) { return i >= 0 && static_cast<size_t>(i) < n; };
    if (!valid(start) || !valid(goal))
    {
        CurrentFollow = nullptr;
        return;
    }
    g[static_cast<size_t>(start)] = 0.0f;
    f[static_cast<size_t>(start)] = HeuristicCostEstimate(start, goal);
    for (int iteration = 0;; ++iteration)
    {
        if (open.empty())
        {
            CurrentFollow = nullptr;
            return;
        }
        if (iteration > 200)
            return;
        size_t best = 0;
        for (size_t i = 1; i < open.size(); ++i)
            if (f[static_cast<size_t>(open[i])] < f[static_cast<size_t>(open[best])])
                best = i;
        int current = open[best];
        if (current == goal)
        {
            CurrentFollow = engine::List<int>::FromVector(ReconstructPath(cameFrom, goal, start));
            _lastSearchFound = true;
            return;
        }
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
        closed.push_back(current);
        for (int nb : GetNeighbours(current))
        {
            if (!valid(nb) || std::find(closed.begin(), closed.end(), nb) != closed.end())
                continue;
            if (std::find(open.begin(), open.end(), nb) == open.end())
                open.push_back(nb);
            float c = g[static_cast<size_t>(current)] + 1.0f;
            if (c < g[static_cast<size_t>(nb)])
            {
                cameFrom[static_cast<size_t>(nb)] = current;
                g[static_cast<size_t>(nb)] = c;
                f[static_cast<size_t>(nb)] = c + HeuristicCostEstimate(nb, goal);
            }
        }
    }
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

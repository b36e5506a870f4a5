#pragma once
// The walk graph of one screen: vertices, edges between them, and where the player is on it.
// Path search is an A* over edge counts with a screen-distance heuristic; its exact tie-breaks
// decide which of two equal paths a walk takes.

#include "core/movement/Edge.h"
#include "core/movement/Vertice.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/List.h"

namespace engine
{
class Sprite;
}

class VerticeMovementMap : public engine::Behaviour
{
    ENGINE_CLASS(VerticeMovementMap, engine::Behaviour)

public:
    void Awake() override;

    engine::Array<engine::Handle<Vertice>> Vertices;
    engine::Array<engine::Handle<Edge>> Edges;
    int CurrentPlayerEdge = 0;
    float PlayerCurrentT = 0.0f;
    int CurrentPlayerVertice = 0;
    float GroundZ = 0.0f;
    bool DontUseZ = false;
    bool CantSwitch = false;
    bool KeyGameSolved = false;
    // This screen's pictures for the key minigame's tips.
    std::shared_ptr<engine::Sprite> SmallImageForTip;
    std::shared_ptr<engine::Sprite> LargeImageForTip;
    int ScreenID = 0;
    engine::List<int> CurrentFollow;

    // A tap on vertex v may start a walk: always while walking; at rest only to another vertex.
    bool CheckForUsableMove(const Vertice& v) const;
    // Asks the player for a free walk to v along its first edge.
    void HandleMouseOnMapClick(const Vertice& v);

    // The vertices after `from` up to and including `to`; empty (with a warning) when `to` cannot
    // be reached or an index is out of range.
    std::vector<int> FindPath(int from, int to);
    // The search; its result is left in CurrentFollow (null when there is no path).
    void AStar(int start, int goal);

    Vertice* VerticeAt(int index) const
    {
        return index >= 0 && static_cast<size_t>(index) < Vertices.Length() ? Vertices[static_cast<size_t>(index)].Get()
                                                                             : nullptr;
    }
    Edge* EdgeAt(int index) const;
    int VerticeCount() const { return static_cast<int>(Vertices.Length()); }

private:
    // Calls visit(number, vertex) for each vertex one edge away from v (the vertex numbered
    // current), in the order of v's edges (the search's tie order).
    template <class Visit>
    void ForEachNeighbour(const Vertice* v, int current, Visit&& visit) const;
    static std::vector<int> ReconstructPath(const std::vector<int>& cameFrom, int current, int start);
    // Whether the last AStar call found a path.
    bool _lastSearchFound = false;
};

#pragma once
// Drawing that layers above the engine plug into the frame (the walk graphs and the player's path
// of the debug overlay, a fader's colour), so the engine never needs to know their classes. A
// window's frame builder runs its own painters and those of Global(), which any layer may fill at
// start-up with a static Registrar:
//
//   const engine::FramePainters::Registrar walkGraphs(engine::PaintLayer::Debug, DrawWalkGraphs);

#include <functional>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/backend/WorldView.h"

namespace engine
{

enum class PaintLayer
{
    World,  // over the world objects, under the interface
    Screen, // over everything but the debug overlay
    Debug,  // only while the debug overlay is shown
};

struct PaintContext
{
    DrawList& list;
    const WorldView& view;
    int width;
    int height;
};

class FramePainters
{
public:
    using Painter = std::function<void(PaintContext&)>;

    // Returns a token for Remove.
    int Add(PaintLayer layer, Painter painter);
    void Remove(int token);
    // Runs the painters of a layer in the order they were added. A painter that throws is dropped
    // with one log line (it would throw every frame).
    void Run(PaintLayer layer, PaintContext& ctx);

    static FramePainters& Global();

    struct Registrar
    {
        Registrar(PaintLayer layer, Painter painter) { Global().Add(layer, std::move(painter)); }
    };

private:
    struct Entry
    {
        int token;
        PaintLayer layer;
        Painter painter;
    };
    std::vector<Entry> _entries;
    int _nextToken = 0;
};

} // namespace engine

#pragma once
// Turns the open scenes into one frame's DrawList: the main camera's background, then every active
// object of the world back to front (far z first, then creation order), then the screen painters
// and, while it is shown, the debug overlay. An object that nothing else draws shows as a tinted
// box one world unit across (scaled and turned with its transform) with its name.
//
// Layers above the engine plug their own drawing in as painters (the walk graph and the player's
// path of the debug overlay, the fader's colour), so the engine never needs to know them.

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/backend/WorldView.h"

namespace engine
{

class GameObject;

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

class FrameBuilder
{
public:
    using Painter = std::function<void(PaintContext&)>;

    // Returns a token for RemovePainter.
    int AddPainter(PaintLayer layer, Painter painter);
    void RemovePainter(int token);

    bool DebugOverlay() const { return _debug; }
    void SetDebugOverlay(bool shown) { _debug = shown; }
    // Status lines shown at the top of the debug overlay (frame rate, costs).
    void SetStatusLines(std::vector<std::string> lines) { _status = std::move(lines); }

    void Build(DrawList& out, int width, int height);

    // The placeholder tint for an object of that name: the same name always gets the same colour.
    static Color PlaceholderColor(const std::string& name);

private:
    struct WorldItem
    {
        float z;
        uint64_t serial;
        GameObject* object;
    };
    void CollectWorld(std::vector<WorldItem>& items) const;
    void DrawPlaceholder(PaintContext& ctx, GameObject& object) const;
    void DrawDebug(PaintContext& ctx, const std::vector<WorldItem>& items) const;
    void RunPainters(PaintLayer layer, PaintContext& ctx);

    struct Entry
    {
        int token;
        PaintLayer layer;
        Painter painter;
    };
    std::vector<Entry> _painters;
    int _nextToken = 0;
    bool _debug = false;
    std::vector<std::string> _status;
};

} // namespace engine

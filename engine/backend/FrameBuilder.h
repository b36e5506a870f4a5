#pragma once
// Turns the open scenes into one frame's DrawList, through the main camera:
//
//   1. the camera's background;
//   2. the world: every sprite, skeleton, line, mesh, particle system and world text of the active
//      objects, and a placeholder for each object that only has a collider, ordered by the
//      renderer's sorting order, then far z first, then creation order (ObjectPainter.h says how
//      each looks);
//   3. World painters;
//   4. the interface: each root canvas by its sorting order (overlay canvases in screen pixels,
//      the others through their camera), its images, raw images, texts and interface skeletons
//      depth first - a fader's full-screen image is one of them;
//   5. Screen painters;
//   6. while it is shown, the debug overlay (DebugOverlay.h) and the Debug painters.
//
// Painters are this builder's own (AddPainter) and those every layer registered (FramePainters).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/backend/FramePainters.h"
#include "engine/backend/ObjectPainter.h"
#include "engine/backend/PictureFiles.h"

namespace engine
{

class Canvas;
class Component;
class GameObject;

class FrameBuilder
{
public:
    using Painter = FramePainters::Painter;

    // Returns a token for RemovePainter.
    int AddPainter(PaintLayer layer, Painter painter) { return _painters.Add(layer, std::move(painter)); }
    void RemovePainter(int token) { _painters.Remove(token); }

    bool DebugOverlay() const { return _debug; }
    void SetDebugOverlay(bool shown) { _debug = shown; }
    // Status lines shown at the bottom of the debug overlay (frame rate, costs).
    void SetStatusLines(std::vector<std::string> lines) { _status = std::move(lines); }

    void Build(DrawList& out, int width, int height);

private:
    enum class Kind
    {
        Sprite,
        Line,
        Skeleton,
        Text,
        Collider,
        Mesh,
        Particles,
    };
    struct WorldItem
    {
        int order;
        float z;
        uint64_t serial;
        int index; // of the component on its object
        Kind kind;
        Component* component;
    };
    void Collect(GameObject& object);
    void CollectObject(GameObject& object);
    void DrawWorld(PaintContext& ctx);
    void DrawCanvas(PaintContext& ctx, Canvas& canvas);
    void DrawInterfaceObject(PaintContext& ctx, GameObject& object);
    void RunPainters(PaintLayer layer, PaintContext& ctx);

    FramePainters _painters;
    PictureFiles _files;
    ObjectPainter _objectPainter{_files};
    bool _debug = false;
    std::vector<std::string> _status;
    // This frame's findings.
    std::vector<WorldItem> _items;
    std::vector<GameObject*> _objects;
    std::vector<Canvas*> _canvases;
};

} // namespace engine

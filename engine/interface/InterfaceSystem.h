#pragma once
// Per-engine interface state: the enabled canvases, raycasters and event systems. At the start of
// every frame it fits root canvases to the screen; in the input phase (before Update) the current
// EventSystem processes the pointer.

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/object/Handle.h"

namespace engine
{

class Canvas;
class EventSystem;
class InterfaceRaycaster;

class InterfaceSystem final : public EngineSystem
{
public:
    explicit InterfaceSystem(Engine& engine);
    ~InterfaceSystem() override;
    static InterfaceSystem& Get();

    void OnFrameBegin() override;
    void OnInput() override;

    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    void AddRaycaster(InterfaceRaycaster* r);
    void RemoveRaycaster(InterfaceRaycaster* r);
    void AddEventSystem(EventSystem* e);
    void RemoveEventSystem(EventSystem* e);

    // Enabled raycasters in the order they were enabled.
    std::vector<InterfaceRaycaster*> Raycasters() const;
    // The first enabled event system; null when the open scenes have none.
    EventSystem* CurrentEventSystem() const;

private:
    std::vector<Handle<Canvas>> _canvases;
    std::vector<Handle<InterfaceRaycaster>> _raycasters;
    std::vector<Handle<EventSystem>> _eventSystems;
};

} // namespace engine

/*
 * Keeps the lists of canvases, raycasters and event systems, and drives them once per frame.
 * OnFrameBegin fits the canvases, then OnInput lets one event system process the pointer. The
 * lists hold handles, so an entry whose component is gone or inactive is skipped when it is read.
 */
#include "engine/interface/InterfaceSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/EventSystem.h"
#include "engine/interface/InterfaceRaycaster.h"
#include "engine/object/HandleList.h"

namespace engine
{

namespace
{
InterfaceSystem* s_instance = nullptr;
// After input (-1000) and cameras (-900): the pointer is sampled before events go out.
const bool s_registered = EngineSystem::Register("Interface", -800, [](Engine& e) {
    return std::make_unique<InterfaceSystem>(e);
});

} // namespace

InterfaceSystem::InterfaceSystem(Engine&)
{
    (void)s_registered;
    s_instance = this;
}

InterfaceSystem::~InterfaceSystem()
{
    // Another instance may have taken the pointer since; destroying this one must not clear it.
    if (s_instance == this)
        s_instance = nullptr;
}

InterfaceSystem& InterfaceSystem::Get()
{
    // Called for its effect, not its result: s_instance must be set by the time it returns, since
    // it is dereferenced next.
    if (!s_instance)
        (void)Engine::Current();
    return *s_instance;
}

void InterfaceSystem::OnFrameBegin()
{
    // Works on a copy, so a canvas added or removed during FitToScreen cannot invalidate the loop.
    std::vector<Handle<Canvas>> canvases = _canvases;
    for (auto& h : canvases)
        if (Canvas* c = h.Get(); c && c->IsActiveAndEnabled())
            c->FitToScreen();
}

void InterfaceSystem::OnInput()
{
    if (EventSystem* es = CurrentEventSystem())
        es->Process();
}

void InterfaceSystem::AddCanvas(Canvas* c) { AddUnique(_canvases, c); }
void InterfaceSystem::RemoveCanvas(Canvas* c) { RemoveItem(_canvases, c); }
void InterfaceSystem::AddRaycaster(InterfaceRaycaster* r) { AddUnique(_raycasters, r); }
void InterfaceSystem::RemoveRaycaster(InterfaceRaycaster* r) { RemoveItem(_raycasters, r); }
void InterfaceSystem::AddEventSystem(EventSystem* e) { AddUnique(_eventSystems, e); }
void InterfaceSystem::RemoveEventSystem(EventSystem* e) { RemoveItem(_eventSystems, e); }

std::vector<InterfaceRaycaster*> InterfaceSystem::Raycasters() const
{
    std::vector<InterfaceRaycaster*> out;
    for (const auto& h : _raycasters)
        if (InterfaceRaycaster* r = h.Get(); r && r->IsActiveAndEnabled())
            out.push_back(r);
    return out;
}

EventSystem* InterfaceSystem::CurrentEventSystem() const
{
    // Registration order decides: with two enabled event systems, the one added earlier processes
    // the input.
    for (const auto& h : _eventSystems)
        if (EventSystem* e = h.Get(); e && e->IsActiveAndEnabled())
            return e;
    return nullptr;
}

} // namespace engine

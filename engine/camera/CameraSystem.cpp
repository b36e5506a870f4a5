/*
 * Holds the screen settings and a list of camera handles, and registers itself as an engine system
 * during static initialisation. Cameras add and remove themselves; Add keeps the list free of
 * duplicates and sorted by Serial, which gives Enabled and Main their order. Get hands out the
 * instance constructed last.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace engine
{

namespace
{
CameraSystem* s_instance = nullptr;
const bool s_registered = EngineSystem::Register("Cameras", -900, [](Engine& e) {
    return std::make_unique<CameraSystem>(e);
});
} // namespace

CameraSystem::CameraSystem(Engine&)
{
    (void)s_registered;
    s_instance = this;
}

CameraSystem::~CameraSystem()
{
    // A newer instance may have taken the pointer over, and then it must stay set.
    if (s_instance == this)
        s_instance = nullptr;
}

CameraSystem& CameraSystem::Get()
{
    // Current is called for its effect: the dereference below needs the constructor to have set
    // the pointer.
    if (!s_instance)
        (void)Engine::Current();
    return *s_instance;
}

void CameraSystem::SetResolution(int width, int height, bool fullScreen)
{
    if (width < 1 || height < 1)
    {
        Log::Error(Str("Screen.SetResolution(", width, ", ", height, "): a screen needs at least one pixel"));
        return;
    }
    _width = width;
    _height = height;
    _fullScreen = fullScreen;
}

void CameraSystem::SetVSyncCount(int count)
{
    // The display waits for whole refreshes only: more than four stalls the game, below 0 means none.
    _vSyncCount = std::clamp(count, 0, 4);
}

void CameraSystem::Add(Camera* camera)
{
    if (std::none_of(_cameras.begin(), _cameras.end(), [&](const Handle<Camera>& c) { return c.Get() == camera; }))
        _cameras.emplace_back(camera);
    // Empty handles must go before the sort, because its comparison dereferences both sides.
    std::erase_if(_cameras, [](const Handle<Camera>& h) { return !h; });
    std::sort(_cameras.begin(), _cameras.end(),
              [](const Handle<Camera>& a, const Handle<Camera>& b) { return a->Serial() < b->Serial(); });
}

void CameraSystem::Remove(Camera* camera)
{
    std::erase_if(_cameras, [&](const Handle<Camera>& h) { return !h || h.Get() == camera; });
}

std::vector<Camera*> CameraSystem::Enabled() const
{
    std::vector<Camera*> out;
    for (const auto& h : _cameras)
        if (Camera* c = h.Get(); c && c->IsActiveAndEnabled())
            out.push_back(c);
    return out;
}

Camera* CameraSystem::Main() const
{
    // With several tagged cameras enabled, the one with the lowest Serial wins.
    for (const auto& h : _cameras)
        if (Camera* c = h.Get(); c && c->IsActiveAndEnabled() && c->GetGameObject()->CompareTag("MainCamera"))
            return c;
    return nullptr;
}

} // namespace engine

#pragma once
// Per-engine camera state: the screen size and the cameras that are enabled, in scene order.

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/object/Handle.h"

namespace engine
{

class Camera;

class CameraSystem final : public EngineSystem
{
public:
    explicit CameraSystem(Engine& engine);
    ~CameraSystem() override;
    static CameraSystem& Get();

    int ScreenWidth() const { return _width; }
    int ScreenHeight() const { return _height; }
    bool FullScreen() const { return _fullScreen; }
    // Sizes below 1 pixel are refused with one error line.
    void SetResolution(int width, int height, bool fullScreen);
    // Display refreshes to wait for per frame (0: none); the window applies it, headless runs keep it.
    int VSyncCount() const { return _vSyncCount; }
    void SetVSyncCount(int count);

    // ---- camera registry (cameras call these from OnEnable/OnDisable) ----
    void Add(Camera* camera);
    void Remove(Camera* camera);
    // Enabled cameras on active objects, in creation (scene) order.
    std::vector<Camera*> Enabled() const;
    // The first enabled camera tagged "MainCamera"; null when there is none.
    Camera* Main() const;

private:
    int _width = 1920;
    int _height = 1080;
    bool _fullScreen = true;
    int _vSyncCount = 0;
    std::vector<Handle<Camera>> _cameras;
};

// The display the game draws on; pixels, origin bottom-left. Headless runs start at 1920 x 1080.
class Screen
{
public:
    static int width() { return CameraSystem::Get().ScreenWidth(); }
    static int height() { return CameraSystem::Get().ScreenHeight(); }
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
    static bool fullScreen() { return CameraSystem::Get().FullScreen(); }
    static void SetResolution(int w, int h, bool fullScreen) { CameraSystem::Get().SetResolution(w, h, fullScreen); }
    static void SetResolution(int w, int h) { SetResolution(w, h, fullScreen()); }
};

} // namespace engine

#pragma once
// Display settings that game code may switch while it runs.

#include "engine/camera/CameraSystem.h"

namespace engine
{

class QualitySettings
{
public:
    // 0: frames do not wait for the display; 1: one refresh per frame (clamped to 0..4).
    static int vSyncCount() { return CameraSystem::Get().VSyncCount(); }
    static void SetVSyncCount(int count) { CameraSystem::Get().SetVSyncCount(count); }
};

} // namespace engine

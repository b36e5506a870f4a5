#pragma once
// Engine-wide services (physics, skeletal animation, audio, input...) hook into the frame through
// this interface. Each registers a factory once, statically, so the engine layer stays open to new
// services without knowing them; every Engine creates one of each, in ascending `order`.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Engine;
class Scene;

class EngineSystem
{
public:
    virtual ~EngineSystem() = default;

    // Frame phases, in the order Engine::Step calls them.
    virtual void OnFrameBegin() {}   // after time advanced, before scene loads and Start
    virtual void OnFixedStep() {}    // after the FixedUpdate of every component, once per fixed step
    virtual void OnInput() {}        // before Update
    virtual void OnAnimate() {}      // after routines, before LateUpdate
    virtual void OnLateFrame() {}    // after LateUpdate
    virtual void OnRender() {}       // after the late systems
    virtual void OnFrameEnd() {}     // after end-of-frame routines and deferred destruction
    virtual void OnSceneUnloading(Scene&) {}

    struct Registration
    {
        std::string name;
        int order = 0;
        std::function<std::unique_ptr<EngineSystem>(Engine&)> create;
    };
    // Called from a static initialiser beside the system's definition.
    static bool Register(std::string name, int order, std::function<std::unique_ptr<EngineSystem>(Engine&)> create);
    static const std::vector<Registration>& Registered();
};

} // namespace engine

#pragma once
// The skeletal animation service: reads and caches skeleton data files by name, and once per frame
// (the engine's animate phase, after routines and before LateUpdate) advances every enabled
// skeleton component on an active object by the frame's scaled time, in creation order.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/object/Handle.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine
{

class Engine;
class SkeletonComponent;

class SkeletonSystem : public EngineSystem
{
public:
    explicit SkeletonSystem(Engine& engine) : _engine(engine) {}

    // The running engine's service (null only while no engine exists).
    static SkeletonSystem* Get();

    void OnAnimate() override;

    // content/skeletons/<name>.json, read once. Null with `error` set when it is missing or broken.
    std::shared_ptr<const SkeletonData> LoadData(const std::string& name, std::string* error = nullptr);
    void ClearCache() { _cache.clear(); }

    void Register(SkeletonComponent* skeleton);
    void Unregister(SkeletonComponent* skeleton);
    size_t RegisteredCount() const { return _entries.size() + _pending.size(); }

private:
    struct Entry
    {
        uint64_t serial;
        Handle<SkeletonComponent> skeleton;
        SkeletonComponent* raw;
    };
    Engine& _engine;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> _cache;
    std::vector<Entry> _entries; // by serial
    std::vector<Entry> _pending; // registered while the frame's pass runs
    bool _running = false;
};

} // namespace engine

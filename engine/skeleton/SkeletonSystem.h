#pragma once
// The skeletal animation service: reads and caches skeleton data files by name, and once per frame
// (the engine's animate phase, after routines and before LateUpdate) advances every enabled
// skeleton component on an active object by the frame's scaled time, in creation order.

#include <map>
#include <nlohmann/json_fwd.hpp>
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

    // content/skeletons/<name>.json, read once, extended from its "base" file when it names one.
    // Null with `error` set when it is missing or broken.
    std::shared_ptr<const SkeletonData> LoadData(const std::string& name, std::string* error = nullptr);
    void ClearCache() { _cache.clear(); }
    // Data known by that name from now on instead of its file (tools and tests build their own).
    void Provide(const std::string& name, std::shared_ptr<const SkeletonData> data) { _cache[name] = std::move(data); }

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
    // The file's data laid over its base's (and theirs); a bad base gives one line and is left out.
    nlohmann::json WithBases(const nlohmann::json& doc, const std::string& label, int depth) const;

    Engine& _engine;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> _cache;
    std::vector<Entry> _entries; // by serial
    std::vector<Entry> _pending; // registered while the frame's pass runs
    bool _running = false;
};

} // namespace engine

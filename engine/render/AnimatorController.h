#pragma once
// The named states of a state animator: each with a length, a loop flag, an optional state that
// follows when it ends, and optional events (an operation name sent, as a message, to the
// animator's object at a time into the state). The manifests of content/render/ list them in
// "animators" arrays:
//
//   {"name": "InventoryPanel", "default": "Idle", "states": [
//      {"name": "Idle", "length": 1, "loop": true},
//      {"name": "Close", "length": 0.5, "next": "Idle", "events": [{"time": 0.5, "function": "OnClosed"}]}]}

#include <memory>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetType.h"

namespace engine
{

struct AnimatorStateEvent
{
    float time = 0.0f;
    std::string function;
};

struct AnimatorState
{
    std::string name;
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::string next;
    std::vector<AnimatorStateEvent> events;
};

class AnimatorController : public Asset
{
public:
    static constexpr const char* kAssetKind = "animator controller";
    static constexpr const char* kAssetTypeName = "Engine.AnimatorController";

    explicit AnimatorController(std::string name = {}) : Asset(std::move(name)) {}
    static std::shared_ptr<AnimatorController> Find(std::string_view name);

    const std::vector<AnimatorState>& States() const { return _states; }
    const AnimatorState* FindState(std::string_view name) const;
    void AddState(AnimatorState state) { _states.push_back(std::move(state)); }
    // The state entered when the animator starts; the first state when none is named.
    const AnimatorState* DefaultState() const;
    void SetDefaultState(std::string name) { _default = std::move(name); }

    static std::shared_ptr<AnimatorController> LoadAsset(AssetCatalog& catalog, std::string_view name);

private:
    std::vector<AnimatorState> _states;
    std::string _default;
};

} // namespace engine

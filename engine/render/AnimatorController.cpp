/*
 * Builds controllers from manifest entries and answers the lookups by name that an animator makes
 * at each step. Loading is lenient: a bad state or event is logged and skipped, a bad value is
 * replaced, and the controller is returned with what remains. Links between states are names,
 * checked once the whole list has been read.
 */
#include "engine/render/AnimatorController.h"

#include "engine/asset/AssetCatalog.h"
#include "engine/asset/AssetJson.h"
#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"
#include "engine/render/ManifestField.h"

namespace engine
{

std::shared_ptr<AnimatorController> AnimatorController::Find(std::string_view name)
{
    return AssetCatalog::Get().Load<AnimatorController>(name);
}

// The first match wins. The pointer leads into `_states`, so adding a state may invalidate it;
// callers look it up again instead of keeping it.
const AnimatorState* AnimatorController::FindState(std::string_view name) const
{
    for (const auto& s : _states)
        if (s.name == name)
            return &s;
    return nullptr;
}

// A default name that matches no state also falls back to the first one; null means there are no
// states.
const AnimatorState* AnimatorController::DefaultState() const
{
    if (const AnimatorState* s = FindState(_default))
        return s;
    return _states.empty() ? nullptr : &_states.front();
}

// Null means the manifest has no such entry. An entry without a usable "states" array still gives
// a controller, an empty one.
std::shared_ptr<AnimatorController> AnimatorController::LoadAsset(AssetCatalog& catalog, std::string_view name)
{
    const nlohmann::json* e = catalog.ManifestEntry("render", "animators", name);
    if (!e)
        return nullptr;
    auto controller = std::make_shared<AnimatorController>(std::string(name));
    std::string label = Str("animator controller '", name, "'");
    controller->_default = manifest::Member(*e, "default", std::string(), label);
    if (!e->contains("states") || !(*e)["states"].is_array())
    {
        Log::Error(Str(label, " has no 'states' array"));
        return controller;
    }
    for (const auto& s : (*e)["states"])
    {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
        {
            Log::Error(Str(label, ": a state without a name: ", JsonSummary(s)));
            continue;
        }
        AnimatorState state;
        state.name = s["name"].get<std::string>();
        std::string where = Str(label, ", state '", state.name, "'");
        // Without the key the length stays at the 1 second set in AnimatorState.
        if (s.contains("length"))
            state.length = asset_json::ReadFloat(s["length"], 1.0f, where);
        if (state.length < 0.0f)
        {
            Log::Error(Str(where, ": negative length; using 0"));
            state.length = 0.0f;
        }
        state.loop = manifest::Member(s, "loop", false, where);
        if (s.contains("speed"))
            state.speed = asset_json::ReadFloat(s["speed"], 1.0f, where);
        state.next = manifest::Member(s, "next", std::string(), where);
        if (s.contains("events") && s["events"].is_array())
            for (const auto& ev : s["events"])
            {
                if (!ev.is_object() || !ev.contains("function") || !ev["function"].is_string())
                {
                    Log::Error(Str(where, ": an event without a function: ", JsonSummary(ev)));
                    continue;
                }
                state.events.push_back({manifest::Member(ev, "time", 0.0f, where),
                                        ev["function"].get<std::string>()});
            }
        // Checked before the push, or the state would find itself. A duplicate stays in States(),
        // but FindState does not reach it.
        if (controller->FindState(state.name))
            Log::Error(Str(where, " appears twice; the first one is used"));
        controller->_states.push_back(std::move(state));
    }
    // Runs after the loop because `next` may name a state listed later. A broken link is kept: an
    // animator following it ends up with no state.
    for (const auto& s : controller->_states)
        if (!s.next.empty() && !controller->FindState(s.next))
            Log::Error(Str(label, ", state '", s.name, "': no state '", s.next, "' to follow it"));
    if (!controller->_default.empty() && !controller->FindState(controller->_default))
        Log::Error(Str(label, ": no default state '", controller->_default, "'"));
    return controller;
}

} // namespace engine

#pragma once
// The 32 object layers and their names. Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water" and 5 "UI" are the engine's; the game names its own (for example "Clickable", "Map") in
// the content file "project/layers.json": {"layers": {"8": "Clickable", "9": "Map"}}, read when an
// engine starts. A mask has bit n set for layer n.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine
{

class LayerMask
{
public:
    static constexpr int32_t Everything = -1;
    static constexpr int IgnoreRaycastLayer = 2;
    // Every layer but "Ignore Raycast": what queries use when no mask is given.
    static constexpr int32_t DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or invalid layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing (one warning line each).
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    static int32_t GetMask(std::string_view name) { return GetMask({name}); }

    // Names a layer for the running engine (tests, tools).
    static void SetLayerName(int layer, std::string name);
};

} // namespace engine

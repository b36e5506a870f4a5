/*
 * Translates between layer names and layer numbers through the name table held by Physics2DSystem,
 * so a rename shows in the next lookup.
 */
#include "engine/physics/LayerMask.h"

#include "engine/log/Log.h"
#include "engine/physics/Physics2DSystem.h"

namespace engine
{

int LayerMask::NameToLayer(std::string_view name)
{
    const auto& names = Physics2DSystem::Get().LayerNames();
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
    // them.
    if (name.empty())
        return -1;
    for (int i = 0; i < 32; ++i)
        if (names[static_cast<size_t>(i)] == name)
            return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    if (layer < 0 || layer >= 32)
        return {};
    return Physics2DSystem::Get().LayerNames()[static_cast<size_t>(layer)];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    // Unsigned so that layer 31 can be shifted into the top bit. Layers 8 and 9 give 256 + 512 =
    // 768.
    uint32_t mask = 0;
    for (std::string_view n : names)
    {
        int layer = NameToLayer(n);
        if (layer < 0)
            Log::Warning(Str("LayerMask.GetMask: no layer is named '", n, "'"));
        else
            mask |= 1u << layer;
    }
    return static_cast<int32_t>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name)
{
    if (layer < 0 || layer >= 32)
    {
        Log::Error(Str("LayerMask.SetLayerName: layer ", layer, " is not between 0 and 31"));
        return;
    }
    Physics2DSystem::Get().LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

} // namespace engine

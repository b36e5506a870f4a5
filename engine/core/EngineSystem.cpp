/*
 * Keeps one process-wide list of system factories, appended to by Register and read through
 * Registered.
 */
#include "engine/core/EngineSystem.h"

namespace engine
{
namespace
{
std::vector<EngineSystem::Registration>& Registry()
{
    // Built on the first call, so static initialisers in other sources can register in whatever
    // order they run.
    static std::vector<EngineSystem::Registration> registry;
    return registry;
}
} // namespace

bool EngineSystem::Register(std::string name, int order, std::function<std::unique_ptr<EngineSystem>(Engine&)> create)
{
    Registry().push_back({std::move(name), order, std::move(create)});
    return true;
}

const std::vector<EngineSystem::Registration>& EngineSystem::Registered() { return Registry(); }

} // namespace engine

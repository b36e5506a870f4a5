/*
 * Owns the local services and the queue through which they answer. Post appends a completion, and
 * OnFrameBegin runs the queued ones in order.
 */
#include "engine/services/PlatformServices.h"

#include "engine/core/Engine.h"
#include "engine/services/LocalContentDelivery.h"
#include "engine/services/LocalGamesService.h"

namespace engine
{

namespace
{
const bool kRegistered = EngineSystem::Register("platform services", 40, [](Engine& e) {
    return std::make_unique<PlatformServices>(e);
});
} // namespace

PlatformServices::PlatformServices(Engine& engine)
    : _games(std::make_unique<LocalGamesService>(*this)), _delivery(std::make_unique<LocalContentDelivery>(*this))
{
}

// Defined here because unique_ptr needs the complete service types, which the header only
// declares.
PlatformServices::~PlatformServices() = default;

PlatformServices& PlatformServices::Get() { return *Engine::Current().GetSystem<PlatformServices>(); }

void PlatformServices::Post(std::function<void()> completion) { _pending.push_back(std::move(completion)); }

void PlatformServices::OnFrameBegin()
{
    // Completions posted while these run belong to the next frame.
    std::vector<std::function<void()>> due;
    // Swapping first keeps the loop valid, since a completion that posts may make _pending
    // reallocate.
    due.swap(_pending);
    for (auto& completion : due)
        completion();
}

} // namespace engine

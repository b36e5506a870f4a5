#pragma once
// The running engine's platform services: the games service, the content delivery and the active
// social platform. Platform services answer on the main thread, never inside the call that asks:
// a posted completion runs at the start of the next frame (before scene loads finish), in posting
// order. Completions still waiting when the engine ends are dropped.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine
{

class GamesService;
class LocalContentDelivery;
class LocalGamesService;

class PlatformServices : public EngineSystem
{
public:
    explicit PlatformServices(Engine& engine);
    ~PlatformServices() override;

    // The services of the current engine.
    static PlatformServices& Get();

    LocalGamesService& Games() { return *_games; }
    LocalContentDelivery& Delivery() { return *_delivery; }

    GamesService* SocialPlatform() const { return _social; }
    void SetSocialPlatform(GamesService* platform) { _social = platform; }

    void Post(std::function<void()> completion);
    size_t PendingCompletions() const { return _pending.size(); }

    void OnFrameBegin() override;

private:
    std::unique_ptr<LocalGamesService> _games;
    std::unique_ptr<LocalContentDelivery> _delivery;
    GamesService* _social = nullptr;
    std::vector<std::function<void()>> _pending;
};

} // namespace engine

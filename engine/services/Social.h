#pragma once
// The engine's social interface: achievement reports go to the active social platform, which a
// games service becomes once the game makes it so after setting it up. Without one, every report
// answers false. The active platform belongs to the running engine.

#include <string>

#include "engine/services/GamesService.h"

namespace engine
{

class Social
{
public:
    static void SetActive(GamesService* platform);
    static GamesService* Active();
    // Progress in percent; `done` runs on the main thread at the start of a later frame.
    static void ReportProgress(const std::string& id, double percent, GamesService::ReportDone done);
};

} // namespace engine

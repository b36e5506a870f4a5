/*
 * Forwards achievement reports to the active platform held by PlatformServices, or answers them
 * itself when there is none.
 */
#include "engine/services/Social.h"

#include "engine/services/PlatformServices.h"

namespace engine
{

void Social::SetActive(GamesService* platform) { PlatformServices::Get().SetSocialPlatform(platform); }

GamesService* Social::Active() { return PlatformServices::Get().SocialPlatform(); }

void Social::ReportProgress(const std::string& id, double percent, GamesService::ReportDone done)
{
    if (GamesService* platform = Active())
    {
        platform->ReportProgress(id, percent, std::move(done));
        return;
    }
    // Posting the refusal keeps the callback out of the call here too.
    PlatformServices::Get().Post([done = std::move(done)] {
        if (done)
            done(false);
    });
}

} // namespace engine

#pragma once
// The crawl passage to screen 6: only the girl fits. Her crawl-in plays as a sequence, then the
// screen changes as for any exit; coming back (or the location's start) arms the crawl-out, which
// plays the next time this exit's screen is enabled, turning the cube into the girl first.

#include <functional>
#include <memory>

#include "core/movement/ToWindowMove.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class PlayableDirector;
class SequenceAsset;
class TrackEntry;
}

namespace location1pp
{

class GoTo6 : public ToWindowMove
{
    ENGINE_CLASS(GoTo6, ToWindowMove)

public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override {}
    void OnUse() override;
    void SetPlayerOut() { _playOut = true; }
    bool PlayOut() const { return _playOut; }

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::PlayableDirector> Director;
    std::shared_ptr<engine::SequenceAsset> GirlInAsset;
    std::shared_ptr<engine::SequenceAsset> GirlOutAsset;

private:
    float PlaySequence(const std::shared_ptr<engine::SequenceAsset>& asset);
    void ListenToCrawl();
    engine::Routine CrawlIn(float duration);

    bool _playOut = false;
    std::function<void()> _stopListening;
};

} // namespace location1pp

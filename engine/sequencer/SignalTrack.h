#pragma once
// Markers at set times, each with a signal name. While the sequence plays and its time passes a
// marker, the director raises `signalEmitted` and the SignalReceiver components of the bound object
// run their reactions to it. A marker at the time playing starts from fires; markers skipped by a
// jump of the time do not; a looping director fires them again on every pass.
//
// Data: {"type": "Engine.SignalTrack", "markers": [{"time": 2.0, "signal": "TimelineMask"}]}

#include <string>
#include <vector>

#include "engine/sequencer/TrackAsset.h"

namespace engine
{

struct SignalMarker
{
    double time = 0.0;
    std::string signal;
};

class SignalTrack : public TrackAsset
{
public:
    const std::vector<SignalMarker>& Markers() const { return _markers; }
    void AddMarker(SignalMarker marker);

    double End() const override;
    std::unique_ptr<TrackMixer> CreateMixer(size_t clipCount) const override;
    void Read(const nlohmann::json& data, const std::string& label) override;

private:
    std::vector<SignalMarker> _markers;
};

} // namespace engine

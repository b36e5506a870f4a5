/*
 * Fires a track's markers as the playing time passes them. The track keeps its markers in time
 * order and gives each mixer a copy; every frame the mixer picks those between the previous and
 * the present time. For each it raises the director's event first, then calls the receivers on the
 * bound object. Listeners may stop or destroy the director, so this is tested before each marker.
 */
#include "engine/sequencer/SignalTrack.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/ManifestField.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/sequencer/SequenceTrackRegistry.h"
#include "engine/sequencer/SignalReceiver.h"

namespace engine
{

ENGINE_SEQUENCE_TRACK(SignalTrack, "Engine.SignalTrack")

namespace
{
class SignalMixer : public TrackMixer
{
public:
    explicit SignalMixer(std::vector<SignalMarker> markers) : _markers(std::move(markers)) {}

    void ProcessFrame(const TrackFrame& frame) override
    {
        if (!frame.playing || !frame.director)
            return;
        // Handles, not raw pointers, because a listener may destroy the director or the bound
        // object between two markers.
        Handle<PlayableDirector> director = frame.director;
        Handle<Object> binding = frame.binding;
        double end = frame.director->duration();
        // The start is left out and the end is included, so a marker fires once where two frames
        // meet: one at 2.0 fires in the frame from 1.9 to 2.0 and not in the one from 2.0 to 2.1.
        auto fire = [&](double from, double to) {
            for (const SignalMarker& m : _markers)
                if (m.time > from && m.time <= to)
                {
                    // A reaction may have stopped the sequence: the rest is not played.
                    if (!director || _destroyed)
                        return;
                    Emit(*director, binding.Get(), m.signal);
                }
        };
        if (frame.looped)
        {
            fire(frame.previousTime, end);
            // Starting below zero lets a marker at 0 fire after the wrap. With a duration of 10, a
            // frame from 9.9 to 0.1 fires the markers after 9.9 up to 10, then those from 0 to
            // 0.1.
            fire(-1.0, frame.time);
        }
        else
            fire(frame.previousTime, frame.time);
    }

    // The flag can still be read after a stop in the middle of a frame, as the director keeps
    // stopped graphs until the evaluation is over.
    void OnDestroy(Object*) override { _destroyed = true; }

private:
    static void Emit(PlayableDirector& director, Object* binding, const std::string& signal)
    {
        // Raised even when the track is bound to nothing; listeners then get null.
        director.signalEmitted.Invoke(signal, binding);
        GameObject* o = dynamic_cast<GameObject*>(binding);
        if (!o)
            if (auto* c = dynamic_cast<Component*>(binding))
                o = c->GetGameObject();
        if (o)
            for (SignalReceiver* r : o->GetComponents<SignalReceiver>())
                r->Receive(signal);
    }

    std::vector<SignalMarker> _markers;
    bool _destroyed = false;
};
} // namespace

void SignalTrack::AddMarker(SignalMarker marker)
{
    // Markers at equal times keep the order they were added in, which is also the order they fire
    // in.
    auto at = std::upper_bound(_markers.begin(), _markers.end(), marker.time,
                               [](double t, const SignalMarker& m) { return t < m.time; });
    _markers.insert(at, std::move(marker));
}

double SignalTrack::End() const
{
    // Markers count as well as clips: clips ending at 10 and a marker at 12 give 12, so the last
    // marker is within the default duration.
    double end = TrackAsset::End();
    for (const auto& m : _markers)
        end = std::max(end, m.time);
    return end;
}

std::unique_ptr<TrackMixer> SignalTrack::CreateMixer(size_t) const { return std::make_unique<SignalMixer>(_markers); }

void SignalTrack::Read(const nlohmann::json& data, const std::string& label)
{
    if (!data.contains("markers"))
        return;
    if (!data["markers"].is_array())
    {
        Log::Error(Str(label, ": 'markers' must be an array"));
        return;
    }
    for (size_t i = 0; i < data["markers"].size(); ++i)
    {
        const auto& m = data["markers"][i];
        std::string where = Str(label, ", marker ", i);
        std::string signal = manifest::Member(m, "signal", std::string(), where);
        if (signal.empty())
        {
            Log::Error(Str(where, " names no signal; it is left out"));
            continue;
        }
        AddMarker({std::max(0.0, manifest::Member(m, "time", 0.0, where)), signal});
    }
}

} // namespace engine

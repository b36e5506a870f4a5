/*
 * Keeps one audio source in step with the clips of a track. Each frame picks a lead clip, finds
 * the source, and then either starts the clip's sound or corrects its position and volume. The
 * current clip is remembered between frames, so a sound is started on a change of clip and not
 * again every frame. Pausing and destroying act on the source only while such a clip is current.
 */
#include "engine/sequencer/AudioTrack.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/asset/AssetCatalog.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/ManifestField.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/sequencer/SequenceTrackRegistry.h"

namespace engine
{

ENGINE_SEQUENCE_TRACK(AudioTrack, "Engine.AudioTrack")

namespace
{
// A sound this far from where the sequence says it should be is moved there.
const double kDriftSeconds = 0.1;

class AudioTrackClip : public ClipAsset
{
public:
    std::string clipName;
    float volume = 1.0f;
    bool loop = false;
    // Looked up on first use: the catalogue belongs to the running engine.
    mutable std::shared_ptr<AudioClip> sound;
    mutable bool looked = false;

    void ReadFields(const nlohmann::json& data, const std::string& label) override
    {
        clipName = manifest::Member(data, "clip", std::string(), label);
        if (clipName.empty())
            Log::Error(Str(label, " names no sound clip; it is silent"));
        volume = manifest::Member(data, "volume", 1.0f, label);
        loop = manifest::Member(data, "loop", false, label);
    }
    // A failed lookup also sets the flag, so a missing sound is searched for once and not on every
    // frame.
    const std::shared_ptr<AudioClip>& Sound() const
    {
        if (!looked && !clipName.empty())
            sound = AudioClip::Find(clipName);
        looked = true;
        return sound;
    }
};

class AudioMixer : public TrackMixer
{
public:
    void ProcessFrame(const TrackFrame& frame) override
    {
        // The last input with weight wins, so in an overlap only the clip later in the track's
        // order is heard.
        const ClipInput* lead = nullptr;
        for (const ClipInput& in : frame.inputs)
            if (in.weight > 0.0f)
                lead = &in;
        AudioSource* source = Source(frame);
        // A frame evaluated without playing starts and seeks nothing, but still silences a sound
        // whose clip has been left.
        if (!lead || !frame.playing)
        {
            if (!lead && source && _current)
                source->Stop();
            if (!lead)
                _current = nullptr;
            return;
        }
        // The cast relies on the track holding the clip kind that CreateClip makes.
        const auto* clip = static_cast<const AudioTrackClip*>(lead->clip);
        if (!source || !clip->Sound())
            return;
        float at = static_cast<float>(lead->localTime);
        if (clip != _current)
        {
            _current = clip;
            source->SetClip(clip->Sound());
            source->SetLoop(clip->loop);
            source->SetTime(at);
            // The guard above leaves a small difference alone: 2.05 against 2.0 plays on, 2.3
            // against 2.0 seeks. A sound of 3 seconds in a clip of 5 is not sought at local time
            // 4, because it has already run out.
            source->Play();
        }
        else if (std::abs(source->time() - at) > kDriftSeconds && (clip->loop || at < clip->Sound()->length()))
            source->SetTime(at);
        // Set on every playing frame, so ramps are heard: volume 0.8 at weight 0.5 gives 0.4.
        source->SetVolume(clip->volume * lead->weight);
    }

    void OnPlayStateChanged(bool playing, const TrackFrame& frame) override
    {
        AudioSource* source = _source.Get();
        if (!source || !_current)
            return;
        if (playing)
            source->UnPause();
        else
            source->Pause();
    }

    void OnDestroy(Object*) override
    {
        if (AudioSource* source = _source.Get(); source && _current)
            source->Stop();
        _current = nullptr;
    }

private:
    // A bound source takes precedence; otherwise the one added on first need is reused through the
    // handle.
    AudioSource* Source(const TrackFrame& frame)
    {
        if (auto* bound = dynamic_cast<AudioSource*>(frame.binding))
            _source = bound;
        else if (!_source && frame.director)
        {
            AudioSource* own = frame.director->GetGameObject()->AddComponent<AudioSource>();
            own->SetPlayOnAwake(false);
            _source = own;
        }
        return _source.Get();
    }

    Handle<AudioSource> _source;
    const AudioTrackClip* _current = nullptr;
};
} // namespace

const ClassInfo* AudioTrack::BindingClass() const { return &AudioSource::StaticClass(); }

std::shared_ptr<ClipAsset> AudioTrack::CreateClip() const { return std::make_shared<AudioTrackClip>(); }

std::unique_ptr<TrackMixer> AudioTrack::CreateMixer(size_t) const { return std::make_unique<AudioMixer>(); }

} // namespace engine

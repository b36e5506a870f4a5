/*
 * Switches one bound object on while the time lies within a clip and off otherwise. The mixer
 * remembers the object's own state on the first frame that finds it bound, and OnDestroy uses that
 * memory for Revert. Read sets the post-playback choice on the track, and CreateMixer copies it,
 * so a later change waits for the next mixer.
 */
#include "engine/sequencer/ActivationTrack.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/DataContext.h"
#include "engine/render/ManifestField.h"
#include "engine/sequencer/SequenceTrackRegistry.h"

namespace engine
{

ENGINE_SEQUENCE_TRACK(ActivationTrack, "Engine.ActivationTrack")

namespace
{
class ActivationClip : public ClipAsset
{
public:
    // An object is either shown or not: activation clips never blend.
    bool SupportsBlending() const override { return false; }
};

class ActivationMixer : public TrackMixer
{
public:
    explicit ActivationMixer(ActivationPostPlayback post) : _post(post) {}

    void ProcessFrame(const TrackFrame& frame) override
    {
        auto* o = dynamic_cast<GameObject*>(frame.binding);
        if (!o)
            return;
        // Taken before the first SetActive, since afterwards the original state is lost.
        if (!_captured)
        {
            _initial = o->ActiveSelf();
            _captured = true;
        }
        bool active = false;
        // The end is exclusive: a clip from 1 to 3 shows the object at 1 and hides it at 3.
        // Weights are not used, as an ease-in gives 0 at the start.
        for (const ClipInput& in : frame.inputs)
            active = active || (in.clip && frame.time >= in.clip->start() && frame.time < in.clip->end());
        if (o->ActiveSelf() != active)
            o->SetActive(active);
    }

    // Without a captured state no frame touched the object, so it is left alone.
    void OnDestroy(Object* binding) override
    {
        auto* o = dynamic_cast<GameObject*>(binding);
        if (!o || !_captured)
            return;
        switch (_post)
        {
        case ActivationPostPlayback::Active: o->SetActive(true); break;
        case ActivationPostPlayback::Inactive: o->SetActive(false); break;
        case ActivationPostPlayback::Revert: o->SetActive(_initial); break;
        case ActivationPostPlayback::LeaveAsIs: break;
        }
    }

private:
    ActivationPostPlayback _post;
    bool _captured = false;
    bool _initial = false;
};
} // namespace

std::shared_ptr<ClipAsset> ActivationTrack::CreateClip() const { return std::make_shared<ActivationClip>(); }

std::unique_ptr<TrackMixer> ActivationTrack::CreateMixer(size_t) const { return std::make_unique<ActivationMixer>(_post); }

void ActivationTrack::Read(const nlohmann::json& data, const std::string& label)
{
    if (!data.contains("postPlaybackState"))
        return;
    NullDataContext context(label);
    Value v = TypeOf<ActivationPostPlayback>().FromJson(data["postPlaybackState"], context);
    if (const auto* post = v.As<ActivationPostPlayback>())
        _post = *post;
}

} // namespace engine

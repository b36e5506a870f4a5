/*
 * Drives one track of a skeleton's animation state from the clips under the playhead. The mixer
 * remembers the clip it set last and calls SetAnimation only when the leading clip changes;
 * setting it every frame would keep restarting the animation. While playing, the state then
 * advances by itself. In a still evaluation the mixer writes the track time and poses the skeleton
 * itself.
 */
#include "engine/sequencer/SkeletonAnimationTrack.h"

#include "engine/log/Log.h"
#include "engine/render/ManifestField.h"
#include "engine/sequencer/SequenceTrackRegistry.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace engine
{

ENGINE_SEQUENCE_TRACK(SkeletonAnimationTrack, "Engine.SkeletonAnimationTrack")

namespace
{
class SkeletonClip : public ClipAsset
{
public:
    std::string animation;
    bool loop = false;
    float mix = -1.0f;

    void ReadFields(const nlohmann::json& data, const std::string& label) override
    {
        animation = manifest::Member(data, "animation", std::string(), label);
        if (animation.empty())
            Log::Error(Str(label, " names no animation; it plays nothing"));
        loop = manifest::Member(data, "loop", false, label);
        // A negative mix means none was given; 0 is a real value and asks for a cut without
        // blending.
        mix = manifest::Member(data, "mix", -1.0f, label);
    }
};

class SkeletonMixer : public TrackMixer
{
public:
    explicit SkeletonMixer(int trackIndex) : _trackIndex(trackIndex) {}

    void ProcessFrame(const TrackFrame& frame) override
    {
        auto* skeleton = dynamic_cast<SkeletonComponent*>(frame.binding);
        if (!skeleton)
            return;
        if (!skeleton->IsValid())
            skeleton->Initialize();
        AnimationState* state = skeleton->GetAnimationState();
        if (!state)
            return;
        // The latest clip under the playhead leads: it is set as it starts, and the state's mix
        // (the blend-in) crosses over from the one before.
        const ClipInput* lead = nullptr;
        // The last input with any weight wins, so during an overlap the incoming clip leads as
        // soon as its weight is above 0.
        for (const ClipInput& in : frame.inputs)
            if (in.weight > 0.0f)
                lead = &in;
        if (!lead)
        {
            // Forgetting the clip in a gap makes it start afresh when the playhead enters it
            // again. The animation already set is not cleared here.
            _current = nullptr;
            return;
        }
        // The cast relies on the track's clips being made by CreateClip; another clip class on
        // this track would be misread.
        const auto* clip = static_cast<const SkeletonClip*>(lead->clip);
        if (clip != _current)
        {
            // Remembered before the name is tested, so a clip without an animation leaves the
            // earlier one running and is passed over until the lead changes.
            _current = clip;
            if (clip->animation.empty())
                return;
            TrackEntry* entry = state->SetAnimation(_trackIndex, clip->animation, clip->loop);
            // The clip's own mix comes before its blend-in: a mix of 0.2 with a blend-in of 0.5
            // gives 0.2, and a mix of -1 gives 0.5.
            float mix = clip->mix >= 0.0f ? clip->mix : static_cast<float>(clip->blendIn());
            if (entry && mix >= 0.0f)
                entry->SetMixDuration(mix);
            // A clip first met midway, as after a jump, starts at that moment and not at its
            // beginning.
            if (entry)
                entry->SetTrackTime(static_cast<float>(lead->localTime));
        }
        if (!frame.playing)
        {
            // A jump or a still evaluation: show the clip's moment now.
            if (TrackEntry* entry = state->GetCurrent(_trackIndex))
                entry->SetTrackTime(static_cast<float>(lead->localTime));
            // A step of zero applies the new track time to the pose without moving the animation
            // on.
            skeleton->Advance(0.0f);
        }
    }

    void OnDestroy(Object*) override { _current = nullptr; }

private:
    int _trackIndex;
    const SkeletonClip* _current = nullptr;
};
} // namespace

const ClassInfo* SkeletonAnimationTrack::BindingClass() const { return &SkeletonComponent::StaticClass(); }

std::shared_ptr<ClipAsset> SkeletonAnimationTrack::CreateClip() const { return std::make_shared<SkeletonClip>(); }

std::unique_ptr<TrackMixer> SkeletonAnimationTrack::CreateMixer(size_t) const
{
    return std::make_unique<SkeletonMixer>(_trackIndex);
}

void SkeletonAnimationTrack::Read(const nlohmann::json& data, const std::string& label)
{
    // A negative index in the data becomes 0 in the setter.
    SetTrackIndex(manifest::Member(data, "trackIndex", 0, label));
}

} // namespace engine

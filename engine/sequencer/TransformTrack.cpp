/*
 * Moves a bound game object along straight lines by setting its position on each evaluated frame.
 * The track supplies the clips and a mixer; the mixer picks a clip by time, reads its points
 * through ReadPoint and interpolates between them. The start point is kept in the mixer between
 * frames, while the end point is read from the clip's data each time.
 */
#include "engine/sequencer/TransformTrack.h"

#include <optional>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/sequencer/SequenceTrackRegistry.h"

namespace engine
{

ENGINE_SEQUENCE_TRACK(TransformTrack, "Engine.TransformTrack")

namespace
{

// Gives nothing for a missing key, silently, and for a malformed value, which is logged. A point
// of two numbers gets z = 0.
std::optional<Vector3> ReadPoint(const nlohmann::json& data, const char* key, const ClipAsset& clip)
{
    if (!data.contains(key))
        return std::nullopt;
    const nlohmann::json& v = data[key];
    if (!v.is_array() || v.size() < 2 || v.size() > 3 || !v[0].is_number() || !v[1].is_number() ||
        (v.size() == 3 && !v[2].is_number()))
    {
        Log::Error(Str("transform clip '", clip.Name(), "': \"", key, "\" must be [x, y] or [x, y, z], found ", v.dump()));
        return std::nullopt;
    }
    return Vector3{v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
}

class TransformMixer : public TrackMixer
{
public:
    void ProcessFrame(const TrackFrame& frame) override
    {
        auto* o = dynamic_cast<GameObject*>(frame.binding);
        if (!o)
            return;
        Transform* t = o->GetTransform();
        // The clip the time is in, else the latest one that has ended.
        const ClipAsset* clip = nullptr;
        for (const ClipInput& in : frame.inputs)
            if (in.clip && frame.time >= in.clip->start())
                clip = in.clip;
        if (!clip)
            return;
        std::optional<Vector3> to = ReadPoint(clip->Data(), "to", *clip);
        // Left before _current changes, so a clip without a usable "to" moves nothing and keeps
        // the stored start point.
        if (!to)
            return;
        if (clip != _current)
        {
            // The start is taken once per change of clip; read on every frame, a missing "from"
            // would yield a position already moved.
            _current = clip;
            std::optional<Vector3> from = ReadPoint(clip->Data(), "from", *clip);
            _from = from ? *from : t->position();
        }
        double length = clip->duration();
        // A clip starting at 2 with length 1.5 gives 0.5 at time 2.75. The clamp holds 1 after the
        // end, and a zero length goes straight to "to".
        float f = length > 0.0 ? static_cast<float>((frame.time - clip->start()) / length) : 1.0f;
        f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
        t->SetPosition(_from + (*to - _from) * f);
    }

private:
    const ClipAsset* _current = nullptr;
    Vector3 _from;
};

class TransformClip : public ClipAsset
{
public:
    // A position follows one clip at a time.
    bool SupportsBlending() const override { return false; }
};

} // namespace

std::shared_ptr<ClipAsset> TransformTrack::CreateClip() const { return std::make_shared<TransformClip>(); }

std::unique_ptr<TrackMixer> TransformTrack::CreateMixer(size_t) const { return std::make_unique<TransformMixer>(); }

} // namespace engine

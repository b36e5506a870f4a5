#pragma once
// What a track kind does with its clips: one mixer per track of each playing sequence. Every
// evaluated frame of the sequence the director hands it the object the track is bound to and, for
// every clip of the track (active or not, in clip order), its state, its weight (0..1: 0 outside the
// clip, ramping over its ease and blend times, the weights of two blending clips adding up to 1) and
// its local time (seconds into the clip's own content). When the sequence stops or is built again
// the mixer gets OnDestroy and is dropped.

#include <vector>

#include "engine/object/Object.h"

namespace engine
{

class ClipAsset;
class ClipState;
class PlayableDirector;

struct ClipInput
{
    const ClipAsset* clip = nullptr;
    ClipState* state = nullptr; // null for clip kinds without a state
    float weight = 0.0f;
    double localTime = 0.0;

    template <class S>
    S* State() const
    {
        return dynamic_cast<S*>(state);
    }
};

struct TrackFrame
{
    // The bound object: a game object, or the component of the kind the track asks for; null when
    // the track is bound to nothing (or to an object without that component).
    Object* binding = nullptr;
    std::vector<ClipInput> inputs;
    double time = 0.0;         // the sequence's time
    double previousTime = 0.0; // its time at the last evaluated frame (jumps move it along)
    double deltaTime = 0.0;    // sequence seconds the frame moved on
    // The time went past the end and on from the start since the last frame (a looping director).
    bool looped = false;
    // Playing (time moves on), as opposed to an evaluation at a set time.
    bool playing = false;
    PlayableDirector* director = nullptr;
};

class TrackMixer
{
public:
    virtual ~TrackMixer() = default;
    virtual void ProcessFrame(const TrackFrame& frame) {}
    // Playback paused or resumed (the frames stop or start coming).
    virtual void OnPlayStateChanged(bool playing, const TrackFrame& frame) {}
    // The sequence stopped or is being built again; `binding` is the bound object of the last frame.
    virtual void OnDestroy(Object* binding) {}
};

} // namespace engine

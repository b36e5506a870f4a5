#pragma once
// The state one clip of a playing sequence carries: made for each clip when a director builds the
// sequence, as a copy of the clip's template (its "template" values of the data file, with scene
// references resolved against the director's scene), and dropped when the sequence stops. A track
// kind derives its clip state from this as a reflected record, so the template's fields are read by
// name:
//
//   class FaderState : public engine::ClipState
//   {
//       ENGINE_RECORD_BASE(FaderState, engine::ClipState)
//   public:
//       engine::Color color = engine::Color::White();
//   };
//   ENGINE_DEFINE_CLASS(FaderState, "Frontend.FaderState") { builder.Field("color", &FaderState::color); }

#include <string>

#include "engine/reflect/ClassRegistry.h"

namespace engine
{

class ClipAsset;
class PlayableDirector;

// What a clip state learns when its sequence starts.
struct ClipStart
{
    const ClipAsset* clip = nullptr;
    PlayableDirector* director = nullptr;
    // Seconds the clip lasts on the sequence's clock.
    double duration = 0.0;
};

class ClipState
{
    ENGINE_RECORD(ClipState)

public:
    virtual ~ClipState() = default;
    // The sequence starts playing. Returning false stops the start (the state logs why).
    virtual bool OnSequenceStart(const ClipStart& start) { return true; }
    // The sequence stops (or is built again); the state is dropped afterwards.
    virtual void OnSequenceStop() {}
};

} // namespace engine

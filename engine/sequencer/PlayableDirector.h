#pragma once
// Plays a sequence (SequenceAsset) on the objects of its scene.
//
// Playing builds the sequence for this director: each track is bound (by its name, through
// `bindings` or SetGenericBinding), gets one mixer, and each clip gets a state copied from its
// template; the clip states then hear of the start. Every frame while playing (after the routines,
// before the skeletons advance) time moves on by the game's frame time (unscaled with
// UnscaledGameTime) and every track's mixer gets the frame (TrackMixer.h). Play() evaluates the
// start time at once.
//
// At the end (time reaching the duration): Loop goes on from the start, Hold stays on the last
// frame and keeps playing, None evaluates the last frame and stops. Stopping (by Stop, at the end,
// by disabling the director or its object) drops what was built - every mixer gets its destroy
// notice, every clip state its stop - sets the time back to `initialTime` and raises `stopped`;
// setting the time to the duration and stopping is the same as a natural end. Setting the time
// while playing carries on from there (the skipped part raises no signals); while paused or stopped,
// Evaluate() shows it.
//
// Scene data fields: "sequence" (name), "playOnAwake", "wrapMode", "timeUpdateMode", "initialTime",
// "bindings" ([{"name": "<track or reference name>", "target": {"ref": ..}}]). The bindings also serve
// clips that refer to scene objects: {"ref": "<name>"} in a clip first looks for a binding of that
// name, then for a path from a root object of the director's scene.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/List.h"
#include "engine/sequencer/SequenceAsset.h"

namespace engine
{

enum class DirectorWrapMode : int32_t
{
    Hold,
    Loop,
    None,
};
ENGINE_ENUM(DirectorWrapMode, "Engine.DirectorWrapMode", Hold, Loop, None)

enum class DirectorUpdateMode : int32_t
{
    GameTime,
    UnscaledGameTime,
};
ENGINE_ENUM(DirectorUpdateMode, "Engine.DirectorUpdateMode", GameTime, UnscaledGameTime)

enum class PlayState : int32_t
{
    Stopped,
    Paused,
    Playing,
};

struct SequenceBinding
{
    ENGINE_STRUCT(SequenceBinding)

public:
    std::string name;
    Handle<GameObject> target;
};

class PlayableDirector : public Component
{
    ENGINE_CLASS(PlayableDirector, Component)

public:
    PlayableDirector();
    ~PlayableDirector() override;

    const std::shared_ptr<SequenceAsset>& sequence() const { return _sequence; }
    // Another sequence stops the current one.
    void SetSequence(std::shared_ptr<SequenceAsset> sequence);
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    DirectorWrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(DirectorWrapMode mode) { _wrapMode = mode; }
    DirectorUpdateMode timeUpdateMode() const { return _updateMode; }
    void SetTimeUpdateMode(DirectorUpdateMode mode) { _updateMode = mode; }
    double initialTime() const { return _initialTime; }
    void SetInitialTime(double t) { _initialTime = static_cast<float>(t < 0.0 ? 0.0 : t); }

    void Play();
    void Pause();
    void Resume();
    void Stop();
    // Shows the current time now (building the sequence when needed), without playing.
    void Evaluate();
    // Builds the sequence again (after bindings or data changed), keeping time and play state.
    void RebuildGraph();

    PlayState state() const { return _state; }
    bool isPlaying() const { return _state == PlayState::Playing; }
    double time() const { return _time; }
    void SetTime(double seconds);
    double duration() const { return _sequence ? _sequence->duration() : 0.0; }

    // The object a track is bound to (the component its kind asks for); null when none.
    Object* GetGenericBinding(std::string_view trackName) const;
    // Binds a track (or names a reference) at run time; takes effect when the sequence is built.
    void SetGenericBinding(std::string_view trackName, Object* object);
    // A binding of that name: the run-time one, else the scene data's; null when none.
    Object* FindReference(std::string_view name) const;

    Event<PlayableDirector*> played;
    Event<PlayableDirector*> paused;
    Event<PlayableDirector*> stopped;
    // A signal track passed a marker: its signal and the track's bound object.
    Event<const std::string&, Object*> signalEmitted;

    // ---- sequencer system use ----
    void OnEnable() override;
    void OnDisable() override;
    void Tick(double gameDelta, double unscaledDelta);

private:
    struct Graph;
    bool Build();
    void Destroy();
    void EvaluateAt(double previous, double time, double delta, bool playing, bool looped);
    Object* ResolveBinding(const TrackAsset& track) const;
    std::string Label() const;

    std::shared_ptr<SequenceAsset> _sequence;
    bool _playOnAwake = true;
    DirectorWrapMode _wrapMode = DirectorWrapMode::None;
    DirectorUpdateMode _updateMode = DirectorUpdateMode::GameTime;
    float _initialTime = 0.0f;
    List<SequenceBinding> _bindings = List<SequenceBinding>::New();
    std::map<std::string, Handle<Object>, std::less<>> _runtimeBindings;

    std::unique_ptr<Graph> _graph;
    // Graphs stopped while their mixers were still running; dropped once the evaluation is over.
    std::vector<std::unique_ptr<Graph>> _retired;
    int _evaluating = 0;
    PlayState _state = PlayState::Stopped;
    double _time = 0.0;
};

} // namespace engine

/*
 * Runs a sequence on a clock of its own. Build turns the unmuted tracks into a graph of mixers and
 * clip states, EvaluateAt feeds every mixer the clip weights and local times for one moment, and
 * Destroy takes the graph down. Play, Tick and Stop drive these three and keep the state and time
 * in step, while Evaluate shows a moment without playing. Bindings are looked up during Build, so
 * a graph already built keeps the objects it found.
 */
#include "engine/sequencer/PlayableDirector.h"

#include <cmath>

#include "engine/asset/AssetType.h"
#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequencer/SequencerSystem.h"

namespace engine
{

ENGINE_DEFINE_CLASS(SequenceBinding, "Engine.SequenceBinding")
{
    builder.Field("name", &SequenceBinding::name);
    builder.Field("target", &SequenceBinding::target);
}

ENGINE_DEFINE_CLASS(PlayableDirector, "Engine.PlayableDirector")
{
    builder.Field("sequence", &PlayableDirector::_sequence);
    builder.Field("playOnAwake", &PlayableDirector::_playOnAwake);
    builder.Field("wrapMode", &PlayableDirector::_wrapMode);
    builder.Field("timeUpdateMode", &PlayableDirector::_updateMode);
    builder.Field("initialTime", &PlayableDirector::_initialTime);
    builder.Field("bindings", &PlayableDirector::_bindings);
    builder.Method("Play", &PlayableDirector::Play);
    builder.Method("Pause", &PlayableDirector::Pause);
    builder.Method("Resume", &PlayableDirector::Resume);
    builder.Method("Stop", &PlayableDirector::Stop);
}

namespace
{
// Scene references in clip data: a binding's name, else a path from a root of the director's scene
// (inactive objects included), else from a root of any open scene.
class SequenceContext : public DataContext
{
public:
    SequenceContext(PlayableDirector& director, std::string label) : _director(director), _label(std::move(label)) {}

    // Accepts a plain string or an object with a string "ref". A binding that yields neither an
    // object nor a component falls through to the path search.
    GameObject* ResolveObject(const nlohmann::json& ref) override
    {
        std::string name;
        if (ref.is_string())
            name = ref.get<std::string>();
        else if (ref.is_object() && ref.contains("ref") && ref["ref"].is_string())
            name = ref["ref"].get<std::string>();
        else
        {
            Error(Str("not a reference: ", JsonSummary(ref)));
            return nullptr;
        }
        if (Object* o = _director.FindReference(name))
        {
            if (auto* go = dynamic_cast<GameObject*>(o))
                return go;
            if (auto* c = dynamic_cast<Component*>(o))
                return c->GetGameObject();
        }
        if (GameObject* o = FindPath(_director.GetGameObject()->GetScene(), name))
            return o;
        for (Scene* scene : SceneManager::Get().AllScenes())
            if (GameObject* o = FindPath(scene, name))
                return o;
        Error(Str("broken reference '", name, "'"));
        return nullptr;
    }

    // An optional "component" picks a particular class to fetch, but the result must still derive
    // from the class the field asks for. An unknown name there leaves the field's class in use.
    Component* ResolveComponent(const nlohmann::json& ref, const ClassInfo& cls) override
    {
        GameObject* o = ResolveObject(ref);
        if (!o)
            return nullptr;
        const ClassInfo* wanted = &cls;
        if (ref.is_object() && ref.contains("component") && ref["component"].is_string())
            if (const ClassInfo* named = ClassRegistry::FindLoose(ref["component"].get<std::string>()))
                wanted = named;
        Component* c = o->GetComponent(*wanted);
        if (!c || !c->GetClass().IsSubclassOf(cls))
        {
            Error(Str("'", o->Name(), "' has no ", cls.FullName()));
            return nullptr;
        }
        return c;
    }

    void Error(std::string_view message) override { Log::Error(Str(_label, ": ", message)); }

private:
    // For "Hall/Door/Lamp" the root is "Hall" and the rest, "Door/Lamp", is searched below it.
    // When a matching root lacks the rest, the search goes on to the next root of that name.
    static GameObject* FindPath(Scene* scene, const std::string& path)
    {
        if (!scene)
            return nullptr;
        size_t slash = path.find('/');
        std::string root = path.substr(0, slash);
        for (GameObject* r : scene->RootObjects())
        {
            if (r->Name() != root || r->IsDestroyPending())
                continue;
            if (slash == std::string::npos)
                return r;
            if (Transform* t = r->GetTransform()->Find(std::string_view(path).substr(slash + 1)))
                return t->GetGameObject();
        }
        return nullptr;
    }

    PlayableDirector& _director;
    std::string _label;
};
} // namespace

// Everything that lasts for one run, from Build to Destroy. The asset and clip pointers are raw
// and stay valid through the shared sequence held here.
struct PlayableDirector::Graph
{
    struct Track
    {
        const TrackAsset* asset = nullptr;
        Handle<Object> binding;
        bool bound = false; // something was bound (the handle reads null once it is gone)
        std::unique_ptr<TrackMixer> mixer;
        // One entry per clip, in clip order; null when the track kind makes no state.
        std::vector<std::shared_ptr<ClipState>> states;
    };
    std::shared_ptr<SequenceAsset> sequence; // kept alive while built
    std::vector<Track> tracks;
    // The time last evaluated, used by Tick as the start of the next span.
    double lastTime = 0.0;

    // Fills only the binding and the director. Play state notices get just that; EvaluateAt adds
    // the times and inputs.
    TrackFrame Frame(const Track& t, PlayableDirector* director) const
    {
        TrackFrame f;
        f.binding = t.binding.Get();
        f.director = director;
        return f;
    }
};

// Both are defined here because the graph's type is complete only in this file, and destroying the
// owned graph needs it.
PlayableDirector::PlayableDirector() = default;
PlayableDirector::~PlayableDirector() = default;

std::string PlayableDirector::Label() const
{
    return Str("director on '", GetGameObject() ? GetGameObject()->Name() : std::string(), "'",
               _sequence ? Str(", sequence '", _sequence->Name(), "'") : std::string());
}

// Stopping comes before the swap, so stop handlers still see the old sequence. Setting the same
// sequence again does not interrupt it.
void PlayableDirector::SetSequence(std::shared_ptr<SequenceAsset> sequence)
{
    if (sequence == _sequence)
        return;
    Stop();
    _sequence = std::move(sequence);
}

// A runtime binding hides a serialized one of the same name even when it is null, so binding null
// unbinds the track.
Object* PlayableDirector::FindReference(std::string_view name) const
{
    if (auto it = _runtimeBindings.find(name); it != _runtimeBindings.end())
        return it->second.Get();
    for (const SequenceBinding& b : _bindings)
        if (b.name == name)
            return b.target.Get();
    return nullptr;
}

void PlayableDirector::SetGenericBinding(std::string_view trackName, Object* object)
{
    _runtimeBindings[std::string(trackName)] = object;
}

// Adapts the bound object to the class the track needs. For a track that needs an audio source, a
// bound game object yields its audio source, and a bound component of another class yields the
// audio source on the same object.
Object* PlayableDirector::ResolveBinding(const TrackAsset& track) const
{
    Object* raw = FindReference(track.Name());
    const ClassInfo* cls = track.BindingClass();
    if (!raw || !cls)
        return raw;
    if (auto* c = dynamic_cast<Component*>(raw))
    {
        if (c->GetClass().IsSubclassOf(*cls))
            return c;
        raw = c->GetGameObject();
    }
    auto* o = dynamic_cast<GameObject*>(raw);
    return o ? o->GetComponent(*cls) : nullptr;
}

Object* PlayableDirector::GetGenericBinding(std::string_view trackName) const
{
    if (_sequence)
        if (const TrackAsset* t = _sequence->FindTrack(trackName))
            return ResolveBinding(*t);
    return FindReference(trackName);
}

// Does nothing when a graph exists. Returns false when there is no sequence or when a clip state
// refuses to start.
bool PlayableDirector::Build()
{
    if (_graph)
        return true;
    if (!_sequence)
        return false;
    auto graph = std::make_unique<Graph>();
    graph->sequence = _sequence;
    for (const auto& track : _sequence->Tracks())
    {
        if (track->muted())
            continue;
        Graph::Track t;
        t.asset = track.get();
        Object* binding = ResolveBinding(*track);
        t.binding = binding;
        t.bound = binding != nullptr;
        // An unbound track passes silently; the warning is for a binding that exists but does not
        // fit.
        if (!binding && FindReference(track->Name()))
            Log::Warning(Str(Label(), ": track '", track->Name(), "' is bound to an object without the ",
                             track->BindingClass() ? track->BindingClass()->FullName() : std::string("object"),
                             " it needs; it does nothing"));
        t.mixer = track->CreateMixer(track->Clips().size());
        for (size_t i = 0; i < track->Clips().size(); ++i)
        {
            const ClipAsset& clip = *track->Clips()[i];
            SequenceContext context(*this, Str(Label(), ", track '", track->Name(), "', clip ", i));
            std::shared_ptr<ClipState> state = track->CreateState(clip.Template(), context);
            if (state)
                clip.PrepareState(*state, context);
            // Null states are stored too, because EvaluateAt and the start loop match states to
            // clips by index.
            t.states.push_back(std::move(state));
        }
        graph->tracks.push_back(std::move(t));
    }
    // Stored before the states start, so that Destroy can undo a refused start. OnSequenceStop
    // then reaches every state, including those whose start had not been called yet.
    _graph = std::move(graph);
    for (auto& t : _graph->tracks)
        for (size_t i = 0; i < t.states.size(); ++i)
            if (t.states[i] && !t.states[i]->OnSequenceStart({t.asset->Clips()[i].get(), this, t.asset->Clips()[i]->duration()}))
            {
                Log::Error(Str(Label(), ": the sequence cannot start"));
                Destroy();
                return false;
            }
    return true;
}

void PlayableDirector::Destroy()
{
    if (!_graph)
        return;
    // Taken out first: a notice handler may play again, which builds anew.
    std::unique_ptr<Graph> graph = std::move(_graph);
    for (auto& t : graph->tracks)
    {
        for (auto& s : t.states)
            if (s)
                s->OnSequenceStop();
        t.mixer->OnDestroy(t.binding.Get());
    }
    // A mixer may have stopped the director from inside its own frame: it must outlive that call.
    if (_evaluating > 0)
        _retired.push_back(std::move(graph));
}

// The span from previous to time tells mixers what was passed since the last frame; looped says
// that the span wrapped past the end.
void PlayableDirector::EvaluateAt(double previous, double time, double delta, bool playing, bool looped)
{
    if (!_graph)
        return;
    Graph& g = *_graph;
    // Evaluations can nest when a mixer calls back into the director. Retired graphs are freed
    // only when the outermost one returns, which keeps the reference above valid.
    ++_evaluating;
    struct Done
    {
        PlayableDirector& d;
        ~Done()
        {
            if (--d._evaluating == 0)
                d._retired.clear();
        }
    } done{*this};
    for (auto& t : g.tracks)
    {
        TrackFrame frame = g.Frame(t, this);
        frame.time = time;
        frame.previousTime = previous;
        frame.looped = looped;
        frame.deltaTime = delta;
        frame.playing = playing;
        const auto& clips = t.asset->Clips();
        frame.inputs.reserve(clips.size());
        // Clips with weight 0 are passed as well, so mixers see every clip and its index stays the
        // same from frame to frame.
        for (size_t i = 0; i < clips.size(); ++i)
            frame.inputs.push_back({clips[i].get(), t.states[i].get(), clips[i]->WeightAt(time), clips[i]->LocalTimeAt(time)});
        t.mixer->ProcessFrame(frame);
        // A mixer's notice may have stopped the director.
        if (!_graph)
            return;
    }
    g.lastTime = time;
}

// From a pause this resumes the existing graph at its current time instead of building a new one.
void PlayableDirector::Play()
{
    if (!_sequence)
    {
        Log::Error(Str(Label(), ": no sequence to play"));
        return;
    }
    if (!IsActiveAndEnabled())
    {
        Log::Warning(Str(Label(), ": cannot play while inactive"));
        return;
    }
    if (_state == PlayState::Playing)
        return;
    if (_state == PlayState::Paused)
    {
        Resume();
        return;
    }
    if (!Build())
        return;
    _state = PlayState::Playing;
    played.Invoke(this);
    // A played handler may already have paused or stopped the director, hence the check. Previous
    // is the nearest double below the time, so something placed exactly at the start, such as at
    // 0, falls inside the first span.
    if (_state == PlayState::Playing)
        EvaluateAt(std::nextafter(_time, -INFINITY), _time, 0.0, true, false);
}

// The graph stays built, so resuming continues with the same mixers and states.
void PlayableDirector::Pause()
{
    if (_state != PlayState::Playing)
        return;
    _state = PlayState::Paused;
    if (_graph)
        for (auto& t : _graph->tracks)
            t.mixer->OnPlayStateChanged(false, _graph->Frame(t, this));
    paused.Invoke(this);
}

void PlayableDirector::Resume()
{
    if (_state != PlayState::Paused)
        return;
    _state = PlayState::Playing;
    if (_graph)
        for (auto& t : _graph->tracks)
            t.mixer->OnPlayStateChanged(true, _graph->Frame(t, this));
    played.Invoke(this);
}

// State and time are reset before the event, so a handler sees a stopped director at its initial
// time. The event is raised only if a graph existed, so stopping twice reports once.
void PlayableDirector::Stop()
{
    bool wasBuilt = _graph != nullptr;
    Destroy();
    _state = PlayState::Stopped;
    _time = _initialTime;
    if (wasBuilt)
        stopped.Invoke(this);
}

// Builds the graph when needed but leaves the play state as it is. Previous equals the time, so
// the span is empty, and the graph stays until something destroys it.
void PlayableDirector::Evaluate()
{
    if (!Build())
        return;
    EvaluateAt(_time, _time, 0.0, false, false);
}

// The time and play state carry over to the new graph. If it cannot be built, the director ends up
// stopped and says so.
void PlayableDirector::RebuildGraph()
{
    if (!_graph)
        return;
    Destroy();
    if (!Build())
    {
        _state = PlayState::Stopped;
        stopped.Invoke(this);
    }
}

// NaN is ignored and negative times become 0. There is no upper limit: a time past the end is
// handled by the wrap mode on the next tick. Nothing is evaluated here.
void PlayableDirector::SetTime(double seconds)
{
    if (std::isnan(seconds))
        return;
    _time = seconds < 0.0 ? 0.0 : seconds;
    // A jump: signals between the old and the new time are skipped.
    if (_graph)
        _graph->lastTime = _time;
}

void PlayableDirector::Tick(double gameDelta, double unscaledDelta)
{
    if (_state != PlayState::Playing || !_graph)
        return;
    double delta = _updateMode == DirectorUpdateMode::UnscaledGameTime ? unscaledDelta : gameDelta;
    double previous = _graph->lastTime;
    double next = _time + delta;
    double end = duration();
    bool looped = false;
    if (next >= end)
    {
        switch (_wrapMode)
        {
        case DirectorWrapMode::Loop:
            // With length 10, time 9.8 and a delta of 0.5, next becomes 0.3 while previous stays
            // near 9.8. A length of 0 is kept apart because fmod by 0 gives NaN.
            next = end > 0.0 ? std::fmod(next, end) : 0.0;
            looped = true;
            break;
        case DirectorWrapMode::Hold:
            // The director stays in the playing state and evaluates the end on each tick until it
            // is stopped.
            next = end;
            break;
        case DirectorWrapMode::None:
            // Mixers get one last frame at exactly the end, however far the delta overshot, before
            // Stop tears them down.
            _time = end;
            EvaluateAt(previous, end, delta, true, false);
            Stop();
            return;
        }
    }
    // Stored before evaluating, so that a mixer that stops the director leaves the time at its
    // reset value.
    _time = next;
    EvaluateAt(previous, next, delta, true, looped);
}

// Stopping on disable returns to the initial time, so with play on awake each enabling starts the
// sequence afresh.
void PlayableDirector::OnEnable()
{
    if (SequencerSystem* s = SequencerSystem::Get())
        s->AddDirector(this);
    if (_playOnAwake && _sequence)
        Play();
}

void PlayableDirector::OnDisable()
{
    Stop();
    if (SequencerSystem* s = SequencerSystem::Get())
        s->RemoveDirector(this);
}

} // namespace engine

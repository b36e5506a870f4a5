#pragma once
// One track of a sequence: its clips (kept in start order) and what its kind does with them. A
// track kind derives from TrackOf<State, Mixer, Binding, Clip> and registers its data name:
//
//   class SpriteFaderTrack : public engine::TrackOf<FaderState, FaderMixer, engine::SpriteRenderer> {};
//   ENGINE_SEQUENCE_TRACK(SpriteFaderTrack, "Frontend.SpriteFaderTrack")
//
// In the data file a track is {"name": .., "type": "<registered name>", "muted": false, "clips": [..]}
// plus the fields its kind reads in Read(). The director binds a track by its name (PlayableDirector.h);
// a kind with a Binding class gets that component of the bound object.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/reflect/ClassBuilder.h"
#include "engine/sequencer/ClipAsset.h"
#include "engine/sequencer/ClipState.h"
#include "engine/sequencer/TrackMixer.h"

namespace engine
{

class ClassInfo;
class DataContext;

class TrackAsset
{
public:
    virtual ~TrackAsset() = default;

    const std::string& Name() const { return _name; }
    const std::string& TypeName() const { return _typeName; }
    bool muted() const { return _muted; }
    const std::vector<std::shared_ptr<ClipAsset>>& Clips() const { return _clips; }
    // The end of the last clip.
    virtual double End() const;

    // What the track is bound to: a component of this class on the bound object; null for the
    // game object itself.
    virtual const ClassInfo* BindingClass() const { return nullptr; }
    virtual std::shared_ptr<ClipAsset> CreateClip() const { return std::make_shared<ClipAsset>(); }
    // A clip state copied from `templateData` (references through `context`); null for kinds without.
    virtual std::shared_ptr<ClipState> CreateState(const nlohmann::json& templateData, DataContext& context) const
    {
        return nullptr;
    }
    virtual std::unique_ptr<TrackMixer> CreateMixer(size_t clipCount) const { return std::make_unique<TrackMixer>(); }
    // The kind's own track fields.
    virtual void Read(const nlohmann::json& data, const std::string& label) {}

    // ---- the loader ----
    // Reads the track entry; false (one error line) when it is unusable.
    bool ReadEntry(const nlohmann::json& data, const std::string& typeName, const std::string& label);
    void SetName(std::string name) { _name = std::move(name); }
    void AddClip(std::shared_ptr<ClipAsset> clip);
    // Sorts the clips and works out the blends of overlapping ones.
    void FinishClips();

private:
    std::string _name;
    std::string _typeName;
    bool _muted = false;
    std::vector<std::shared_ptr<ClipAsset>> _clips;
};

// The usual track kind: clip states of class State (a reflected ClipState record; void for none),
// mixers of class Mixer, bound to a component of class Binding (void: the game object), clips of
// class Clip.
template <class State, class Mixer, class Binding = void, class Clip = ClipAsset>
class TrackOf : public TrackAsset
{
public:
    const ClassInfo* BindingClass() const override
    {
        if constexpr (std::is_void_v<Binding>)
            return nullptr;
        else
            return &Binding::StaticClass();
    }
    std::shared_ptr<ClipAsset> CreateClip() const override { return std::make_shared<Clip>(); }
    std::shared_ptr<ClipState> CreateState(const nlohmann::json& templateData, DataContext& context) const override
    {
        if constexpr (std::is_void_v<State>)
            return nullptr;
        else
        {
            auto state = std::make_shared<State>();
            if (templateData.is_object())
                detail::ReadMembersFromJson(State::StaticClass(), static_cast<void*>(state.get()), templateData, context);
            return state;
        }
    }
    std::unique_ptr<TrackMixer> CreateMixer(size_t) const override { return std::make_unique<Mixer>(); }
};

} // namespace engine

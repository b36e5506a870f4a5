#pragma once
// The track kinds sequence data files can name in a track's "type": built-in ones ("Engine.ActivationTrack",
// "Engine.SkeletonAnimationTrack", "Engine.AudioTrack", "Engine.SignalTrack") and those the game adds
// with ENGINE_SEQUENCE_TRACK beside their definition.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h" // ENGINE_CONCAT, with what the class registry needs

namespace engine
{

class TrackAsset;

class SequenceTrackRegistry
{
public:
    using Factory = std::function<std::shared_ptr<TrackAsset>()>;
    // Called from a static initialiser; a later registration of the same name replaces the earlier one.
    static bool Register(std::string name, Factory factory);
    // A new track of that kind; null when no kind has the name (the short name after the last dot is
    // accepted when only one kind has it).
    static std::shared_ptr<TrackAsset> Create(std::string_view name);
    static std::vector<std::string> Names();
};

} // namespace engine

#define ENGINE_SEQUENCE_TRACK(Class, Name)                                                                  \
    namespace                                                                                               \
    {                                                                                                       \
    [[maybe_unused]] const bool ENGINE_CONCAT(engineTrackRegistration_, __COUNTER__) =                         \
        ::engine::SequenceTrackRegistry::Register(Name, [] { return std::make_shared<Class>(); });          \
    }

#pragma once
// A designer table that binds calls to the moments a named skeletal animation starts, completes or
// is interrupted. Its owner holds it in a field and calls Init once at start-up; from then on the
// skeleton's animation state calls HandleCall for every such notice of the table's kind, before any
// listener hears of the notice.
//
// Scene data:
//   "AnimationToActionComplete": {"Pairs": [
//     {"Animation": "switch", "Event": [{"target": {"ref": "Girl", "component": "GirlShell"},
//                                        "method": "HandlePuffInComplete"}]}
//   ]}
// Each bound operation takes the track entry (engine::TrackEntry*) or nothing.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/interface/EventList.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/skeleton/AnimationTableHook.h"
#include "engine/skeleton/TrackEntry.h"

namespace engine
{
class SkeletonComponent;
class SkeletalAnimation;
} // namespace engine

// The ordered calls of one table entry; each takes the track entry of the notice.
class AnimationToActionEvent : public engine::EventList<engine::TrackEntry*>
{
};

template <>
struct engine::TypeOfImpl<AnimationToActionEvent>
{
    static const TypeInfo& Get();
};

class AnimationToActionKeyPair
{
    ENGINE_RECORD(AnimationToActionKeyPair)

public:
    std::string Animation; // exact animation name in the skeleton's data
    AnimationToActionEvent Event;
};

class AnimationToAction : public engine::AnimationTableHook
{
    ENGINE_RECORD(AnimationToAction)

public:
    enum class InitType
    {
        Complete = 0,
        Interrupt = 1,
        Start = 2,
    };

    engine::Array<std::shared_ptr<AnimationToActionKeyPair>> Pairs;
    // Built by Init: the skeleton's animation (by identity) to the pair whose event runs for it.
    std::unordered_map<const engine::SkeletalAnimation*, std::shared_ptr<AnimationToActionKeyPair>> EventsDictionary;

    // Registers this table as `initType`'s table of `animator`'s animation state (replacing any
    // earlier one of that kind; other values register nothing), then maps each pair's animation to
    // its event; when two pairs name one animation the first wins. A pair naming an animation the
    // skeleton lacks is reported and skipped.
    void Init(engine::SkeletonComponent* animator, InitType initType);
    // Runs the calls bound to the entry's animation, in order; nothing for other animations.
    void HandleCall(engine::TrackEntry* trackEntry) override;
};

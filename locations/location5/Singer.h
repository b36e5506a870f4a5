#pragma once
// One singer of the row: each tap switches it to its next song (silent after the third) at once,
// without a walk; the row's watcher hears of every change before the singer's looks follow.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/EnumInfo.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location5
{

class SingersProcess;

enum class SingerStates : int32_t
{
    Silent = 0,
    Song1 = 1,
    Song2 = 2,
    Song3 = 3,
};
ENGINE_ENUM(SingerStates, "InteractableObjects.Location5.Singer+SingerStates", Silent = 0, Song1 = 1, Song2 = 2, Song3 = 3)

class Singer : public InteractableObject
{
    ENGINE_CLASS(Singer, InteractableObject)

public:
    using SingerStates = Location5::SingerStates;

    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<Location5::SingersProcess> SingersProcess;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    SingerStates CurrentState = SingerStates::Silent;
    int lastsound = -1;

private:
    void Next();
    void StateStep();
    // One of the two silent idles at random, with its one-shot sound.
    void SilentIdle(bool idleSounds);

    int _state = 0;
};

} // namespace InteractableObjects::Location5

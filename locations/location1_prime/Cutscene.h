#pragma once
// The location's frame: the intro on the first arrival (with the arrival autosave), the resting
// poses on every later start, and the outro that loads the transition to the next location.

#include "engine/object/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class Snail;
class Totem;

class Cutscene : public engine::Behaviour
{
    ENGINE_CLASS(Cutscene, engine::Behaviour)

public:
    void Awake() override;
    void Start() override;
    void StartOutro();

    engine::Handle<engine::SkeletonAnimation> Mechanism2;
    engine::Handle<engine::SkeletonAnimation> Totem1;
    engine::Handle<engine::SkeletonAnimation> Totem2;
    engine::Handle<engine::SkeletonAnimation> EvilGuy;
    engine::Handle<engine::SkeletonAnimation> Girl;
    engine::Handle<::Location1_::Snail> Snail;
    engine::Handle<engine::Transform> Player;
    engine::Handle<engine::GameObject> Bubble2GO;
    engine::Handle<engine::GameObject> BubbleGO;
    engine::Handle<engine::GameObject> OutroBubble;
    engine::Handle<::Location1_::Totem> Totem;
    engine::Handle<engine::Transform> InitPos;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool Play = true;

    void OnGirlComplete(engine::TrackEntry* entry);
    void OnTotemComplete(engine::TrackEntry* entry);

private:
    void RestingPoses();
    void StartHandOver();
    engine::Routine bubbleDelay();
    engine::Routine playerTransitionDelay();
    engine::Routine transitionToPlayState();
    engine::Routine bubbleDelayOutro();
    engine::Routine fadeDelay();

    uint64_t _girlToken = 0;
    uint64_t _totemToken = 0;
    bool _handingOver = false;
    engine::Vector3 _playerScenePosition;
};

} // namespace Location1_

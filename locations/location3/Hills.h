#pragma once
// The chase in the hills: the horn at the open cage sends an animal off with the trader after it;
// the runners lap the hills a few times while the stall is empty, then the trader brings the dog
// back. Each chase takes the next animal: dog, cat, then the bird for good.

#include "engine/object/HandleType.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/List.h"
#include "engine/routine/Routine.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
namespace engine
{
class PlayableDirector;
class SkeletonAnimation;
class Transform;
} // namespace engine

namespace InteractableObjects::Location3
{

class Cat;
class Dubobird;
class MonsterCage;
class Safe;
class Trader;

class Hills : public engine::Behaviour
{
    ENGINE_CLASS(Hills, engine::Behaviour)

public:
    void Start() override;
    void OnDisable() override;

    void StartMainAnimation();
    void HandleDirectorTrigger(int state);

    engine::Handle<engine::SkeletonAnimation> BirdAnimator;
    engine::Handle<engine::SkeletonAnimation> CatAnimator;
    engine::Handle<engine::SkeletonAnimation> DogAnimator;
    engine::Handle<engine::SkeletonAnimation> TraderAnimator;
    engine::Handle<engine::PlayableDirector> Director;
    // Sequence names by animal: 0 dog, 1 cat, 2 bird.
    engine::List<std::string> Catch;
    engine::List<std::string> Return;
    engine::Handle<MonsterCage> Cage;
    engine::Handle<::InteractableObjects::Location3::Cat> Cat;
    engine::Handle<Dubobird> Bird;
    engine::Handle<::InteractableObjects::Location3::Trader> Trader;
    engine::Handle<::InteractableObjects::Location3::Safe> Safe;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<engine::Transform> TraderStart;
    bool AnimationInProcess = false;
    bool HillsAnimation = false;

    int HillsCounter() const { return _hillsCounter; }
    int Limit() const { return _limit; }
    int CurrentTimeline() const { return _currentTimeline; }
    // The wait from the chase's start to its first cue, by animal (none for any other).
    static float CueDelay(int timeline);
    // Laps added each time the last lap ends while the safe is busy.
    static constexpr int kExtraLaps = 3;

private:
    void PlaySequence(const engine::List<std::string>& list);
    void StartLaps();
    void RunFirst();
    void ChainLaps();
    void Unchain();
    void LapEnded();
    void StartReturn();
    void ReturnEnded();
    void AdvanceAnimal(bool resetBird);
    void StopLoops();
    void Ending();
    void PutTraderAtStall();
    engine::Routine PlayerDuringCatch(float cutscene);
    engine::Routine CueAfter(float seconds, int state);
    engine::Routine SoundAfter(std::string name, float seconds);
    engine::Routine PlayerReaction();

    int _hillsCounter = 0;
    int _limit = 0;
    int _currentTimeline = 0;
    SkeletonListener _birdChain;
    SkeletonListener _catChain;
    SkeletonListener _dogChain;
    SkeletonListener _lapEnd;
    uint64_t _stopToken = 0;
};

} // namespace InteractableObjects::Location3

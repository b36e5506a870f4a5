#pragma once
// One end of a ladder between two walk maps. The girl climbs: this end's sequence plays her climb,
// she is put on the other end's map and the other end plays her climbing out. The cube head only
// tries and stays. Sounds follow the body's animation starts.

#include <memory>

#include "core/interaction/InteractableObject.h"
#include "engine/routine/Routine.h"
#include "engine/sequencer/SequenceAsset.h"

class SoundHelperObject;
class VerticeMovementMap;
namespace engine
{
class PlayableDirector;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class Ladder : public InteractableObject
{
    ENGINE_CLASS(Ladder, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;
    void OnDestroy() override;

    // The climb-out at this end.
    void Out();

    engine::Handle<VerticeMovementMap> MapToSetTo;
    int VerticeToSetTo = 0;
    int EdgeToSetTo = 0;
    float EdgeTToSetTo = 0.0f;
    engine::Handle<engine::PlayableDirector> Sequencer;
    std::shared_ptr<engine::SequenceAsset> GirlInAsset;
    std::shared_ptr<engine::SequenceAsset> GirlOutAsset;
    std::shared_ptr<engine::SequenceAsset> CubeAsset;
    engine::Handle<Ladder> OutLadder;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool CanCubeTry = true;
    bool Bottom = false;
    bool NoRotationAfterOut = false;
    bool OneSound = false;
    std::string EnterTrigger;
    std::string ExitTrigger;
    bool StepsCube = false;

private:
    float PlaySequence(const std::shared_ptr<engine::SequenceAsset>& asset);
    engine::Routine Climb(float duration);
    engine::Routine UsableAfter(float seconds);
    void OnBodyStart(engine::TrackEntry* entry);
    void StopListeningBody();
    void Sound(const char* name);

    engine::Handle<engine::SkeletonAnimation> _listened;
    uint64_t _startToken = 0;
    uint64_t _stoppedToken = 0;
};

} // namespace location2

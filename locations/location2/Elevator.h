#pragma once
// The elevator between the lower walk map and the upper one, where the figure hangs upside down.
// Dead until the hand in the hole activates it; each ride is a sequence chosen by direction and
// form, after which the player stands on the other map. Where it stands and whether it works are
// saved.

#include <memory>

#include "core/interaction/InteractableObject.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"
#include "engine/sequencer/SequenceAsset.h"

class SoundHelperObject;
class VerticeMovementMap;
namespace engine
{
class Collider2D;
class PlayableDirector;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class Elevator : public InteractableObject
{
    ENGINE_CLASS(Elevator, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;

    void Activate();
    void DriveToTop();
    void DriveToBottom();
    static void SetColliders(const engine::Array<engine::Handle<engine::Collider2D>>& colliders, bool active);
    void CheckoutSave();

    engine::Handle<engine::SkeletonAnimation> AnimatorDoorPart;
    engine::Handle<engine::SkeletonAnimation> AnimatorAnotherPart;
    engine::Handle<VerticeMovementMap> MapUp;
    engine::Handle<VerticeMovementMap> MapDown;
    engine::Handle<Edge> EdgeToSetUp;
    engine::Handle<Edge> EdgeToSetDown;
    float EdgeTToSetUp = 0.0f;
    float EdgeTToSetDown = 0.0f;
    int VerticeToSetUp = 0;
    int VerticeToSetDown = 0;
    bool RightOrientedUp = false;
    bool RightOrientedDown = false;
    engine::Handle<engine::PlayableDirector> Director;
    std::shared_ptr<engine::SequenceAsset> DownUpGirl;
    std::shared_ptr<engine::SequenceAsset> UpDownGirl;
    std::shared_ptr<engine::SequenceAsset> DownUpCube;
    std::shared_ptr<engine::SequenceAsset> UpDownCube;
    engine::Array<engine::Handle<engine::Collider2D>> CollidersTop;
    engine::Array<engine::Handle<engine::Collider2D>> CollidersBottom;
    engine::Handle<engine::Collider2D> TopCollider;
    engine::Handle<engine::Collider2D> BottomCollider;
    bool ActiveOnStart = false;
    bool IsOnBottom = false;
    bool Activated = false;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool FromStartCube = false;
    bool FromStartGirl = false;

private:
    float Ride(const std::shared_ptr<engine::SequenceAsset>& asset);
    engine::Routine Arrive(bool bottom, float duration);
    void OnDoorStart(engine::TrackEntry* entry);
    void OnBodyStart(engine::TrackEntry* entry);
    void StopListeningBody();
    void Sound(const char* name);
    void PlaceAt(bool bottom);

    bool _start = true;
    engine::Handle<engine::SkeletonAnimation> _listened;
    uint64_t _bodyToken = 0;
};

} // namespace location2

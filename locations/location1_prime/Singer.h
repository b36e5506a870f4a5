#pragma once
// The small singer under the dome: talks through a dialogue until the dome breaks, then drops its
// hat, sings to a banjo kept at the music's position and gives up the pot it sat on.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class AudioSource;
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class Cutscene15;

class Singer : public InteractableObject
{
    ENGINE_CLASS(Singer, InteractableObject)

public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnUse() override;
    void TaskSolved();
    void DropHat();
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::Collider2D> SingerCollider;
    engine::Handle<engine::Collider2D> VaseCollider;
    engine::Handle<engine::Transform> House;
    ::InventoryObjectRef InventoryObject;
    engine::Handle<engine::GameObject> BubbleBig;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion;
    engine::Handle<engine::GameObject> UIToDeactivateOnCompletion;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<SoundHelperObject> CameraSoundHelper;
    engine::Handle<Cutscene15> Cutscene;

private:
    void DroppedDepths();
    void SingHappy();

    bool _talked = false;
    bool _hatDropped = false;
    bool _hatTaken = false;
    engine::Handle<engine::AudioSource> _audioMaster;
    engine::Handle<engine::AudioSource> _audioSlave;
    // The authored depths, taken before a load restores the transform: the hat's drop sets the
    // dropped depths from them, so a restored singer does not sink further with every load.
    float _restDepth = 0.0f;
    float _houseRestDepth = 0.0f;
};

} // namespace Location1_

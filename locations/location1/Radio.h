#pragma once
// The radio on the first screen: tapped in place (no walk). The first tap makes the girl reach for
// it and, 2.8 s later, switches it on, which starts the dog's fall a second after; later taps
// switch it off and on. Its music loops follow whatever its skeleton starts.

#include <memory>

#include "core/fsm/FSMSystem.h"
#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location1
{

class Dog;

class Radio : public InteractableObjectMini
{
    ENGINE_CLASS(Radio, InteractableObjectMini)

public:
    class RadioInitialState;
    class RadioClickOne;
    class RadioClickTwo;

    void Start() override;
    void OnMouseClick() override;
    void OnDisable() override;

    void MakeFSM();
    void SetTransition(Transition t);
    void OnStart(engine::TrackEntry* entry);
    engine::Routine SwitchAwait(float t);
    engine::Routine DogShake();

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<location1::Dog> Dog;
    engine::Handle<engine::GameObject> EffectObject;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<SoundHelperObject> MusicHelper;
    engine::Handle<SoundHelperObject> DoorHelper;
    std::unique_ptr<FSMSystem> Fsm;
    StateID CurrentState = StateID::ObjectInitial;

private:
    void PlayLoop();

    bool _activated = false;
    bool _firstActivated = false;
    float _lastUseTime = -2.0f;
};

} // namespace location1

#pragma once
// Runs the wolf-goat-carrot puzzle: it opens its door when all three animals sit in their correct
// baskets, and answers a meal with a few blocked seconds, a fade to black and everything put back
// at the start. After the solution the levers rise once the player stands on edge 0.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class HandObjectPlaceLightup;
namespace engine
{
class Collider2D;
class GameObject;
class SkeletonAnimation;
} // namespace engine

namespace InteractableObjects::Location5
{

class Carrot;
class Chief;
class ElevatorWithPal;
class Goat;
class Levers;
class Wolf;

class MainController : public engine::Behaviour
{
    ENGINE_CLASS(MainController, engine::Behaviour)

public:
    void Start() override;
    void checkoutTaskState();
    void handleEat(bool wolf);
    void blockAll();
    void reset();
    void onFade();
    void checkoutAchieve();
    bool Solved() const { return _solved; }
    bool EatStarted() const { return _eatStarted; }

    engine::Handle<Location5::Chief> Chief;
    engine::Handle<Location5::Levers> Levers;
    engine::Handle<Location5::Goat> Goat;
    engine::Handle<Location5::Carrot> Carrot;
    engine::Handle<Location5::Wolf> Wolf;
    engine::Handle<engine::SkeletonAnimation> DoorAnimator;
    engine::Handle<ElevatorWithPal> Elevator;
    engine::Handle<engine::Transform> InitialPosition;
    engine::Handle<engine::GameObject> ToActivate;
    engine::Array<engine::Handle<engine::Collider2D>> VerticesToDisable;
    engine::Array<engine::Handle<HandObjectPlaceLightup>> PlacesToDisable;
    engine::Array<engine::Handle<engine::Collider2D>> CollidersToDisable;

private:
    engine::Routine resetDelay(bool wolf);
    engine::Routine waitForLevers();

    bool _eatStarted = false;
    engine::Array<bool> _achieveState;
    bool _solved = false;
    bool _opened = false;
    bool _leversClosed = false;
    uint64_t _fadeToken = 0;
};

} // namespace InteractableObjects::Location5

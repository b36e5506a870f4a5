#pragma once
// The lift of the animals puzzle: a platform with three floors, each with its own walk map, moved
// one floor per button press. A player standing exactly on the platform spot rides with it.

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/EnumInfo.h"

class Edge;
class VerticeMovementMap;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
struct SkeletonEvent;
} // namespace engine

namespace InteractableObjects::Location5
{

class ElevatorWithPalButton;
class Lifter;

enum class ElevatorDirection : int32_t
{
    Up = -1,
    Down = 1,
};
ENGINE_ENUM(ElevatorDirection, "InteractableObjects.Location5.ElevatorWithPal+ElevatorDirection", Up = -1, Down = 1)

class ElevatorWithPal : public engine::Behaviour
{
    ENGINE_CLASS(ElevatorWithPal, engine::Behaviour)

public:
    using ElevatorDirection = Location5::ElevatorDirection;

    void Start() override;
    void Update() override;
    void Activate();
    void HandleClick(ElevatorDirection direction);
    // Back to the top, the player at `place` on the top floor facing right.
    void Reset(engine::Transform* place);
    int CurrentPosition() const { return _currentPosition; }
    bool PlayerOnLift() const { return _playerOnLift; }
    void OnComplete(engine::TrackEntry* entry);
    void OnEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<Location5::Lifter> Lifter;
    engine::Handle<engine::Transform> ParentOnLift;
    bool Moving = false;
    bool EatStarted = false;
    engine::Handle<ElevatorWithPalButton> UpButton;
    engine::Handle<ElevatorWithPalButton> DownButton;
    engine::Array<engine::Handle<VerticeMovementMap>> VerticeMaps;
    engine::Array<engine::Handle<Edge>> EdgesToSet;
    engine::Array<float> EdgesTToSet;
    engine::Array<int> VerticeToSet;
    engine::Array<std::string> DownAnimations;
    engine::Array<std::string> UpAnimations;

private:
    // Puts the walk state on the floor's spot (unless only the buttons are asked for) and the
    // buttons at that spot.
    void FloorChange(bool buttonsOnly);
    VerticeMovementMap* MapAt(int floor) const;
    Edge* EdgeAt(int floor) const;
    float TAt(int floor) const;

    int _currentPosition = 0;
    bool _playerOnLift = false;
};

} // namespace InteractableObjects::Location5

#pragma once
// One pipe tile of the manipulator's board: its open sides, its cell, and whether it is joined to
// an opening of the frame (which its animation shows).

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/KeyValuePair.h"
#include "engine/routine/Routine.h"

namespace engine
{
class SkeletonGraphic;
class TrackEntry;
class Transform;
} // namespace engine

namespace location2::puzzle
{

class ManipulatorPuzzle;

class ManipulatorPuzzleFill : public engine::Behaviour
{
    ENGINE_CLASS(ManipulatorPuzzleFill, engine::Behaviour)

public:
    // The sides the tile is open towards: x + 1, x - 1, y + 1, y - 1.
    struct Directions
    {
        ENGINE_STRUCT(Directions)

    public:
        bool Right = false;
        bool Left = false;
        bool Up = false;
        bool Down = false;
    };

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Directions DirectionsStruct;
    engine::KeyValuePair<int, int> CurrentLocation;
    engine::Handle<ManipulatorPuzzle> Puzzle;
    engine::Handle<engine::Transform> Transform;
    engine::Handle<engine::SkeletonGraphic> Animator;
    bool Fixed = false;
    bool Alive = true;
    std::string IdleAliveAnimation;
    std::string IdleDeadAnimation;
    std::string DeadToAliveAnimation;
    std::string AliveToDeadAnimation;
    engine::Handle<engine::GameObject> Flower;

    bool AnimationAlive() const { return _animationAlive; }

private:
    engine::Routine AllowSounds();
    void OnAnimationComplete(engine::TrackEntry* entry);

    bool _animationAlive = false;
    bool _startingSound = false;
};

} // namespace location2::puzzle

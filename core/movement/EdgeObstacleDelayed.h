#pragma once
// An edge obstacle with a staged, timed reaction that can also change the edge's movement kind
// (a guard who chases the player off a path).

#include "core/movement/EdgeObstacle.h"
#include "core/movement/MoveTypes.h"

class SoundHelperObject;

class EdgeObstacleDelayed : public EdgeObstacle
{
    ENGINE_CLASS(EdgeObstacleDelayed, EdgeObstacle)

public:
    void Start() override;
    void Update() override;

    // Sets the edge's movement kind and speed now when the player is not inside the edge, else as
    // soon as it is not.
    void ChangeMove(MoveTypes type, float speed);
    bool CheckoutForResetType() const;
    // A reaction (or its cool-down) is running.
    bool DelayInProcess() const { return _delayStarted; }

    float DelayBefore = 0.0f;
    MoveTypes MoveTypeAfter = MoveTypes::Long;
    float EdgeTForInvisible = 1.0f;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<::Edge> Edge;
    MoveTypes MoveTypeBefore = MoveTypes::Long;

private:
    engine::Routine Reaction();
    engine::Routine CoolDown();
    // The end of the watched edge the walk back heads for.
    float WalkBackT() const { return Direction < 0 ? 1.0f : 0.0f; }

    bool _delayStarted = false;
    bool _waitForReset = false;
    MoveTypes _resetToType = MoveTypes::Long;
    float _resetToSpeed = 1.0f;
    bool _blockedByMe = false;
};

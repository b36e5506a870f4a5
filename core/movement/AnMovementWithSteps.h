#pragma once
// A hop chain whose places also have short walks: before a jump the girl walks along the place she
// leaves, after it along the place she reaches (backwards), at 1.6 units per second. Missing walk
// transforms shorten the hop.
//
// The save captures only components that derive directly from the behaviour base, so this class's
// hop fields would not be saved; an AnMovementSaveHelper beside it (added when the scene lacks one)
// holds them for the checkpoint and hands them back at start-up.

#include "core/movement/AnMovementMainObject.h"

class AnMovementSaveHelper;

class AnMovementWithSteps : public AnMovementMainObject
{
    ENGINE_CLASS(AnMovementWithSteps, AnMovementMainObject)

public:
    void Awake() override;
    void Start() override;
    engine::Routine Wait(int index) override;

    static constexpr float kWalkSpeed = 1.6f;

protected:
    void HopStateChanged() override;

private:
    engine::Routine checkoutMoveBeforeJump(int index);
    engine::Routine checkoutMoveAfterJump(int index);
    void defaultAfterJumpPosition(int index);
    engine::Routine WalkSegment(engine::Transform* from, engine::Transform* to);

    engine::Handle<AnMovementSaveHelper> _saved;
};

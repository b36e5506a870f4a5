#pragma once
// A screen exit without a walk-out: the fade starts as soon as the player arrives, and after the
// swap the player stands on the new screen and walks freely to a given spot.

#include "core/movement/ToWindowMoveBase.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/event/Event.h"

class NoStateWindowMove : public ToWindowMoveBase
{
    ENGINE_CLASS(NoStateWindowMove, ToWindowMoveBase)

public:
    void Start() override;
    void OnDestroy() override;
    void OnMouseOn() override;
    void OnUse() override;

    bool CheckUsed() const { return _usedFaid; }

    engine::Handle<VerticeMovementMap> MapToSwitchTo;
    engine::Handle<Edge> EdgeToSetPlayerOn;
    engine::Handle<Vertice> VerticeToSetPlayerOn;
    float EdgeTToSetPlayerOn = 0.0f;
    engine::Vector3 CameraPosition;
    engine::Vector3 PlayerScale = engine::Vector3::One();
    int EdgeTarget = 0;
    float EdgeTTarget = 0.0f;
    engine::Event<> OnSwitchedDelegate;

private:
    engine::Routine SwapScreens();

    bool _usedFaid = false;
    uint64_t _fadedToken = 0;
};

#pragma once
// A screen exit the player walks out of along this screen's spline and into the partner exit's
// spline on the next screen.

#include "core/movement/BezierSpline.h"
#include "core/movement/MoveTypes.h"
#include "core/movement/ToWindowMoveBase.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/event/Event.h"

class ToWindowMove : public ToWindowMoveBase
{
    ENGINE_CLASS(ToWindowMove, ToWindowMoveBase)

public:
    // Puts the player on the target screen's walk graph.
    void Switch();

    MoveTypes MoveType = MoveTypes::Long;
    float MoveOutSpeed = 1.0f;
    engine::Handle<BezierSpline> OutSpline;
    float TWhenFade = 0.9f;
    engine::Handle<ToWindowMove> ConnectedWindow;
    engine::Handle<VerticeMovementMap> MapToSwitchTo;
    engine::Handle<Edge> EdgeToSetPlayerOn;
    engine::Handle<Vertice> VerticeToSetPlayerOn;
    float EdgeTToSetPlayerOn = 0.0f;
    bool ToggleCantStay = false;
    engine::Vector3 CameraPosition;
    engine::Vector3 PlayerScale = engine::Vector3::One();
    bool UseNewPosZ = false;
    float PosZ = 0.0f;
    bool RotatePlayerToEdge = false;
    bool DoubleClickActive = true;
    bool DontSave = false;
    bool CantBeUsed = false;
    engine::Event<> OnSwitchedDelegate;
};

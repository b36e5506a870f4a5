#pragma once
// A screen exit the player walks out of along this screen's spline: the screen fades, the autosave
// is written at black, the screens swap, and the player walks in along the partner exit's spline.

#include "core/movement/BezierSpline.h"
#include "core/movement/MoveTypes.h"
#include "core/movement/ToWindowMoveBase.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/event/Event.h"

class ToWindowMove : public ToWindowMoveBase
{
    ENGINE_CLASS(ToWindowMove, ToWindowMoveBase)

public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnMouseOn() override;
    void OnMouseClick() override;
    void OnUse() override;
    virtual void OnEnable() override {}

    // Puts the player on the target screen's walk graph.
    void Switch();
    // This exit started the running screen change.
    bool CheckUsed() const { return _usedFaid; }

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
    engine::Event<> Used;
    engine::Event<> OnSwitchedDelegate;

protected:
    virtual engine::Routine WaitToFade();
    engine::Routine SwapScreens();
    void ConfigureOutState(float direction, BezierSpline* spline, float speed);

    bool _usedFaid = false;
    float _lastTimeClick = -10.0f;
    uint64_t _fadedToken = 0;
};

#pragma once
// The fly that hops between resting places and the lotus leaves along authored curves: on a leaf
// the frog eats it, at a resting place the fly waits for a tap.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class BezierSpline;
namespace engine
{
class Collider2D;
}

namespace Location1_
{

class LotusLeaf;

class NewFly : public InteractableObject
{
    ENGINE_CLASS(NewFly, InteractableObject)

public:
    void OnEnable() override;
    void OnDisable() override;
    void OnMouseClick() override;
    void Load();
    void Init();
    bool Waiting() const;
    int CurrentStep() const { return _currentStep; }

    engine::Array<engine::Handle<BezierSpline>> Splines;
    engine::Array<bool> Direction;
    engine::Array<bool> EnableClick;
    engine::Handle<engine::Collider2D> Collider;
    engine::Array<engine::Handle<LotusLeaf>> Leafs;

private:
    bool HasStep(int s) const;
    void SetCollider(bool on);
    void StartHop(bool pushForward);
    engine::Routine processMove(bool pushForward);

    bool _moving = false;
    bool _repeat = false;
    int _currentStep = 0;
    int _currentLeaf = 0;
};

} // namespace Location1_

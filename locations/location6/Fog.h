#pragma once
// The fog over one walk edge: whoever walks into it is turned about and carried back, unless the
// girl wears a mask while holding the gas mask. It also keeps the player from switching form on
// some edges near it.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class BezierSpline;
class VerticeMovementMap;
namespace engine
{
class ParticleSystem;
}

namespace location6
{

class Fog : public InteractableObject
{
    ENGINE_CLASS(Fog, InteractableObject)

public:
    void Update() override;
    void OnDisable() override;
    void OnUse() override;

    // Seconds of the turn and of the run back, by form.
    static float TurnTime(bool cube) { return cube ? 0.4333619f : 0.3f; }
    static float RunTime(bool cube) { return cube ? 1.800118f : 1.3f; }

    engine::Handle<VerticeMovementMap> MapToCheck;
    engine::Handle<engine::ParticleSystem> FogSystem;
    engine::Handle<BezierSpline> Spline;
    engine::Handle<Edge> ForDisable1;
    engine::Handle<Edge> ForDisable2;
    engine::Handle<Edge> ForDisable3;

private:
    void checkoutForPuff();
    bool checkout();
    engine::Routine teleportDelay();
    void SetThinned(bool thinned);

    bool _changed = false;
    bool _hasMask = false;
    int _timesEntered = 0;
};

} // namespace location6

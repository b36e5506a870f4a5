#pragma once
// The chief of the first screen: he loops a worried animation until he is scared, then runs off
// along his path and closes his door behind him. The outro brings him back.

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class BezierSpline;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location5
{

class Chief : public engine::Behaviour
{
    ENGINE_CLASS(Chief, engine::Behaviour)

public:
    void Start() override;
    void OnDisable() override;
    void Run();
    void LastScene();
    bool IsGone() const { return _gone; }
    bool Moving() const { return _move; }
    void OnComplete(engine::TrackEntry* entry);
    // The tilt along a path going in `direction`, in degrees.
    static float PathAngle(float dx, float dy);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> DoorAnimator;
    std::string DoorClose;
    std::string Worry;
    engine::Handle<BezierSpline> Spline;
    bool Rotation = false;
    bool AutoRun = false;

private:
    engine::Routine move();

    engine::Handle<engine::Transform> _transform;
    bool _move = false;
    bool _dontCheck = false;
    bool _gone = false;
    int _worriedCounter = 0;
};

} // namespace InteractableObjects::Location5

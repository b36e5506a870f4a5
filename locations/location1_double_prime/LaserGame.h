#pragma once
// The laser panel: the beam is traced from the emitter mirror by mirror with 2D ray casts and drawn
// as a polyline of at most 22 segments; reaching the finish mirror solves the panel.

#include <memory>

#include "engine/curves/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/List.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Animator;
class LineRenderer;
class Material;
class SkeletonGraphic;
}

namespace location1pp
{

class LaserBoard;
class Mirror;

class LaserGame : public engine::Behaviour
{
    ENGINE_CLASS(LaserGame, engine::Behaviour)

public:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void Shoot();
    void Close(bool solved);
    void RegisterMirror(Mirror* mirror);
    int PointCount() const { return _index; }
    // Point `i` of the beam as last traced.
    engine::Vector3 BeamPoint(int i) const;

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonGraphic> MainAnimator;
    engine::Handle<engine::Animator> AnimatorMove;
    engine::Handle<engine::LineRenderer> LineRenderer1;
    engine::Handle<engine::LineRenderer> LineRenderer2;
    engine::Handle<engine::LineRenderer> LineRenderer3;
    engine::Handle<engine::LineRenderer> LineRenderer4;
    engine::AnimationCurve Curve;
    engine::AnimationCurve Curve2;
    std::shared_ptr<engine::Material> Mat1;
    engine::Handle<engine::Transform> LineStart;
    engine::Vector2 StartingDirection{1.0f, 0.0f};
    int RaycastMask = -1;
    engine::Handle<location1pp::LaserBoard> LaserBoard;
    bool ModalSolved = false;

private:
    void SetPoint(int i, engine::Vector3 p);
    void SetCount(int count);
    engine::Routine FirstShot();
    engine::Routine ExitRoutine(bool solved);
    engine::Routine BeamRoutine();

    int _index = 0;
    engine::Handle<engine::Transform> _from;
    std::vector<engine::Handle<Mirror>> _mirrors;
    bool _close = false;
    std::vector<engine::Vector3> _points;
};

} // namespace location1pp

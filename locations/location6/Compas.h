#pragma once
// A collectible creature (book key "Compas") that walks back and forth along its spline, pausing
// and turning at each end, and plays a reaction when tapped.

#include <string>

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class BezierSpline;
class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class Compas : public InteractableObjectMini
{
    ENGINE_CLASS(Compas, InteractableObjectMini)

public:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    std::string CollectionPrefab;
    engine::Handle<BezierSpline> ConnectedToSpline;
    float CurrentI = 0.0f;
    float RunSpeed = 0.1f;
    float SecondsBeforeMove = 1.0f;
    bool Rotate = false;
    std::string ClickAnimation;
    std::string ClickSound;

private:
    void OnComplete(engine::TrackEntry* entry);
    void Place();
    engine::Routine MoveWait();

    bool _collected = false;
    bool _pause = false;
    bool _needTurn = false;
};

} // namespace location6

#pragma once
// A collectible creature that crawls along its spline while its idle says so and plays a short
// reaction when tapped.

#include <string>

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"

class BezierSpline;
class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
struct SkeletonEvent;
} // namespace engine

namespace location6
{

class Harmonica : public InteractableObjectMini
{
    ENGINE_CLASS(Harmonica, InteractableObjectMini)

public:
    void Start() override;
    void Update() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    std::string CollectionPrefab;
    engine::Handle<BezierSpline> ConnectedToSpline;

private:
    void OnComplete(engine::TrackEntry* entry);
    void OnEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);
    void Place();

    bool _collected = false;
    float _currentI = 1.0f;
    float _speed = -0.1f;
    bool _move = false;
};

} // namespace location6

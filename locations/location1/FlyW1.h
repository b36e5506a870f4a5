#pragma once
// A fly that fidgets at a fixed random interval and twitches when tapped.

#include <string>

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
struct SkeletonEvent;
class TrackEntry;
} // namespace engine

namespace location1
{

class FlyW1 : public InteractableObjectMini
{
    ENGINE_CLASS(FlyW1, InteractableObjectMini)

public:
    void Start() override;
    void Update() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;
    float IdleRandMin = 5.0f;
    float IdleRandMax = 8.0f;

private:
    float _lastCountFrom = 0.0f;
    float _nextTime = 0.0f;
};

} // namespace location1

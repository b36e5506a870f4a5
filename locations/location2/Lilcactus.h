#pragma once
// The little cactus: now and then, at the end of an idle cycle, it plays its second idle.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class Lilcactus : public engine::Behaviour
{
    ENGINE_CLASS(Lilcactus, engine::Behaviour)

public:
    void Start() override;
    void Update() override;

    bool SecondIdleDue() const { return _RandomlyActivate; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;
    float RandomlyActivateMin = 5.0f;
    float RandomlyActivateMax = 10.0f;

private:
    void OnComplete(engine::TrackEntry* entry);
    void Reset();

    float _t = 0.0f;
    bool _RandomlyActivate = false;
    float _RandomlyActivateTime = 0.0f;
};

} // namespace location2

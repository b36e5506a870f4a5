#pragma once
// A monkey that now and then walks about and falls off when tapped, climbing back after a while.

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class Monkey : public InteractableObjectMini
{
    ENGINE_CLASS(Monkey, InteractableObjectMini)

public:
    void Start() override;
    void Update() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::Collider2D> Collider;
    float SecondsBeforeReturn = 2.0f;
    float RandomlyActivateMin = 5.0f;
    float RandomlyActivateMax = 10.0f;

private:
    void OnComplete(engine::TrackEntry* entry);
    engine::Routine Return();

    float _t = 0.0f;
    bool _RandomlyActivate = false;
    float _RandomlyActivateTime = 0.0f;
};

} // namespace location6

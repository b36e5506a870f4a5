#pragma once
// An egg that now and then wobbles and twitches over its idle when tapped.

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class Egg : public InteractableObjectMini
{
    ENGINE_CLASS(Egg, InteractableObjectMini)

public:
    void Start() override;
    void Update() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    float RandomlyActivateMin = 5.0f;
    float RandomlyActivateMax = 10.0f;

private:
    void OnComplete(engine::TrackEntry* entry);

    float _t = 0.0f;
    bool _RandomlyActivate = false;
    float _RandomlyActivateTime = 0.0f;
};

} // namespace location6

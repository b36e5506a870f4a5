#pragma once
// The painter, storyteller "Palettor": the player walks over; the arrival opens its dialogue and
// lists it as met. Between visitors it draws, now and then angry or checking its palette.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class Storyteller : public InteractableObject
{
    ENGINE_CLASS(Storyteller, InteractableObject)

public:
    void Start() override;
    void Update() override;
    void PointerCursor() override {}
    void OnMouseClick() override;
    void OnUse() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::GameObject> BubbleBig;
    float RandomlyActivateMin = 5.0f;
    float RandomlyActivateMax = 10.0f;

private:
    void OnComplete(engine::TrackEntry* entry);
    void PlayWithSound(const char* animation);

    float _t = 0.0f;
    bool _RandomlyActivate = false;
    float _RandomlyActivateTime = 0.0f;
};

} // namespace location6

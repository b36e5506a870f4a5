#pragma once
// A humming screw-fly whose hum stops while a tap interrupts its idle.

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

class Screwfly : public InteractableObjectMini
{
    ENGINE_CLASS(Screwfly, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void Hover();

    bool _animating = false;
};

} // namespace location1

#pragma once
// The board that holds the cable creature and opens the wires panel; solved, it crashes and lets the
// creature fall free.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Collider2D;
class SkeletonAnimation;
}

namespace location1pp
{

class Snake;

class WiresBoard : public InteractableObject
{
    ENGINE_CLASS(WiresBoard, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnSolved();
    bool Crashed() const { return _crash; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> IronAnimator;
    engine::Handle<engine::GameObject> Minigame;
    engine::Handle<engine::Collider2D> Collider;
    engine::Handle<Snake> ToFree;

private:
    void ShowCrashed();

    bool _crash = false;
};

} // namespace location1pp

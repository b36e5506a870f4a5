#pragma once
// The board that opens the laser panel; solved, it turns on and switches on the form puzzle's
// projectors.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class SkeletonAnimation;
}

namespace location1pp
{

class Projector;

class LaserBoard : public InteractableObject
{
    ENGINE_CLASS(LaserBoard, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    void OnSolved();
    bool Solved() const { return _solved; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::GameObject> Minigame;
    engine::Array<engine::Handle<Projector>> Projectors;
    engine::Array<engine::Handle<engine::GameObject>> ToEnable;

private:
    bool _solved = false;
};

} // namespace location1pp

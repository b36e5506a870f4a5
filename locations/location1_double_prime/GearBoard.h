#pragma once
// A gear board of the mill: opens its gear minigame; solved, it sets its part of the mill turning.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
}

namespace location1pp
{

class GearPlace;

class GearBoard : public InteractableObject
{
    ENGINE_CLASS(GearBoard, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnSolved();

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::GameObject> Minigame;
    engine::Handle<location1pp::GearPlace> GearPlace;
    std::string OpenedAnimation;
    std::string ClosedAnimation;
    bool Solved = false;
};

} // namespace location1pp

#pragma once
// A decorative mask on the workbench's wall that plays its numbered reaction when tapped.

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location6
{

class Masks : public InteractableObjectMini
{
    ENGINE_CLASS(Masks, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;
    int index = 0;
};

} // namespace location6

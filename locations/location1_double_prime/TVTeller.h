#pragma once
// The television, one of the game's storytellers: a tap records "TV" among the storytellers met,
// checks the storytellers' achievement and opens its dialogue box.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
}

namespace location1pp
{

class TVTeller : public InteractableObject
{
    ENGINE_CLASS(TVTeller, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void PointerCursor() override {}
    void React();

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::GameObject> Bubble;
};

} // namespace location1pp

#pragma once
// A log across the way: only the cube head breaks it, which frees the colliders behind it.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class Log : public InteractableObject
{
    ENGINE_CLASS(Log, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    // Switches on what the broken log frees.
    void EnableFreed() const;

    engine::Array<engine::Handle<engine::Collider2D>> ToEnable;
    engine::Handle<engine::SkeletonAnimation> Animator;
    std::string AnimationID;
    std::string BranchAnimation;
    bool Down = false;

private:
    void OnComplete(engine::TrackEntry* entry);
};

} // namespace location6

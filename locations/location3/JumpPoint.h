#pragma once
// Where the girl jumps onto the trampoline block standing at one place; on top, a click on it
// jumps her down again. The samurai cannot catch her meanwhile.

#include "engine/object/HandleType.h"
#include "core/interaction/InteractableObject.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
} // namespace engine

namespace InteractableObjects::Location3
{

class Patroller;
class Trampoline;

class JumpPoint : public InteractableObject
{
    ENGINE_CLASS(JumpPoint, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseOn() override;
    void OnMouseClick() override;
    void LoadOnUse();

    int Index = 0;
    std::string AnimationStr;
    std::string AnimationDownStr;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<::InteractableObjects::Location3::Patroller> Patroller;
    engine::Handle<::InteractableObjects::Location3::Trampoline> Trampoline;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<engine::Collider2D> Collider;
    bool CanCubehead = false;
    bool RightOriented = false;

private:
    void Listen();
    void OnBodyComplete(engine::TrackEntry* e);
    void SetCatch(bool on);

    bool _jumpDown = false;
    SkeletonListener _body;
};

} // namespace InteractableObjects::Location3

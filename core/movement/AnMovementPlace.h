#pragma once
// One place of a hop chain. Its collider is its clickable area; while the player is on the chain
// only the current place's neighbours have theirs on. Place 1 is reached by walking: a click on it
// from the walk graph walks there, and on arrival the girl climbs on (the cube head only tries).
//
// Scene data: "DownStart", "DownEnd", "UpStart", "UpEnd" (the short walks of a chain with steps),
// "Collider", "Index", "AnMovementMainObject", "AnimationStr", "AnimationDownStr", "SoundStr",
// "SoundDownStr", "RightOriented", "FixedRotationSettings", "TurnBeforeJumpTo",
// "TurnBeforeJumpFrom", "CanCubeTry", besides the interactable fields.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/event/Event.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Collider2D;
}
class AnMovementMainObject;

class AnMovementPlace : public InteractableObject
{
    ENGINE_CLASS(AnMovementPlace, InteractableObject)

public:
    void OnMouseClick() override;
    void OnUse() override;
    void OnMouseOn() override;
    void SetColliderEnabled(bool on);

    engine::Handle<engine::Transform> DownStart;
    engine::Handle<engine::Transform> DownEnd;
    engine::Handle<engine::Transform> UpStart;
    engine::Handle<engine::Transform> UpEnd;
    engine::Handle<engine::Collider2D> Collider;
    int Index = 0;
    engine::Handle<::AnMovementMainObject> AnMovementMainObject;
    std::string AnimationStr;
    std::string AnimationDownStr;
    std::string SoundStr;
    std::string SoundDownStr;
    bool RightOriented = false;
    bool FixedRotationSettings = false;
    bool TurnBeforeJumpTo = false;
    bool TurnBeforeJumpFrom = false;
    bool CanCubeTry = false;
    // Raised after every click on the place.
    engine::Event<> Callback;
};

/*
 * Turns the pointer on one button into calls on the shared SceneController: a new hover plays the
 * highlight, and a click starts the episode chosen by Type, unless ButtonsBlock is set.
 */
#pragma once
// One of the four show buttons in front of the stage.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "locations/location3/SceneController.h"

namespace InteractableObjects::Location3
{

class SceneButton : public InteractableObject
{
    ENGINE_CLASS(SceneButton, InteractableObject)

public:
    void Update() override;
    void OnMouseOn() override;
    void OnMouseClick() override;
    void Activate();

    engine::Handle<::InteractableObjects::Location3::SceneController> SceneController;
    ::InteractableObjects::Location3::SceneController::EButtonType Type =
        ::InteractableObjects::Location3::SceneController::EButtonType::Dragon;
    bool Activated = false;
    engine::Handle<engine::Collider2D> Collider;

private:
    // True while a hover has already been reported, so the highlight starts once per visit.
    bool _enter = false;
};

} // namespace InteractableObjects::Location3

#pragma once
// A passage to another screen behind a fade: after the use walk the screen goes black, the player
// is put on an edge of the next screen, the screens are swapped and the camera is placed. Only the
// fade this passage started moves the player.

#include "core/interaction/InteractableObject.h"
#include "engine/math/Vector3.h"

class VerticeMovementMap;

namespace location2
{

class ToWindow3Hole : public InteractableObject
{
    ENGINE_CLASS(ToWindow3Hole, InteractableObject)

public:
    void OnDisable() override;
    void OnMouseOn() override;
    void OnUse() override;

    // The player's scale on the new screen, from its scale before the move.
    static engine::Vector3 ScaleAfter(engine::Vector3 before);

    engine::Handle<engine::GameObject> WindowToDisable;
    engine::Handle<engine::GameObject> WindowToEnable;
    engine::Handle<VerticeMovementMap> VerticeMovementMapToSet;
    engine::Handle<Edge> EdgeToSet;
    float IToSet = 0.0f;
    engine::Vector3 CameraPositionToSet;

protected:
    void StartFade();
    void Move(engine::Vector3 scale);
    virtual void OnFadedIn();

    bool _usedFaid = false;

private:
    uint64_t _fadeToken = 0;
};

} // namespace location2

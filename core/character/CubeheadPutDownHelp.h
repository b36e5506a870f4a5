#pragma once
// A tap area on the cube head for setting the carried object down where the player stands. Its
// collider is on only while the cube carries something, the player is idle and the vertex under
// it has a free set-down place.
// Scene data: "PlayerCharacter" (the scene's player when not given).

#include "core/interaction/InteractableObject.h"

namespace engine
{
class Collider2D;
}
class PlayerCharacter;

class CubeheadPutDownHelp : public InteractableObject
{
    ENGINE_CLASS(CubeheadPutDownHelp, InteractableObject)

public:
    void Start() override;
    void Update() override;
    void OnMouseOn() override;
    void OnMouseClick() override;

    engine::Handle<::PlayerCharacter> PlayerCharacter;

private:
    ::PlayerCharacter* Player() const;
    // The vertex under the player has a set-down place with nothing on it.
    static bool FreePlaceHere();

    engine::Handle<engine::Collider2D> _collider;
};

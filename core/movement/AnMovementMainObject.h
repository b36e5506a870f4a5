#pragma once
// A climbable object: an ordered chain of places the girl hops along with authored jump animations
// instead of walking the screen's walk graph. Place 0 is the spot on the ground where the chain is
// entered and left; places 1, 2, ... go upwards. While she is on the chain the player is in the
// object-move state, only the current place's neighbours are clickable, and every hop holds input
// globally blocked until it lands. A click while the girl is still busy waits (one deep; a later
// click replaces it) until she is idle again.
//
// Scene data: "Places", "EdgeToSetPlayerOnEnd", "EdgeTToSetPlayerOnEnd", "CollidersToDisable".
// CurrentlyOnPlace and the other hop fields are saved, which is how a restored game puts the player
// back on the chain.

#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class Collider2D;
class SkeletonAnimation;
} // namespace engine
class AnMovementPlace;
class Edge;
class GirlShell;
class InputController;
class PlayerCharacter;

class AnMovementMainObject : public engine::Behaviour
{
    ENGINE_CLASS(AnMovementMainObject, engine::Behaviour)

public:
    void Start() override;
    void Update() override;

    // A click on place `index` (or the arrival at place 1): hop there now, or once the girl is free.
    void ProcessPlaceClick(int index);
    // The hop to place `index`.
    virtual engine::Routine Wait(int index);

    // The girl plays something other than an idle or the walk-jump, so a hop must wait.
    static bool GirlIsBusy();
    // Makes this chain the object of the player's object-move state (colliders included).
    void BindToObjectMoveState(PlayerCharacter& player);
    int PendingTarget() const { return _pendingTarget; }

    engine::Array<engine::Handle<AnMovementPlace>> Places;
    int CurrentlyOnPlace = 0;
    int TargetPlace = 0;
    engine::Handle<Edge> EdgeToSetPlayerOnEnd;
    float EdgeTToSetPlayerOnEnd = 0.0f;
    engine::Array<engine::Handle<engine::Collider2D>> CollidersToDisable;
    bool IsPlayerOn = false;
    bool PlayerJumping = false;

protected:
    // Clears the hop flags and the input block however the hop ends (also when it is stopped).
    class HopGuard
    {
    public:
        explicit HopGuard(AnMovementMainObject& chain);
        ~HopGuard();
        HopGuard(const HopGuard&) = delete;
        HopGuard& operator=(const HopGuard&) = delete;

    private:
        engine::Handle<AnMovementMainObject> _chain;
        engine::Handle<InputController> _input;
    };

    // Called after the hop fields changed (subclasses that keep them elsewhere copy them there).
    virtual void HopStateChanged() {}
    void StartHop(int index);

    // Place `index`, or null (with a log line) when the chain has no such place.
    AnMovementPlace* PlaceAt(int index) const;
    void SetPlaceCollidersOff();
    void EnableNeighbours(int index);

    // ---- the hop's steps ----
    engine::Routine CheckoutRotation(int index);
    // Broadcasts the jump key, plays its sound and waits the jump's time.
    engine::Routine Jump(int index);
    // The hop to place 0 ends: back on the walk graph, idle.
    void LandOnGround();
    // Faces place `index`: true when a turn was asked for.
    bool FacePlace(int index);

    // ---- the player and the girl ----
    static PlayerCharacter* Player();
    static GirlShell* Girl();
    static engine::Transform* PlayerTransform();
    static void PutPlayerAt(engine::Vector3 position);
    static void Broadcast(const char* key);
    static void ResetGirlPose();
    static void ApplyGirlNow();

    int _pendingTarget = -1;
};

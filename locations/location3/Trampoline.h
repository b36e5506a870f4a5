#pragma once
// The trampoline on the samurai's screen: keeps the jump points' and the block's colliders in line
// with the block's place and the player's form, puts a restored girl back on top, and brings the
// block back (or sets a carried object down) after every fade to black.

#include "engine/object/HandleType.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/Array.h"

class HandObjectPlaceLightup;
namespace engine
{
class Collider2D;
class GameObject;
} // namespace engine

namespace InteractableObjects::Location3
{

class BatutCube;
class JumpPoint;

class Trampoline : public engine::Behaviour
{
    ENGINE_CLASS(Trampoline, engine::Behaviour)

public:
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void RefreshHands();
    void DisableAll(bool disableJump);
    void EnableAll(bool enableJump);
    // Which jump collider the block's place turns on (0, 2 or 4), or -1 to leave them as they are.
    static int JumpColliderFor(int edge, float t);

    engine::Handle<::InteractableObjects::Location3::BatutCube> InventoryObjectToLookAfter;
    engine::Handle<::InteractableObjects::Location3::BatutCube> BatutCube;
    engine::Handle<HandObjectPlaceLightup> PlaceLightup;
    engine::Array<engine::Handle<engine::Collider2D>> JumpPointsColliders;
    engine::Handle<engine::Collider2D> CubeTakeCollider;
    engine::Array<engine::Handle<engine::Collider2D>> ForChange;
    engine::Array<engine::Handle<JumpPoint>> JumpPoints;
    engine::Array<engine::Handle<engine::GameObject>> Uppers;
    engine::Handle<engine::Collider2D> GirlPushCollider;
    bool PlayerOnTop = false;
    int PointIndex = 0;
    bool InHands = false;

    Trampoline();

private:
    void Arrange(bool force);
    void ChooseJumpColliders();
    void SetJumpCollider(size_t i, bool on);
    void OnFadedIn();

    bool _inCubeState = false;
    bool _fadeSubscribed = false;
    bool _started = false;
};

} // namespace InteractableObjects::Location3

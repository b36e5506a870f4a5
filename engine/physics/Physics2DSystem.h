#pragma once
// The per-engine 2D physics service: the solver world (Box2D 2.4), the enabled colliders and bodies,
// layer names, and the engine's pointer notices on colliders (MouseHandler.h).
//
// Each fixed step (after every FixedUpdate): colliders and bodies are brought up to date with their
// transforms (a moved transform carries its body along; a changed shape is rebuilt), the solver
// steps by Time.fixedDeltaTime, dynamic and kinematic bodies write their poses back to their
// transforms, and the contacts collected during the step are delivered (CollisionHandler2D.h).
// Game code never runs while the solver does.
//
// Units: one world unit is one metre for the solver.
//
// Layer names come from the content file "project/layers.json" ({"layers": {"8": "Clickable"}}),
// read when the engine starts; without it only the engine's own layers are named (LayerMask.h).
// The system runs after the interface in the input phase, so its pointer notices see the frame's
// interface state.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Vector2.h"
#include "engine/object/Handle.h"

namespace engine
{

class Collider2D;
class GameObject;
class Rigidbody2D;

class Physics2DSystem final : public EngineSystem
{
public:
    explicit Physics2DSystem(Engine& engine);
    ~Physics2DSystem() override;
    // The running engine's physics system (creates a default engine when none exists).
    static Physics2DSystem& Get();
    // Null while no engine (or no physics system) exists: for teardown paths.
    static Physics2DSystem* Instance();

    void OnFixedStep() override;
    void OnInput() override;

    std::array<std::string, 32>& LayerNames() { return _layerNames; }
    // Reads the layer names of a content file; a missing file leaves the engine's names only.
    void LoadLayerNames(const std::string& path);

    Vector2 Gravity() const;
    void SetGravity(Vector2 g);
    bool queriesHitTriggers = true;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // ---- registration (colliders and bodies call these when enabled and disabled) ----
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    // A body's type, mass or damping changed: pass it on to the solver.
    void BodySettingsChanged(Rigidbody2D* rb);
    // Brings the solver's shapes up to date before a body is pushed, so its mass is the right one.
    void PrepareBody(Rigidbody2D* rb);

    // Colliders that queries see now, in the order they were enabled.
    std::vector<Collider2D*> LiveColliders() const;
    // The registered colliders whose shape, as their transforms are now, may reach into the box from
    // `min` to `max`, in the order they were enabled: those the broad phase finds there, and every
    // one whose extent is not known (no shape, or not a finite one). Callers still test each one.
    std::vector<Collider2D*> CollidersNear(Vector2 min, Vector2 max);
    // Brings the solver up to date with transforms and shapes (the step does this itself).
    void Sync();
    // The object the pointer is over for the pointer notices, as of this frame.
    GameObject* MouseOver() const;

    struct Impl;

private:
    void DeliverMouse();
    void DeliverContacts();

    std::unique_ptr<Impl> _impl;
    std::array<std::string, 32> _layerNames;
    std::array<uint32_t, 32> _collisionMatrix;
    Handle<GameObject> _mouseOver;
    Handle<GameObject> _mouseDown;
};

} // namespace engine

#pragma once
// Base of every clickable thing: a click asks the player to walk to the object's spot on the walk
// graph; on arrival the player calls OnUse; an inventory item released over the object starts a
// drop walk that ends in OnDropReached. Location code overrides these and calls the base for the
// standard refusals.

#include "core/inventory/InventoryObject.h"
#include "core/movement/Edge.h"
#include "engine/object/Behaviour.h"

class VerticeMovementMap;

class InteractableObject : public engine::Behaviour
{
    ENGINE_CLASS(InteractableObject, engine::Behaviour)

public:
    bool Active = false;
    bool DropActive = false;
    bool Usable = true;
    engine::Handle<Edge> ConnectedToEdge;
    float EdgeT = 0.0f;
    engine::Handle<engine::Transform> Transform;
    bool IgnoreHands = false;
    bool UsesEffects = false;
    bool NeedsPlayerRotation = true;
    bool ManyClicks = false;

    virtual void OnUse();
    virtual void OnDropReached(InventoryObjectRef obj);
    virtual bool OnDropObject(InventoryObjectRef obj);
    void Start() override;
    void Update() override;
    virtual void OnMouseOn();
    virtual void PointerCursor() {}
    virtual void OnMouseClick();

    bool MouseOn() const { return _mouseOn; }
    // The walk graph the object's spot lies on; null without an edge.
    VerticeMovementMap* Map() const;

protected:
    bool _mouseOn = false;
};

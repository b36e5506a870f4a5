#pragma once
// One gear of a gear minigame: a movable one is dragged with the pointer and snaps back unless it
// is dropped where it meshes with its nearest gear without overlapping it.

#include "engine/interface/EventHandlers.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace location1pp
{

class GearGame;

class Gear : public engine::Behaviour, public engine::PointerDownHandler, public engine::PointerUpHandler
{
    ENGINE_CLASS(Gear, engine::Behaviour)

public:
    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // The same at a given pointer world point.
    void Press(const engine::Vector3& pointer);
    void Drag(const engine::Vector3& pointer);
    void Release();

    // The gear's anchored position in the interface.
    engine::Vector2 Anchored() const;

    float Radius = 0.0f;
    float RadiusForRotation = 0.0f;
    bool Movable = false;
    bool AlwaysRotating = false;
    bool CurrentlyRotating = false;
    engine::Handle<engine::Transform> Transform;
    float RotatingSpeed = 0.0f;
    bool Processed = false;
    engine::Handle<location1pp::GearGame> GearGame;
    bool Blocked = false;

private:
    bool _clicked = false;
    engine::Vector2 _offset;
    engine::Vector3 _initialPosition;
};

} // namespace location1pp

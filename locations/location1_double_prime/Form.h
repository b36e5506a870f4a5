#pragma once
// A projector's dial panel: the dial turns with the finger; each of its three correct angles aims
// the projector at one lock. Escape closes the panel.

#include "engine/interface/EventHandlers.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;

namespace location1pp
{

class Projector;

class Form : public engine::Behaviour, public engine::PointerDownHandler, public engine::PointerUpHandler
{
    ENGINE_CLASS(Form, engine::Behaviour)

public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void LoadWithAngle(float angle);

    // The lock the dial angle aims at: the first within MaxDelta, -1 for none (no wrap at 360).
    int LockFor(float angle) const;
    // Turns the dial to follow a pointer at `world`.
    void Follow(const engine::Vector3& world);
    // Puts the finger down at `world`.
    void Press(const engine::Vector3& world);

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::Transform> BaseTransform;
    engine::Array<engine::Handle<engine::Transform>> ToRotateTransforms;
    engine::Handle<location1pp::Projector> Projector;
    engine::Array<float> CorrectRotation;
    float MaxDelta = 5.0f;

private:
    float PointerAngle(const engine::Vector3& world) const;
    void SetDial(float z);

    bool _clicked = false;
    float _lastAngle = 0.0f;
    engine::Vector3 _lastMousePosition;
};

} // namespace location1pp

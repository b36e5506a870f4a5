#pragma once
// The hand pump that charges the bulb row: without the flower on the spike the charge stops at
// the last bulb before the spike; with it the charge reaches the top and solves the pump.

#include "core/interaction/InteractableObject.h"
#include "engine/interface/EventHandlers.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;

namespace location2
{

class Spike;

class Pump : public InteractableObject,
             public engine::PointerEnterHandler,
             public engine::PointerExitHandler,
             public engine::PointerDownHandler,
             public engine::PointerUpHandler
{
    ENGINE_CLASS(Pump, InteractableObject)

public:
    void Start() override;
    void Update() override;
    void OnMouseOn() override {}
    void OnMouseClick() override {}
    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) override {}
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // The charge the bulbs reach without the flower; negative when the row has fewer than two bulbs.
    float Cap() const;
    float Amount() const { return _amountCollected; }
    bool Solved() const { return _solved; }

    engine::Handle<location2::Spike> Spike;
    engine::Array<engine::Handle<engine::GameObject>> LightBulbs;
    int LastBulbBeforeSpike = 0;
    float YOffsetPossible = 1.0f;
    float YUpOffsetPossible = 0.2f;
    float AmountMax = 1.0f;
    float AmountPerCycle = 0.1f;
    float HardenCoefficient = 0.5f;
    float StartingHardenCoefficient = 1.0f;
    float CollectedLooseAmount = 0.05f;
    float BackUpSpeed = 0.05f;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void SpikeTest(float c);
    void Sparks(bool on);
    void EndStop(bool atStop, const char* sound);
    float HandleY() const;
    void SetHandleY(float y);

    bool _solved = false;
    bool _dragging = false;
    float _startY = 0.0f;
    float _amountCollected = 0.0f;
    engine::Vector3 _offset;
    bool _playSound = false;
    engine::Vector2 _lastMousePos;
    bool _reportedBulbs = false;
};

} // namespace location2

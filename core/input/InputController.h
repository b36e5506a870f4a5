#pragma once
// Turns the pointer into game events: every frame it finds what lies under the pointer, sends the
// clicked or hovered object "OnMouseClick" or "OnMouseOn", or hands a tap on walkable ground to the
// current screen's walk graph. It also holds the input locks that puzzles, dialogues, cutscenes,
// the inventory drag and the pause menu set (it never changes a lock itself).

#include <functional>

#include "core/movement/VerticeMovementMap.h"
#include "engine/event/Event.h"
#include "engine/math/MathTypes.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class InteractableObject;
class SoundHelperObject;
namespace engine
{
class Camera;
}

class InputController : public engine::Behaviour
{
    ENGINE_CLASS(InputController, engine::Behaviour)

public:
    // The scene's controller, found on first use and cached until it is gone.
    static InputController* Instance();
    // Whether the pause menu is fully open; the menu (above the core) installs the query.
    static std::function<bool()>& PauseMenuIsOn();

    void Start() override;
    void Update() override;

    // The pinch detector: +1 fingers apart, -1 together, 0 nothing (once per gesture).
    float CheckPinchZoom();

    // The main camera, taken when the controller is found and before its first frame.
    engine::Handle<engine::Camera> Camera;
    engine::Handle<VerticeMovementMap> CurrentMap;
    engine::Vector2 CurrentCursorPosition;
    bool Blocked = false;
    bool GlobalBlocked = false;
    bool Dragging = false;
    bool CanMove = true;
    bool BlockSaves = false;
    bool DontContinue = false;
    bool CheckForTURNBug = false;
    engine::Handle<engine::Transform> Exception;
    float Aspect = 0.0f;
    engine::Handle<SoundHelperObject> SoundHelper;

    engine::Event<> OnClick;
    engine::Event<> OnDoubleClick;
    engine::Event<float> OnPitchZoom;
    engine::Event<> OnAspectRatioChange;

private:
    void TakeMainCamera();
    void RefusalSound();
    void DoubleClickTest();
    bool IsHere(const InteractableObject& obj) const;

    int _layerMask = 0;
    int _mapMask = 0;
    engine::Handle<InteractableObject> _lastClickedOn;
    float _lastClickedOnTime = 0.0f;
    float _lastOneClickTime = -1.0f;
    bool _doubleTouch = false;
    bool _doubleTouchProcessed = false;
    float _distance = 0.0f;
};

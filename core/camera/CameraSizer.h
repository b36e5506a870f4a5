#pragma once
// The player's zoom and pan of the scene camera. A spread gesture zooms in towards the pointer over
// half a second, a pinch zooms back out; while zoomed a one-finger drag pans the view. Zoom and pan
// never leave the rectangle that was visible when the zoom in began. The fader calls
// ResetDefaults after every fade to black, so each screen starts unzoomed.

#include "engine/curves/AnimationCurve.h"
#include "engine/event/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/EnumInfo.h"

namespace engine
{
class Camera;
}
class InputController;

class CameraSizer : public engine::Behaviour
{
    ENGINE_CLASS(CameraSizer, engine::Behaviour)

public:
    enum class CameraStates : int32_t
    {
        Normal = 0,
        Zoomed = 1,
    };
    struct ZoomStruct
    {
        engine::Vector3 targetPos;
        float targetOSize = 0.0f;
    };

    // The registered sizer of the scene; null when there is none or it was destroyed.
    static CameraSizer* Instance();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // +1: spread (zoom in), 0 or below: pinch (zoom out). Dropped while a zoom runs.
    void HandleZoom(float dir);
    void ZoomIn();
    void ZoomOut();
    // Ends any zoom at once: the normal size comes back and the camera stays where it is.
    void ResetDefaults();

    CameraStates State() const { return _state; }
    bool Zooming() const { return _zooming; }

    engine::Handle<engine::Camera> Camera;
    engine::Handle<engine::Transform> Transform;
    float ZoomedSize = 4.5f;
    float DeltaCoef = 0.5f;
    engine::AnimationCurve InCurve;

private:
    engine::Routine ZoomC(ZoomStruct ins);
    // Puts the camera at (x, y) at its current size, pushed back inside _defaultBounds.
    void PlaceInsideBounds(float x, float y);
    engine::Transform* CameraTransform() const;

    CameraStates _state = CameraStates::Normal;
    engine::Vector3 _defaultPosition;
    float _defaultSize = 0.0f;
    engine::Rect _defaultBounds;
    bool _zooming = false;
    engine::Vector3 _lastCursorPosition;
    float _zerot = 0.0f;

    engine::Handle<InputController> _zoomSource;
    engine::Event<float>::Token _zoomToken = 0;
};

ENGINE_ENUM(CameraSizer::CameraStates, "CameraSizer+CameraStates", Normal = 0, Zoomed = 1)

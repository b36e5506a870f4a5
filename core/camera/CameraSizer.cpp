/*
 * Zooms and pans a camera inside the rectangle captured when a zoom in begins. Zoom events from
 * the InputController reach HandleZoom, which flips _state and starts the ZoomC coroutine through
 * ZoomIn or ZoomOut; Update handles drags. Both paths move the camera through PlaceInsideBounds,
 * which relies on the _defaultBounds that ZoomIn sets. _zooming is up while the coroutine runs and
 * blocks further zoom events, so code that stops the coroutine for good must lower it, as
 * ResetDefaults does.
 */
#include "core/camera/CameraSizer.h"

#include "core/camera/CameraExtensions.h"
#include "core/input/InputController.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/MathTypes.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

using engine::Vector3;

namespace
{
engine::Handle<CameraSizer>& Registered()
{
    static engine::Handle<CameraSizer> instance;
    return instance;
}
constexpr float kZoomSeconds = 0.5f;
} // namespace

ENGINE_DEFINE_CLASS(CameraSizer, "CameraSizer")
{
    builder.Field("Camera", &CameraSizer::Camera).DontSave();
    builder.Field("Transform", &CameraSizer::Transform).DontSave();
    builder.Field("ZoomedSize", &CameraSizer::ZoomedSize).DontSave();
    builder.Field("DeltaCoef", &CameraSizer::DeltaCoef).DontSave();
    builder.Private("_state", &CameraSizer::_state).DontSave();
    builder.Private("_defaultPosition", &CameraSizer::_defaultPosition);
    // ZoomOut and ResetDefaults read _defaultSize, but no method of this class assigns it, so its
    // value depends on this registration.
    builder.Private("_defaultSize", &CameraSizer::_defaultSize);
    builder.Private("_defaultBounds", &CameraSizer::_defaultBounds).DontSave();
    builder.Private("_zooming", &CameraSizer::_zooming).DontSave();
    builder.Field("InCurve", &CameraSizer::InCurve);
    builder.Private("_lastCursorPosition", &CameraSizer::_lastCursorPosition);
    builder.Private("_zerot", &CameraSizer::_zerot);
    builder.Method("ResetDefaults", &CameraSizer::ResetDefaults);
}

CameraSizer* CameraSizer::Instance()
{
    CameraSizer* s = Registered().Get();
    // A sizer already marked for destruction counts as absent, so a successor can register before
    // the old one is gone.
    return s && !s->IsDestroyPending() ? s : nullptr;
}

void CameraSizer::Start()
{
    // A surplus sizer leaves before it subscribes, so one gesture is not handled twice.
    if (CameraSizer* other = Instance(); other && other != this)
    {
        engine::Engine::Destroy(this);
        return;
    }
    Registered() = this;
    if (InputController* input = InputController::Instance())
    {
        engine::Handle<CameraSizer> self(this);
        // The controller is kept along with the token, so OnDestroy unsubscribes from the same one
        // even if Instance() returns another by then.
        _zoomSource = input;
        _zoomToken = input->OnPitchZoom.Add([self](float dir) {
            if (CameraSizer* s = self.Get())
                s->HandleZoom(dir);
        });
    }
}

void CameraSizer::OnDestroy()
{
    if (InputController* input = _zoomSource.Get())
        input->OnPitchZoom.Remove(_zoomToken);
}

// An assigned Transform takes precedence over the camera's own, so a different object can be the
// one that moves.
engine::Transform* CameraSizer::CameraTransform() const
{
    if (engine::Transform* t = Transform.Get())
        return t;
    engine::Camera* cam = Camera.Get();
    return cam ? cam->GetTransform() : nullptr;
}

void CameraSizer::HandleZoom(float dir)
{
    if (_zooming)
        return;
    if (dir > 0.0f)
    {
        // A repeated spread must not reach ZoomIn: it would capture _defaultBounds from the zoomed
        // view and confine all later movement to that smaller box.
        if (_state != CameraStates::Zoomed)
        {
            _state = CameraStates::Zoomed;
            ZoomIn();
        }
    }
    else if (_state != CameraStates::Normal)
    {
        _state = CameraStates::Normal;
        ZoomOut();
    }
}

void CameraSizer::ZoomIn()
{
    StopAllRoutines();
    engine::Camera* cam = Camera.Get();
    engine::Transform* t = CameraTransform();
    if (!cam || !t)
        return;
    // Position and bounds are captured before ZoomC changes the camera, since ZoomOut returns to
    // this position and PlaceInsideBounds clamps against these bounds.
    _defaultPosition = t->position();
    _defaultBounds = CameraExtensions::OrthographicBounds(*cam, t->position());
    // Only x and y of the target matter, because PlaceInsideBounds keeps the moved transform's own
    // z.
    Vector3 target;
    if (InputController* input = InputController::Instance())
        target = {input->CurrentCursorPosition.x, input->CurrentCursorPosition.y, 0.0f};
    StartRoutine("ZoomC", ZoomC({target, ZoomedSize}));
    _lastCursorPosition = engine::Input::mousePosition();
}

void CameraSizer::ZoomOut()
{
    StopAllRoutines();
    StartRoutine("ZoomC", ZoomC({_defaultPosition, _defaultSize}));
}

void CameraSizer::ResetDefaults()
{
    // Stopping the routine below keeps ZoomC from reaching the line that lowers this flag; left
    // up, it would make HandleZoom drop every later gesture.
    _zooming = false;
    if (engine::Transform* t = CameraTransform())
        _defaultPosition = t->position();
    if (engine::Camera* cam = Camera.Get())
        cam->orthographicSize = _defaultSize;
    _state = CameraStates::Normal;
    StopAllRoutines();
}

void CameraSizer::PlaceInsideBounds(float x, float y)
{
    engine::Camera* cam = Camera.Get();
    engine::Transform* t = CameraTransform();
    if (!cam || !t)
        return;
    // This is the box the camera would show at the candidate centre. With bounds from -10 to 10
    // and a box 8 wide, x = 9 puts the right edge at 13, so x is pulled back to 6.
    engine::Rect b = CameraExtensions::OrthographicBounds(*cam, {x, y, 0.0f});
    const engine::Rect& d = _defaultBounds;
    // Both tests of an axis look at the box at the candidate centre, so the second one wins.
    if (b.xMax() > d.xMax())
        x = d.xMax() - b.width * 0.5f;
    if (b.xMin() < d.xMin())
        x = d.xMin() + b.width * 0.5f;
    if (b.yMax() > d.yMax())
        y = d.yMax() - b.height * 0.5f;
    if (b.yMin() < d.yMin())
        y = d.yMin() + b.height * 0.5f;
    t->SetPosition({x, y, t->position().z});
}

engine::Routine CameraSizer::ZoomC(ZoomStruct ins)
{
    engine::Camera* cam = Camera.Get();
    engine::Transform* t = CameraTransform();
    // Tested before _zooming is raised, because leaving after that would keep the flag up.
    if (!cam || !t)
        co_return;
    _zooming = true;
    // The start values are read once, so each step interpolates over the full distance and not
    // from the previous step's result.
    Vector3 startPosition = t->position();
    float startSize = cam->orthographicSize;
    float time = 0.0f;
    do
    {
        // The factor 2 is the inverse of kZoomSeconds and maps the half second onto 0 to 1: at
        // 0.25 s the curve is read at 0.5. Change the two together.
        float k = InCurve.Evaluate(2.0f * time);
        // The size goes first because PlaceInsideBounds measures the view at the camera's current
        // size.
        cam->orthographicSize = engine::Mathf::Lerp(startSize, ins.targetOSize, k);
        Vector3 candidate = Vector3::Lerp(startPosition, ins.targetPos, k);
        PlaceInsideBounds(candidate.x, candidate.y);
        co_await engine::WaitForEndOfFrame();
        time += engine::Time::deltaTime();
    } while (time < kZoomSeconds);
    // The loop's last step is taken before the full time has passed, so the exact targets are
    // written here, again size before position.
    cam->orthographicSize = ins.targetOSize;
    PlaceInsideBounds(ins.targetPos.x, ins.targetPos.y);
    _zooming = false;
}

void CameraSizer::Update()
{
    Vector3 pointer = engine::Input::mousePosition();
    InputController* input = InputController::Instance();
    // Panning needs the zoomed state, unblocked input, a held button and fewer than two touches.
    // Otherwise _zerot grows, which marks the next drag frame as a first one, and the reference
    // point follows the pointer.
    if (_state != CameraStates::Zoomed || (input && input->Blocked) || !engine::Input::GetMouseButton(0) ||
        engine::Input::touchCount() >= 2)
    {
        _zerot += engine::Time::deltaTime();
        _lastCursorPosition = pointer;
        return;
    }
    // The first frame of a drag after a pause moves nothing.
    if (_zerot > 0.0f)
        _lastCursorPosition = pointer;
    // Last minus current moves the camera against the pointer, so the scene goes along with the
    // finger: with DeltaCoef 0.5, a pointer going from x = 100 to 110 shifts the camera by -5.
    Vector3 delta = (_lastCursorPosition - pointer) * DeltaCoef;
    _zerot = 0.0f;
    if (engine::Transform* t = CameraTransform())
    {
        Vector3 p = t->position();
        PlaceInsideBounds(p.x + delta.x, p.y + delta.y);
    }
    _lastCursorPosition = pointer;
}

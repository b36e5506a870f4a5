/*
 * Each frame passes through a chain of early returns. Camera, cursor position and the click and
 * aspect events come first, then the locks, then the object under the cursor or, failing that, the
 * ground. Objects are reached by message name, while ground goes straight to the current map. The
 * pinch check stands last, so a frame that returned earlier never gets to it.
 */
#include "core/input/InputController.h"

#include <cmath>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/interaction/InteractableObject.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "core/input/PointerHits.h"

using engine::Input;
using engine::Log;
using engine::Str;

ENGINE_DEFINE_CLASS(InputController, "InputController")
{
    builder.Field("CurrentMap", &InputController::CurrentMap);
    builder.Field("Blocked", &InputController::Blocked);
    builder.Field("GlobalBlocked", &InputController::GlobalBlocked);
    builder.Field("Dragging", &InputController::Dragging);
    builder.Field("CanMove", &InputController::CanMove);
    builder.Field("BlockSaves", &InputController::BlockSaves);
    builder.Field("DontContinue", &InputController::DontContinue);
    builder.Field("CheckForTURNBug", &InputController::CheckForTURNBug);
    builder.Field("Exception", &InputController::Exception);
    builder.Field("SoundHelper", &InputController::SoundHelper);
    builder.Field("Aspect", &InputController::Aspect);
    builder.Private("_lastClickedOnTime", &InputController::_lastClickedOnTime);
    builder.Private("_lastOneClickTime", &InputController::_lastOneClickTime);
    builder.Private("_doubleTouch", &InputController::_doubleTouch);
    builder.Private("_doubleTouchProcessed", &InputController::_doubleTouchProcessed);
    builder.Private("_distance", &InputController::_distance);
}

InputController* InputController::Instance()
{
    // This has to be read before Find: a difference between the two pointers shows that the
    // controller is newly found, and only then is the camera taken again.
    InputController* found = engine::Instance<InputController>::Peek();
    InputController* now = engine::Instance<InputController>::Find();
    if (now && now != found)
        now->TakeMainCamera();
    return now;
}

// Returned by reference so that the menu can assign its query. Until then the function is empty,
// and calling an empty std::function throws, which is why Update tests it first.
std::function<bool()>& InputController::PauseMenuIsOn()
{
    static std::function<bool()> query;
    return query;
}

void InputController::Start()
{
    // An unknown layer gives mask 0, for which HitAt finds nothing.
    _layerMask = PointerHits::LayerMask("Clickable");
    _mapMask = PointerHits::LayerMask("Map");
    TakeMainCamera();
}

// Storing the aspect together with the camera makes the comparison in Update start out equal, so
// taking a camera does not itself raise OnAspectRatioChange.
void InputController::TakeMainCamera()
{
    Camera = engine::Camera::main();
    if (engine::Camera* cam = Camera.Get())
        Aspect = cam->aspect();
}

void InputController::RefusalSound()
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("empty");
}

void InputController::DoubleClickTest()
{
    // Clicks at 10.0 and 10.3 are 0.3 apart and count as a double click. The time is stored even
    // then, so a third click at 10.6 fires again. The field starts at -1, so a first click at 0.2
    // measures 1.2 and stays single.
    float now = engine::Time::time();
    if (now - _lastOneClickTime < 0.5f && !OnDoubleClick.Empty())
        OnDoubleClick.Invoke();
    _lastOneClickTime = now;
}

bool InputController::IsHere(const InteractableObject& obj) const
{
    // An object without an edge belongs to no map and counts as present on every screen.
    return !obj.ConnectedToEdge || obj.Map() == CurrentMap.Get();
}

void InputController::Update()
{
    if (!Camera)
        TakeMainCamera();
    engine::Camera* cam = Camera.Get();
    if (cam)
    {
        // Updated ahead of the lock checks, so the position stays current while input is blocked.
        engine::Vector3 w = cam->ScreenToWorldPoint(Input::mousePosition());
        CurrentCursorPosition = {w.x, w.y};
    }
    bool press = Input::GetMouseButtonDown(0);
    // Raised before the locks are looked at, so subscribers hear it even while the scene takes no
    // input.
    if (!OnClick.Empty() && Input::GetMouseButton(0))
        OnClick.Invoke();
    if (cam && cam->aspect() != Aspect && !OnAspectRatioChange.Empty())
    {
        // Stored before the event so that subscribers read the new value. With no subscriber the
        // old value stays, and the change is still reported once somebody subscribes.
        Aspect = cam->aspect();
        OnAspectRatioChange.Invoke();
    }
    auto& pauseOn = PauseMenuIsOn();
    // These conditions end the frame before even the cutscene's double-click test.
    if (Dragging || (pauseOn && pauseOn()) || !engine::Cursor::visible())
        return;
    bool overInterface = PointerHits::PointerOverInterface();
    PlayerCharacter* player = PlayerCharacter::Instance();
    bool inCutscene = player && player->CurrentStateID() == StateID::PlayerCutscene;
    if (Blocked || GlobalBlocked)
    {
        // Once hidden here, the cursor makes the check above end the following frames; nothing in
        // Update shows it again.
        if (engine::Time::timeScale() != 0.0f && !overInterface && inCutscene)
            engine::Cursor::SetVisible(false);
        return;
    }
    if (inCutscene)
    {
        // While time runs, a cutscene takes presses only for the double-click test, and the scene
        // below is not reached.
        if (press)
            DoubleClickTest();
        if (engine::Time::timeScale() != 0.0f)
            return;
    }

    engine::GameObject* hit = PointerHits::HitAt(CurrentCursorPosition, _layerMask);
    if (hit)
    {
        InteractableObject* obj = hit->GetComponent<InteractableObject>();
        if (!obj)
        {
            Log::Warning(Str("InputController: the clickable object '", hit->Path(), "' has no InteractableObject"));
            return;
        }
        bool here = IsHere(*obj);
        // While Exception is set, it is the only target on this screen that responds; pressing
        // another gives the refusal sound, unless the pointer is over the interface.
        if (Exception && Exception.Get() != obj->Transform.Get() && here)
        {
            if (press && !overInterface)
                RefusalSound();
            return;
        }
        float now = engine::Time::time();
        // A repeated press on the same object within one second is treated as hover unless
        // ManyClicks is set. After a click at 5.0, a press at 5.6 sends OnMouseOn; one at 6.1 is
        // 1.1 later and clicks again, because the suppressed press did not restart the timer.
        if (press && here && (_lastClickedOn.Get() != obj || now - _lastClickedOnTime > 1.0f || obj->ManyClicks))
        {
            _lastClickedOn = obj;
            _lastClickedOnTime = now;
            hit->SendMessage("OnMouseClick");
        }
        else if (here)
            hit->SendMessage("OnMouseOn");
    }
    else
    {
        // Tested before CanMove, so a double click on empty space works even when walking is
        // locked.
        if (press)
            DoubleClickTest();
        if (!CanMove)
        {
            if (press && !overInterface)
                RefusalSound();
            return;
        }
        engine::GameObject* ground = PointerHits::HitAt(CurrentCursorPosition, _mapMask);
        if (ground)
        {
            Vertice* v = ground->GetComponent<Vertice>();
            if (!v)
            {
                Log::Warning(Str("InputController: the map object '", ground->Path(), "' has no Vertice"));
                return;
            }
            // The ground under the pointer may belong to another map; such a vertice is neither
            // refused nor walked to.
            bool onThisMap = v->ConnectedToMap.Get() == CurrentMap.Get();
            if (Exception && Exception.Get() != v->GetTransform() && onThisMap)
            {
                if (press && !overInterface)
                    RefusalSound();
                return;
            }
            VerticeMovementMap* map = CurrentMap.Get();
            if (map && press && onThisMap && map->CheckForUsableMove(*v))
                map->HandleMouseOnMapClick(*v);
        }
        else if (press)
        {
            if (overInterface)
                return;
            RefusalSound();
        }
    }
    float zoom = CheckPinchZoom();
    if (zoom != 0.0f && !OnPitchZoom.Empty())
        OnPitchZoom.Invoke(zoom);
}

// The distance of the first two-finger frame stays the reference, so slow movement adds up. From
// 200, a distance of 206 gives 0, while 212 exceeds the threshold of 10 and gives 1. After that
// the result is 0 until fewer than two touches remain, which rearms the detector.
float InputController::CheckPinchZoom()
{
    if (Input::touchCount() < 2)
    {
        _doubleTouch = false;
        _doubleTouchProcessed = false;
        return 0.0f;
    }
    if (_doubleTouchProcessed)
        return 0.0f;
    engine::Vector2 a = Input::GetTouch(0).position, b = Input::GetTouch(1).position;
    float d = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
    if (!_doubleTouch)
    {
        _doubleTouch = true;
        _distance = d;
        return 0.0f;
    }
    if (std::fabs(d - _distance) > 10.0f)
    {
        _doubleTouchProcessed = true;
        return d > _distance ? 1.0f : -1.0f;
    }
    return 0.0f;
}

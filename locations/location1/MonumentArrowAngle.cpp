/*
 * Turns pointer positions into barrel angles and copies the barrel's progress back to an arrow.
 * Aim sends the angle to the monument, then starts the Angling routine, which reads CurrentAngle
 * each frame until the monument stops turning. _lastAngle holds the angle last applied, so the
 * arrow is moved by differences.
 */
#include "locations/location1/MonumentArrowAngle.h"

#include <cmath>

#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/object/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1/Monument.h"
#include "locations/location1/MonumentFakedAnimation.h"

namespace location1
{

ENGINE_DEFINE_CLASS(MonumentArrowAngle, "InteractableObjects.Location1.MonumentArrowAngle")
{
    builder.Field("Monument", &MonumentArrowAngle::Monument);
    builder.Field("Transform", &MonumentArrowAngle::Transform);
    builder.Private("_pointerOn", &MonumentArrowAngle::_pointerOn);
    builder.Private("_lastAngle", &MonumentArrowAngle::_lastAngle);
    builder.Private("_lastMousePosition", &MonumentArrowAngle::_lastMousePosition).DontSave();
    builder.Field("MonumentFakedAnimation", &MonumentArrowAngle::MonumentFakedAnimation);
}

float MonumentArrowAngle::ArrowAngle() const
{
    const engine::Transform* t = Transform.Get();
    return t ? t->localEulerAngles().z : 0.0f;
}

void MonumentArrowAngle::SetArrowAngle(float angle)
{
    if (engine::Transform* t = Transform.Get())
    {
        engine::Vector3 e = t->localEulerAngles();
        t->SetLocalEulerAngles({e.x, e.y, angle});
    }
}

void MonumentArrowAngle::Start()
{
    // Moves the arrow by the gap between 40 and the last angle: with _lastAngle 25 and the arrow
    // at 25 it ends at 40.
    SetArrowAngle(engine::Mathf::Clamp(40.0f - _lastAngle + ArrowAngle(), -90.0f, 90.0f));
    _lastAngle = 40.0f;
    // The monument begins with another angle of its own, so it is set to 40 to agree with
    // _lastAngle.
    if (location1::Monument* m = Monument.Get())
        m->SetCurrentAngle(40.0f);
}

void MonumentArrowAngle::Update()
{
    if (_pointerOn)
        Aim();
}

void MonumentArrowAngle::OnPointerDown(engine::PointerEventData&) { Aim(); }

void MonumentArrowAngle::Aim()
{
    // Presses are ignored while the panel itself is moving.
    if (location1::MonumentFakedAnimation* f = MonumentFakedAnimation.Get(); f && f->Moving)
        return;
    _lastMousePosition = Utils::GetPointerPositionDueToCamera(engine::Camera::main());
    // Without an arrow transform, the angle is measured around this object instead.
    engine::Vector3 pivot = Transform.Get() ? Transform->position() : GetTransform()->position();
    // Counter-clockwise from the screen's up direction, as the barrel's angle is measured.
    float a = engine::Vector2::SignedAngle({0.0f, 1.0f}, {_lastMousePosition.x - pivot.x, _lastMousePosition.y - pivot.y});
    // SetAngle drops angles of 90 or more: a touch at (-1, 1) from the pivot gives 45 and turns
    // the barrel, while (-1, 0) gives 90 and is ignored.
    if (location1::Monument* m = Monument.Get())
        m->SetAngle(a);
    // Restarted after SetAngle, because Angling leaves at once if the monument is not turning.
    // Stopping the old routine keeps two from moving the arrow together.
    StopRoutine("Angling");
    StartRoutine("Angling", Angling());
}

engine::Routine MonumentArrowAngle::Angling()
{
    location1::Monument* m = Monument.Get();
    if (!m || !m->Angling())
        co_return;
    while (true)
    {
        co_await engine::WaitForEndOfFrame();
        _lastMousePosition = Utils::GetPointerPositionDueToCamera(engine::Camera::main());
        // The monument may be destroyed during the wait, so its handle is resolved again.
        if (!(m = Monument.Get()))
            co_return;
        // Adds the barrel's change to the arrow: with both at 40 and the barrel now at 43, the
        // arrow goes to 43.
        SetArrowAngle(engine::Mathf::Clamp(m->CurrentAngle() - _lastAngle + ArrowAngle(), -90.0f, 90.0f));
        _lastAngle = ArrowAngle();
        // Checked after the arrow has moved, so the barrel's final angle is still copied before
        // the routine ends.
        if (!m->Angling())
            co_return;
    }
}

} // namespace location1

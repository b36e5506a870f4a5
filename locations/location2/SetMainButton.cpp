/*
 * Turns a held pointer into slider moves from stop to stop. Pointer-down marks the slider as held,
 * Update then looks for the stop nearest to the cursor and starts a move if it is a new one, and
 * the move reports its stop to the cabinet once it ends. One move runs at a time, and the cabinet
 * shuts out further input by clearing Usable.
 */
#include "locations/location2/SetMainButton.h"

#include "core/input/InputController.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Players.h"
#include "locations/location2/SetMain.h"

namespace location2
{

ENGINE_DEFINE_CLASS(SetMainButton, "InteractableObjects.Location2.SetMainButton")
{
    builder.Field("SetMain", &SetMainButton::SetMain).DontSave();
    builder.Field("IndexJ", &SetMainButton::IndexJ);
    builder.Field("MovingCurve", &SetMainButton::MovingCurve).DontSave();
    builder.Field("MoveTime", &SetMainButton::MoveTime);
    builder.Field("Positions", &SetMainButton::Positions).DontSave();
    builder.Private("_currentPosition", &SetMainButton::_currentPosition);
    builder.Private("_down", &SetMainButton::_down);
    builder.Private("_moving", &SetMainButton::_moving);
}

void SetMainButton::Start()
{
    InteractableObject::Start();
    // Saved in the middle of a move or a hold, these would leave a slider waiting for a move that
    // never comes.
    _down = false;
    _moving = false;
    if (location2::SetMain* m = SetMain.Get())
        m->AddButton(this);
}

// Measures in x and y only and skips empty entries; -1 means that no stop was found. The strict
// comparison keeps the earlier of two equals: distances 3, 1, 1 give index 1.
int SetMainButton::NearestStop(engine::Vector2 point) const
{
    int best = -1;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < Positions.Length(); ++i)
        if (const engine::Transform* t = Positions[i].Get())
        {
            const engine::Vector3 p = t->position();
            const float d = engine::Vector2::Distance({p.x, p.y}, point);
            if (best < 0 || d < bestDistance)
            {
                best = static_cast<int>(i);
                bestDistance = d;
            }
        }
    return best;
}

void SetMainButton::Update()
{
    // A slider locked under the pointer never hears its pointer-up; it is not held any more.
    if (!Usable)
        _down = false;
    // This return also skips the base class's Update, during a move as well as on a locked slider.
    if (_moving || !Usable)
        return;
    if (_down)
    {
        InputController* input = InputController::Instance();
        const int nearest = input ? NearestStop(input->CurrentCursorPosition) : -1;
        if (nearest >= 0 && nearest != _currentPosition)
        {
            // Changed before the move starts, because Move takes its target from it; the cabinet
            // keeps the old stop until the move ends.
            _currentPosition = nearest;
            StartRoutine("Move", Move());
        }
    }
    InteractableObject::Update();
}

// Hovering counts in the four listed player states only, and with something in the hands only if
// IgnoreHands is set.
void SetMainButton::OnMouseOn()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p || !Usable || (p->ObjectInHands && !IgnoreHands))
        return;
    const StateID s = p->CurrentStateID();
    if (s == StateID::PlayerIdle || s == StateID::PlayerLongIdle || s == StateID::PlayerMove ||
        s == StateID::PlayerObjectMove)
        _mouseOn = true;
}

void SetMainButton::OnPointerDown(engine::PointerEventData&)
{
    if (!Usable)
        return;
    _down = true;
    if (InputController* input = InputController::Instance())
        input->Dragging = true;
}

void SetMainButton::OnPointerUp(engine::PointerEventData&)
{
    // On a slider locked during the hold, Update drops _down and ButtonWasSet drops Dragging
    // instead.
    if (!Usable)
        return;
    _down = false;
    if (InputController* input = InputController::Instance())
        input->Dragging = false;
}

engine::Routine SetMainButton::Move()
{
    if (location2::SetMain* m = SetMain.Get())
        m->PlaySound(_currentPosition, IndexJ);
    _moving = true;
    const engine::Vector3 from = GetTransform()->position();
    for (float t = 0.0f; t < MoveTime;)
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
        // The stop's position is read anew each frame, while the start stays fixed. With a
        // MoveTime of 0.5 and frames of 0.2 the curve is read at 0.4, 0.8 and 1.2.
        if (const engine::Transform* stop = Positions[static_cast<size_t>(_currentPosition)].Get())
            GetTransform()->SetPosition(engine::Vector3::Lerp(from, stop->position(), MovingCurve.Evaluate(t / MoveTime)));
    }
    // Reported only after the slide, so a solving slider has finished its move before the ride
    // starts.
    if (location2::SetMain* m = SetMain.Get())
        m->ButtonWasSet(_currentPosition, IndexJ);
    _moving = false;
}

} // namespace location2

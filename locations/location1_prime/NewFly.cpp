/*
 * Moves an object along a chain of curves, one hop per step. Init, Load, a click or the end of the
 * previous hop calls StartHop, which checks the step and runs processMove; that either stops with
 * the collider on to wait for a click, or touches a leaf and starts the next hop itself.
 * _currentStep is the hop in flight or the next one to fly. _moving and _repeat let a hop cut
 * short by disabling start over when the object is enabled again.
 */
#include "locations/location1_prime/NewFly.h"

#include <string>

#include "core/movement/BezierSpline.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_prime/LotusLeaf.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(NewFly, "Location1_.NewFly")
{
    builder.Field("Splines", &NewFly::Splines).DontSave();
    builder.Field("Direction", &NewFly::Direction).DontSave();
    builder.Field("EnableClick", &NewFly::EnableClick).DontSave();
    builder.Field("Collider", &NewFly::Collider).DontSave();
    builder.Field("Leafs", &NewFly::Leafs).DontSave();
    builder.Private("_moving", &NewFly::_moving).DontSave();
    builder.Private("_repeat", &NewFly::_repeat).DontSave();
    builder.Private("_currentStep", &NewFly::_currentStep);
    builder.Private("_currentLeaf", &NewFly::_currentLeaf);
}

bool NewFly::HasStep(int s) const
{
    // All three arrays must reach this step and the spline must be set, because processMove and
    // Load index them without further bounds checks.
    const bool ok = s >= 0 && static_cast<size_t>(s) < Splines.Length() && Splines[static_cast<size_t>(s)].Get() &&
                    static_cast<size_t>(s) < Direction.Length() && static_cast<size_t>(s) < EnableClick.Length();
    if (!ok)
        engine::Log::Warning("Location1_.NewFly: no hop " + std::to_string(s) + " in the fly's curves; it stays");
    return ok;
}

void NewFly::SetCollider(bool on)
{
    if (engine::Collider2D* c = Collider.Get())
        c->SetEnabled(on);
}

bool NewFly::Waiting() const
{
    engine::Collider2D* c = Collider.Get();
    return !_moving && c && c->IsEnabled();
}

void NewFly::OnEnable()
{
    InteractableObject::OnEnable();
    if (!_repeat)
        return;
    _repeat = false;
    StartHop(false);
}

void NewFly::OnDisable()
{
    // The hop's routine stops with the object; it starts again from its curve's start.
    if (_moving)
        _repeat = true;
    _moving = false;
}

void NewFly::Init() { StartHop(true); }

void NewFly::StartHop(bool pushForward)
{
    if (!HasStep(_currentStep))
        return;
    StartRoutine(processMove(pushForward));
}

void NewFly::Load()
{
    if (_currentStep == 0)
    {
        StartHop(true);
        return;
    }
    if (!HasStep(_currentStep))
        return;
    const size_t s = static_cast<size_t>(_currentStep);
    // With _currentStep 3 the fly is put where curve 3 begins, and EnableClick[2], from the hop
    // before, decides between waiting for a click and flying on.
    GetTransform()->SetPosition(Splines[s]->GetPoint(Direction[s] ? 0.0f : 1.0f));
    const size_t before = s - 1;
    if (before < EnableClick.Length() && EnableClick[before])
        SetCollider(true);
    else
        StartHop(false);
}

void NewFly::OnMouseClick()
{
    if (_moving)
        return;
    StartHop(false);
}

engine::Routine NewFly::processMove(bool pushForward)
{
    const size_t s = static_cast<size_t>(_currentStep);
    SetCollider(false);
    _moving = true;
    const bool forward = Direction[s];
    float p = forward ? 0.0f : 1.0f;
    engine::Transform* self = GetTransform();
    while (forward ? p < 1.0f : p > 0.0f)
    {
        if (BezierSpline* curve = Splines[s].Get())
            self->SetPosition(curve->GetPoint(p));
        co_await engine::NextFrame{};
        p += forward ? engine::Time::deltaTime() : -engine::Time::deltaTime();
    }
    // The last frame oversteps: 0.99 plus 0.02 gives 1.01 and the loop ends, so the exact end
    // point has to be set here.
    if (BezierSpline* curve = Splines[s].Get())
        self->SetPosition(curve->GetPoint(forward ? 1.0f : 0.0f));
    co_await engine::NextFrame{};
    _moving = false;
    if (pushForward)
        self->SetPosition(self->position() - engine::Vector3(0.0f, 0.0f, 2.0f));
    // Advanced only after landing, so a state saved in mid-flight still points at this hop.
    _currentStep = static_cast<int>(s) + 1;
    if (EnableClick[s])
    {
        SetCollider(true);
        co_return;
    }
    SetCollider(false);
    if (_currentLeaf >= 0 && static_cast<size_t>(_currentLeaf) < Leafs.Length())
        if (LotusLeaf* leaf = Leafs[static_cast<size_t>(_currentLeaf)].Get())
            leaf->OnInteract();
    // Counts the hops that ended without a wait, whether or not the array had a leaf for them.
    // _moving is already false, so switching the object off below does not make OnDisable ask for
    // a repeat.
    ++_currentLeaf;
    if (_currentLeaf >= 5)
    {
        GetGameObject()->SetActive(false);
        co_return;
    }
    StartHop(false);
}

} // namespace Location1_

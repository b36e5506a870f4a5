/*
 * Moves a creature along a spline and tilts it to the path, but only between the "Move" and "Stop"
 * events of its skeleton animation. A tap swaps the looping idle for a single "click", and Usable
 * stays false until that animation completes, which also holds the crawl. Start has to run first:
 * it hooks up both animation listeners and sets the creature on the spline at parameter 1.
 */
#include "locations/location6/Harmonica.h"

#include "core/movement/BezierSpline.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Harmonica, "InteractableObjects.Location6.Harmonica")
{
    builder.Field("Animator", &Harmonica::Animator).DontSave();
    builder.Field("soundHelper", &Harmonica::soundHelper).DontSave();
    builder.Field("CollectionPrefab", &Harmonica::CollectionPrefab).DontSave();
    builder.Field("ConnectedToSpline", &Harmonica::ConnectedToSpline).DontSave();
    builder.Private("_collected", &Harmonica::_collected);
    builder.Private("_currentI", &Harmonica::_currentI).DontSave();
    builder.Private("_speed", &Harmonica::_speed).DontSave();
    builder.Private("_move", &Harmonica::_move).DontSave();
}

void Harmonica::Start()
{
    InteractableObjectMini::Start();
    // A checkpoint taken mid-reaction saved it unusable; the reaction does not come back.
    Usable = true;
    ListenComplete(Animator.Get(), this, &Harmonica::OnComplete);
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
    {
        // The listener holds a handle instead of a bare this, so an event that arrives after the
        // creature is destroyed finds null and is dropped.
        engine::Handle<Harmonica> self(this);
        a->GetAnimationState()->OnEvent.Add([self](engine::TrackEntry* e, const engine::SkeletonEvent& ev) {
            if (Harmonica* h = self.Get())
                h->OnEvent(e, ev);
        });
    }
    Play(Animator.Get(), 0, "idle_forward_only", true);
    Place();
}

void Harmonica::Place()
{
    if (BezierSpline* s = ConnectedToSpline.Get())
        GetTransform()->SetPosition(s->GetPoint(_currentI));
}

void Harmonica::OnEvent(engine::TrackEntry*, const engine::SkeletonEvent& e)
{
    if (e.Name() == "Move")
        _move = true;
    else if (e.Name() == "Stop")
        _move = false;
}

void Harmonica::Update()
{
    InteractableObjectMini::Update();
    BezierSpline* s = ConnectedToSpline.Get();
    if (!Usable || !_move || !s)
        return;
    // _speed is -0.1, so the parameter falls by 0.15 a second and a pass from 1 to 0 takes about
    // 6.7 seconds of moving time before it wraps.
    _currentI += engine::Time::deltaTime() * _speed * 1.5f;
    if (_currentI <= 0.0f)
        _currentI = 1.0f;
    Place();
    const engine::Vector3 d = s->GetDirection(_currentI);
    // The angle is measured from straight left, then folded into -90..90 so the creature tilts but
    // never hangs upside down: heading right gives 180, folded to 0, and -135 becomes 45.
    float angle = engine::Vector2::SignedAngle({-1.0f, 0.0f}, {d.x, d.y});
    if (angle < -90.0f)
        angle += 180.0f;
    if (angle > 90.0f)
        angle -= 180.0f;
    GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

void Harmonica::OnMouseClick()
{
    if (Blocked())
        return;
    // Collecting comes before the Usable test, so a tap during the reaction still counts.
    CollectOnce(_collected, CollectionPrefab, "Harmonica");
    if (!Usable)
        return;
    Play(Animator.Get(), 0, "click", false);
    Sound(soundHelper.Get(), "click");
    Usable = false;
}

void Harmonica::OnComplete(engine::TrackEntry* entry)
{
    if (entry->AnimationName() != "click")
        return;
    Play(Animator.Get(), 0, "idle_forward_only", true);
    Usable = true;
}

} // namespace location6

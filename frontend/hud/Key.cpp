/*
 * Moves the key back and forth along a spline and passes each press on to the game. Update
 * advances the raw _progress, maps it through TimeCurve to Progress, and places and turns the key
 * from that. KeyMiniGame::OnKeyUsed later reads Progress to pick the tooth, so what is hit follows
 * the last Update.
 */
#include "frontend/hud/Key.h"

#include <cmath>

#include "core/movement/BezierSpline.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "frontend/hud/KeyMiniGame.h"

ENGINE_DEFINE_CLASS(Key, "Key")
{
    builder.Field("Transform", &Key::Transform);
    builder.Field("FollowSpeed", &Key::FollowSpeed);
    builder.Field("SplineToFollow", &Key::SplineToFollow);
    builder.Field("TimeCurve", &Key::TimeCurve);
    builder.Private("_animator", &Key::_animator);
    builder.Field("duration", &Key::duration);
    builder.Field("Progress", &Key::Progress);
    builder.Private("_progress", &Key::_progress);
    builder.Field("GoingForward", &Key::GoingForward);
    builder.Field("Game", &Key::Game);
    builder.Method("OnLock", &Key::OnLock);
    builder.Method("KeyUsed", &Key::KeyUsed);
}

void Key::Start() { _animator = GetComponent<engine::Animator>(); }

void Key::Update()
{
    // With a duration of 2 s and FollowSpeed 1.5, a frame of 0.02 s advances 0.015 of a sweep.
    float step = engine::Time::deltaTime() / duration * FollowSpeed;
    if (GoingForward)
    {
        _progress += step;
        Progress = TimeCurve.Evaluate(_progress);
        if (_progress > 1.0f)
        {
            GoingForward = false;
            // Reflects the overshoot so no travel is lost at the turn: 1.04 becomes 0.96.
            _progress = 2.0f - _progress;
        }
    }
    else
    {
        _progress -= step;
        Progress = TimeCurve.Evaluate(_progress);
        if (_progress < 0.0f)
        {
            GoingForward = true;
            _progress = -_progress;
        }
    }
    engine::Transform* t = Transform ? Transform.Get() : GetTransform();
    if (BezierSpline* spline = SplineToFollow.Get())
    {
        engine::Vector3 point = spline->GetPoint(Progress);
        // Only x and y follow the spline; the key keeps its own depth.
        t->SetPosition({point.x, point.y, t->position().z});
        engine::Vector3 dir = spline->GetDirection(Progress);
        // The angle depends on Progress alone, so the key does not flip on the way back.
        t->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, std::atan2(dir.y, dir.x) * engine::Mathf::Rad2Deg));
    }
}

void Key::OnLock()
{
    if (engine::Animator* animator = _animator.Get())
        animator->Play("Clicked");
    KeyUsed();
}

void Key::KeyUsed()
{
    if (KeyMiniGame* game = Game.Get())
        game->OnKeyUsed();
}

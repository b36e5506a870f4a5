/*
 * Drags the pointer with the touch and looks for one sign at a time, in the order given by
 * CorrectSigns. OnPointerDown records where the drag began, and Update then moves the base
 * position and calls Search each frame until the drag ends. Search measures the lens against the
 * current target, turns nearness into a tremble, and lets the sign itself count how long it has
 * been held. When every sign is registered at the same moment, the pointer resets itself and
 * reports to the game, which supplies the next set.
 */
#include "locations/location7/SpiritualPointer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/audio/SoundHelperObject.h"
#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location7/SpiritualGame.h"
#include "locations/location7/SpiritualSign.h"

namespace InteractableObjects::Location7::SpiritualMinigame
{

ENGINE_DEFINE_CLASS(SpiritualPointer, "InteractableObjects.Location7.SpiritualMinigame.SpiritualPointer")
{
    using P = SpiritualPointer;
    builder.Field("SpiritualGame", &P::SpiritualGame).DontSave();
    builder.Field("CorrectDist", &P::CorrectDist).DontSave();
    builder.Field("ShakingDist", &P::ShakingDist).DontSave();
    builder.Field("Signs", &P::Signs).DontSave();
    builder.Field("CorrectSigns", &P::CorrectSigns).DontSave();
    builder.Field("MaxTime", &P::MaxTime).DontSave();
    builder.Field("CountFrom", &P::CountFrom).DontSave();
    builder.Field("soundlock", &P::soundlock).DontSave();
    builder.Private("_clicked", &P::_clicked).DontSave();
    builder.Private("_current", &P::_current).DontSave();
    builder.Private("_shaker", &P::_shaker).DontSave();
}

void SpiritualPointer::Start()
{
    _transform = GetTransform();
    soundHelper = GetGameObject()->GetComponentInParent<SoundHelperObject>(true);
    // The lens offset is measured once, with the pointer at rest. Search adds it to the untilted
    // base position, so the tremble does not shift the point being measured.
    if (engine::Transform* lens = CountFrom.Get())
        _countFromOffset = lens->position() - GetTransform()->position();
}

engine::Vector3 SpiritualPointer::TouchWorldPoint() const
{
    engine::Vector3 p = Utils::GetPointerPositionDueToCamera(engine::Camera::main());
    p.z = 0.0f;
    return p;
}

void SpiritualPointer::OnPointerDown(engine::PointerEventData&)
{
    // Once the last stage is won the board is closing: a new drag could win it again.
    if (const Location7::SpiritualMinigame::SpiritualGame* game = SpiritualGame.Get(); game && game->Closing())
        return;
    _clicked = true;
    _initialPos = GetTransform()->position();
    // Keeps the grabbed spot under the touch. With the pointer at x = 2 and the touch at 2.5 the
    // offset is -0.5, so a touch moved to 4 puts the pointer at 3.5.
    _offset = _initialPos - TouchWorldPoint();
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("pick");
}

void SpiritualPointer::OnPointerUp(engine::PointerEventData&)
{
    // Search can end a drag by itself, on a win or a missing sign; the release that follows must
    // then neither move the pointer nor play "drop".
    if (!_clicked)
        return;
    _clicked = false;
    GetTransform()->SetPosition(_initialPos);
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("drop");
}

void SpiritualPointer::Update()
{
    if (!_clicked)
        return;
    const engine::Vector3 touch = TouchWorldPoint();
    _basePosition = {touch.x + _offset.x, touch.y + _offset.y, 0.0f};
    Search();
}

// Resolves two steps of indices, both range-checked. With CorrectSigns {2, 0, 1} and _current 1,
// the target is Signs[0]. Returns null for a bad index or an empty handle.
SpiritualSign* SpiritualPointer::Target() const
{
    if (_current < 0 || static_cast<size_t>(_current) >= CorrectSigns.Length())
        return nullptr;
    const int index = CorrectSigns[static_cast<size_t>(_current)];
    if (index < 0 || static_cast<size_t>(index) >= Signs.Length())
        return nullptr;
    return Signs[static_cast<size_t>(index)].Get();
}

void SpiritualPointer::Search()
{
    SpiritualSign* target = Target();
    if (!target || !target->Transform)
    {
        engine::Log::Warning("SpiritualPointer: no sign at place " + std::to_string(_current) + " of the sequence");
        // Ending the drag also keeps the warning from being logged again every frame.
        _clicked = false;
        return;
    }
    const engine::Vector3 lens = _basePosition + _countFromOffset;
    const engine::Vector3 at = target->Transform->position();
    const float d = std::hypot(at.x - lens.x, at.y - lens.y);
    float angle = 0.0f;
    // A target that is still lit needs no search: the pointer just follows the touch, level, until
    // that sign goes out.
    if (!target->Registered)
    {
        if (d < ShakingDist)
        {
            const float span = ShakingDist - CorrectDist;
            // Nearness from 0 at ShakingDist to 1 at CorrectDist. With the defaults 1.5 and 0.5, a
            // distance of 1.0 gives 0.5. A span of zero or less counts as fully near, which avoids
            // the division.
            const float k = span > 0.0f ? std::clamp((ShakingDist - d) / span, 0.0f, 1.0f) : 1.0f;
            // Nearness sets the speed of the swing, not its width, which stays within 10 degrees
            // either way. Adding up the phase keeps the motion smooth while the speed changes.
            _shaker += engine::Time::deltaTime() * 20.0f * k;
            angle = 10.0f * std::sin(_shaker);
        }
        // Leaving the circle discards the time held so far, so a sign must be held without a
        // break.
        if (d >= CorrectDist)
            target->PointerWasntClose();
        else if (target->PointerWasClose())
        {
            // Wraps round, so signs that went out can be sought again: in a sequence of three,
            // place 2 is followed by 0. The length cannot be zero here, since Target() found a
            // sign.
            _current = (_current + 1) % static_cast<int>(CorrectSigns.Length());
            bool all = true;
            for (size_t i = 0; i < Signs.Length(); ++i)
                if (const SpiritualSign* s = Signs[i].Get(); s && !s->Registered)
                    all = false;
            if (all)
            {
                if (SoundHelperObject* s = soundHelper.Get())
                    s->OnSoundEvent("win");
                // The drag and the sequence are reset before OnSolved, which may replace Signs and
                // CorrectSigns with the next stage's.
                _clicked = false;
                _current = 0;
                GetTransform()->SetPosition(_initialPos);
                GetTransform()->SetRotation(engine::Quaternion::Identity());
                if (Location7::SpiritualMinigame::SpiritualGame* game = SpiritualGame.Get())
                    game->OnSolved();
                // Going on would put the pointer back at the drag position and undo the return to
                // its start.
                return;
            }
        }
    }
    GetTransform()->SetPosition(_basePosition);
    GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
    // Only a tilt beyond half a degree to the positive side sounds, and soundlock spaces the
    // sounds at least 0.9 seconds apart.
    if (angle > 0.5f && !soundlock)
    {
        soundlock = true;
        if (SoundHelperObject* s = soundHelper.Get())
            s->OnSoundEvent("shaking");
        StartRoutine("SoundUnlock", SoundUnlock());
    }
}

engine::Routine SpiritualPointer::SoundUnlock()
{
    co_await engine::WaitForSeconds(0.9);
    soundlock = false;
}

} // namespace InteractableObjects::Location7::SpiritualMinigame

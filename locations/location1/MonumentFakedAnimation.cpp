/*
 * Moves Base along its local x by Offset times a curve value, in two routines that share Moving
 * and _basePosition. Enabling the object starts ShowUp; Hide starts Leave, which ends by
 * deactivating the object, so that the next activation passes through OnEnable again. Moving is
 * true during either slide: it makes Hide ignore requests, and the power slider reads it too.
 */
#include "locations/location1/MonumentFakedAnimation.h"

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1/MonumentSliderPower.h"

namespace location1
{

ENGINE_DEFINE_CLASS(MonumentFakedAnimation, "InteractableObjects.Location1.MonumentFakedAnimation")
{
    builder.Field("AnimationTime", &MonumentFakedAnimation::AnimationTime);
    builder.Field("Curve", &MonumentFakedAnimation::Curve).DontSave();
    builder.Field("Base", &MonumentFakedAnimation::Base);
    builder.Field("SliderPower", &MonumentFakedAnimation::SliderPower);
    builder.Field("Offset", &MonumentFakedAnimation::Offset);
    builder.Field("SoundHelper", &MonumentFakedAnimation::SoundHelper);
    // Needs no saving, because each slide reads it from Base before moving anything.
    builder.Private("_basePosition", &MonumentFakedAnimation::_basePosition).DontSave();
    builder.Field("Moving", &MonumentFakedAnimation::Moving);
    builder.Private("_first", &MonumentFakedAnimation::_first);
    builder.Method("Hide", &MonumentFakedAnimation::Hide);
}

namespace
{
void Sound(SoundHelperObject* s, const char* name)
{
    if (s)
        s->OnSoundEvent(name);
}
} // namespace

void MonumentFakedAnimation::OnEnable()
{
    if (InputController* input = InputController::Instance())
        input->Blocked = true;
    StartRoutine("ShowUp", ShowUp());
}

void MonumentFakedAnimation::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Hide();
}

// The distance counts from the stored rest position, not from where Base is now, so calls in
// successive frames don't add up.
void MonumentFakedAnimation::PlaceBase(float along)
{
    if (engine::Transform* b = Base.Get())
        b->SetLocalPosition(_basePosition + engine::Vector3{along, 0.0f, 0.0f});
}

engine::Routine MonumentFakedAnimation::ShowUp()
{
    Moving = true;
    engine::Transform* b = Base.Get();
    if (b)
        _basePosition = b->localPosition();
    // The slider is centred on the first showing only; later showings leave the power as the
    // player set it.
    if (_first)
    {
        if (MonumentSliderPower* slider = SliderPower.Get())
            slider->Setup();
        _first = false;
    }
    // Base stays hidden for a frame and comes back at Offset, so it isn't seen at its rest
    // position before sliding in.
    if (b)
        b->GetGameObject()->SetActive(false);
    co_await engine::WaitForEndOfFrame();
    Sound(SoundHelper.Get(), "open");
    // Fetched again because the object may have gone during the wait.
    if ((b = Base.Get()))
        b->GetGameObject()->SetActive(true);
    PlaceBase(Offset);
    float t = 0.0f;
    while (t < AnimationTime)
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
        // For a slide without jumps the curve has to run from 1 at time 0 to 0 at time 1, matching
        // the placements before and after the loop.
        PlaceBase(Offset * Curve.Evaluate(t / AnimationTime));
    }
    PlaceBase(0.0f);
    Moving = false;
}

void MonumentFakedAnimation::Hide()
{
    if (!Moving)
        StartRoutine("Leave", Leave());
}

engine::Routine MonumentFakedAnimation::Leave()
{
    Moving = true;
    Sound(SoundHelper.Get(), "close");
    if (engine::Transform* b = Base.Get())
        _basePosition = b->localPosition();
    float t = 0.0f;
    while (t < AnimationTime)
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
        // The same curve read backwards: with AnimationTime 0.5 and t at 0.1, ShowUp evaluates it
        // at 0.2 and Leave at 0.8.
        PlaceBase(Offset * Curve.Evaluate(1.0f - t / AnimationTime));
    }
    // Back to rest before the object goes off, or the next ShowUp would take the shifted place as
    // its rest position.
    PlaceBase(0.0f);
    if (InputController* input = InputController::Instance())
        input->Blocked = false;
    Moving = false;
    GetGameObject()->SetActive(false);
}

} // namespace location1

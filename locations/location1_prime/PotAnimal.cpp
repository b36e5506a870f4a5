/*
 * Runs a creature that stays scared until Jump is called, then leaves its place and uncovers a
 * symbol. Start loops the scare and, after a delay, RandomSounds subscribes OnComplete to add a
 * sound as the loop repeats. Jump plays a single animation: an event inside it makes OnEvent
 * reveal the symbol, and its end makes OnComplete seat the creature and report to the cutscene.
 */
#include "locations/location1_prime/PotAnimal.h"

#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Cutscene15.h"
#include "locations/location1_prime/Spine.h"
#include "locations/location1_prime/Symbol.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(PotAnimal, "Location1_.PotAnimal")
{
    builder.Field("Cutscene", &PotAnimal::Cutscene).DontSave();
    builder.Field("Animator", &PotAnimal::Animator).DontSave();
    builder.Field("Symbol", &PotAnimal::Symbol).DontSave();
    builder.Field("SoundHelper", &PotAnimal::SoundHelper).DontSave();
    builder.Private("_solved", &PotAnimal::_solved);
}

void PotAnimal::Start()
{
    InteractableObject::Start();
    // A solved creature goes straight to its seat with the dirt erased, and no listeners are
    // attached.
    if (_solved)
    {
        if (Location1_::Symbol* s = Symbol.Get())
            s->EraseDirt(true);
        spine::Set(Animator.Get(), 0, "sit_idle", true);
        return;
    }
    spine::Set(Animator.Get(), 0, "scare", true);
    calls::Sound(SoundHelper.Get(), "scare");
    StartRoutine(RandomSounds());
}

engine::Routine PotAnimal::RandomSounds()
{
    co_await engine::WaitForSeconds{6.0};
    // Jump may have subscribed during the six seconds; a nonzero token keeps OnComplete from being
    // attached twice.
    if (!_completeToken)
        _completeToken = spine::OnComplete(Animator.Get(), this, &PotAnimal::OnComplete);
}

void PotAnimal::Jump()
{
    // Set at the start of the jump, so a state stored halfway through restores as already seated.
    _solved = true;
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->localPosition();
    p.z = -1.0f;
    t->SetLocalPosition(p);
    spine::Set(Animator.Get(), 0, "jump off", false);
    calls::Sound(SoundHelper.Get(), "jumps_off");
    // Before the six seconds are up nothing listens yet, and without this the end of the jump
    // would go unnoticed.
    if (!_completeToken)
        _completeToken = spine::OnComplete(Animator.Get(), this, &PotAnimal::OnComplete);
    _eventToken = spine::OnEvent(Animator.Get(), this, &PotAnimal::OnEvent);
}

void PotAnimal::OnEvent(engine::TrackEntry*, const engine::SkeletonEvent&)
{
    // The listener is dropped at the first event, so later events don't reveal the symbol again.
    spine::DropEvent(Animator.Get(), _eventToken);
    if (Location1_::Symbol* s = Symbol.Get())
    {
        s->GetGameObject()->SetActive(true);
        s->EraseDirt(false);
    }
}

void PotAnimal::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "jump off")
    {
        spine::DropComplete(Animator.Get(), _completeToken);
        spine::Set(Animator.Get(), 0, "sit_idle", true);
        if (Cutscene15* c = Cutscene.Get())
            c->SomeoneSaved();
    }
    else if (name == "scare")
        calls::Sound(SoundHelper.Get(), "scare" + std::to_string(engine::Random::Range(1, 4)));
}

} // namespace Location1_

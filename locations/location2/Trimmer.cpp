/*
 * Turns clicks and an optional timer into taps on one creature. Start subscribes OnComplete to the
 * animator; OnMouseClick hands the creature to CreatureTaps::Tap, and each finished animation goes
 * to CreatureTaps::Completed with the idle's name. Update makes the same call as a click when the
 * timer runs out.
 */
#include "locations/location2/Trimmer.h"

#include "engine/core/Random.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/CreatureTaps.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Trimmer, "InteractableObjects.Location2.Trimmer")
{
    builder.Field("Animator", &Trimmer::Animator).DontSave();
    builder.Field("Animations", &Trimmer::Animations).DontSave();
    builder.Private("_currAnim", &Trimmer::_currAnim).DontSave();
    builder.Private("_t", &Trimmer::_t).DontSave();
    builder.Field("RandomlyActivate", &Trimmer::RandomlyActivate).DontSave();
    builder.Field("RandomlyActivateTime", &Trimmer::RandomlyActivateTime).DontSave();
    builder.Field("RandomlyActivateDelta", &Trimmer::RandomlyActivateDelta).DontSave();
    builder.Private("_nextT", &Trimmer::_nextT).DontSave();
    builder.Field("SoundHelper", &Trimmer::SoundHelper).DontSave();
    builder.Field("Sounds", &Trimmer::Sounds).DontSave();
    builder.Field("NeedsIdle", &Trimmer::NeedsIdle).DontSave();
    builder.Field("IdleAnimation", &Trimmer::IdleAnimation).DontSave();
    builder.Field("CollectionPrefab", &Trimmer::CollectionPrefab).DontSave();
    // Has no DontSave, unlike the other fields registered here, so it goes into the save while
    // _currAnim starts again from 0.
    builder.Private("_collected", &Trimmer::_collected);
}

void Trimmer::Start()
{
    InteractableObjectMini::Start();
    ListenComplete(Animator.Get(), this, &Trimmer::OnComplete);
}

void Trimmer::OnMouseClick() { CreatureTaps::Tap(*this, "BugTrimmer"); }

void Trimmer::OnComplete(engine::TrackEntry*) { CreatureTaps::Completed(*this, IdleAnimation); }

void Trimmer::Update()
{
    // _nextT starts at 0, so the first self-made tap is due as soon as the clock has passed _t.
    if (RandomlyActivate && engine::Time::time() - _t > _nextT)
    {
        // With the defaults 5 and 1 the next wait lies between 4 and 6 seconds.
        _nextT = engine::Random::Range(RandomlyActivateTime - RandomlyActivateDelta,
                                       RandomlyActivateTime + RandomlyActivateDelta);
        OnMouseClick();
    }
    InteractableObjectMini::Update();
}

} // namespace location2

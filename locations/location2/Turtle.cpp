/*
 * Sends clicks and finished animations to CreatureTaps and adds two things of its own. A tap that
 * is accepted also tells the sound helper about the interrupted idle, and the idle to rest in
 * depends on _currAnim.
 */
#include "locations/location2/Turtle.h"

#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/CreatureTaps.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Turtle, "InteractableObjects.Location2.Turtle")
{
    builder.Field("Animator", &Turtle::Animator).DontSave();
    builder.Field("Animations", &Turtle::Animations).DontSave();
    builder.Private("_currAnim", &Turtle::_currAnim);
    builder.Private("_t", &Turtle::_t).DontSave();
    builder.Field("SoundHelper", &Turtle::SoundHelper).DontSave();
    builder.Field("Sounds", &Turtle::Sounds).DontSave();
    builder.Field("NeedsIdle", &Turtle::NeedsIdle).DontSave();
    builder.Field("IdleAnimation", &Turtle::IdleAnimation).DontSave();
    builder.Field("CollectionPrefab", &Turtle::CollectionPrefab).DontSave();
    builder.Private("_collected", &Turtle::_collected);
}

void Turtle::Start()
{
    InteractableObjectMini::Start();
    ListenComplete(Animator.Get(), this, &Turtle::OnComplete);
}

void Turtle::OnMouseClick()
{
    // A negative result ends the click with no sound event. Otherwise the event's flag is true for
    // 0 and false for a higher number.
    const int sounded = CreatureTaps::Tap(*this, "Turtle");
    if (sounded < 0)
        return;
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundLoopEvent("idle_interrupt", sounded == 0);
}

void Turtle::OnComplete(engine::TrackEntry*)
{
    // If IdleAnimation is "idle", index 0 rests in "idle" and every other index in "idle2".
    CreatureTaps::Completed(*this, _currAnim != 0 ? IdleAnimation + "2" : IdleAnimation);
}

} // namespace location2

/*
 * Switches a music box on once and keeps it on. A tap plays the turning-on animation, and its
 * completion leads to SwitchedOn, which starts the lasting loop and frees the wheels. The saved
 * _clicked flag lets Start go straight to that state, without a listener.
 */
#include "locations/location6/Music.h"

#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/BoneRotator.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Music, "InteractableObjects.Location6.Music")
{
    builder.Field("Animator", &Music::Animator).DontSave();
    builder.Field("soundHelper", &Music::soundHelper).DontSave();
    builder.Field("ToEnable", &Music::ToEnable).DontSave();
    builder.Private("_clicked", &Music::_clicked);
}

void Music::Start()
{
    InteractableObjectMini::Start();
    if (_clicked)
    {
        SwitchedOn(false);
        return;
    }
    UntilComplete(Animator.Get(), this, [this](engine::TrackEntry* e) { return OnComplete(e); });
    Play(Animator.Get(), 0, "idle off", true);
}

void Music::OnMouseClick()
{
    if (Blocked() || _clicked)
        return;
    Play(Animator.Get(), 0, "turn on", false);
    Sound(soundHelper.Get(), "turn on");
    // Set at the tap and not at the end of the animation, so a second tap is ignored and a save
    // taken in between restores as switched on.
    _clicked = true;
}

// Gives false for the cycles of "idle off" and true once "turn on" has ended.
bool Music::OnComplete(engine::TrackEntry* entry)
{
    if (entry->AnimationName() != "turn on")
        return false;
    SwitchedOn(true);
    return true;
}

void Music::SwitchedOn(bool noMix)
{
    Enable(GetGameObject()->GetComponent<engine::Collider2D>(), false);
    // After a restore no turning-on animation came before, so the loop is shown without a blend.
    if (engine::TrackEntry* e = Play(Animator.Get(), 0, "idle on (without rotation)", true); e && noMix)
        e->SetMixDuration(0.0f);
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundLoopEvent("idle on", true);
    // A wheel that is absent from the list or unset is logged and skipped, and the other one is
    // still enabled.
    for (size_t i = 0; i < 2; ++i)
    {
        BoneRotator* r = i < ToEnable.Items().size() ? ToEnable.Items()[i].Get() : nullptr;
        if (!r)
        {
            engine::Log::Error("Music: wheel " + std::to_string(i) + " of " + GetGameObject()->Name() + " is not set");
            continue;
        }
        Enable(r->Collider.Get(), true);
        r->Activated = true;
        r->SetEnabled(true);
    }
}

} // namespace location6

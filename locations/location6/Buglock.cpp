/*
 * Runs a tappable creature with a three-step reaction. A tap first records the find through
 * SaveHelper42, then plays "click" if no reaction is running; OnComplete follows it with "back"
 * and then the looping "idle". Usable gates the reaction: the tap clears it and the end of "back"
 * sets it again, so a tap in between can still collect but starts nothing new.
 */
#include "locations/location6/Buglock.h"

#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"
#include "locations/location6/SaveHelper42.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Buglock, "InteractableObjects.Location6.Buglock")
{
    builder.Field("Animator", &Buglock::Animator).DontSave();
    builder.Field("soundHelper", &Buglock::soundHelper).DontSave();
    builder.Field("CollectionPrefab", &Buglock::CollectionPrefab).DontSave();
    builder.Field("SaveHelper", &Buglock::SaveHelper).DontSave();
}

void Buglock::Start()
{
    InteractableObjectMini::Start();
    // A checkpoint taken mid-reaction saved it unusable; the reaction does not come back.
    Usable = true;
    // One listener serves all the animations and stays attached: OnComplete tells them apart by
    // name, and the looping "idle" matches neither branch, so its passes change nothing.
    ListenComplete(Animator.Get(), this, &Buglock::OnComplete);
    Play(Animator.Get(), 0, "idle", true);
    Attach(Animator.Get(), "horn1", "");
}

void Buglock::OnMouseClick()
{
    if (Blocked())
        return;
    if (::SaveHelper42* h = SaveHelper.Get())
        CollectOnce(h->LockCollected, CollectionPrefab, "Buglock");
    else
        engine::Log::Error("Buglock: no SaveHelper42 is set on " + GetGameObject()->Name());
    if (!Usable)
        return;
    Play(Animator.Get(), 0, "click", false);
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("lock", true, 1, 3);
    Usable = false;
}

void Buglock::OnComplete(engine::TrackEntry* entry)
{
    if (entry->AnimationName() == "click")
        Play(Animator.Get(), 0, "back", false);
    else if (entry->AnimationName() == "back")
    {
        Play(Animator.Get(), 0, "idle", true);
        Usable = true;
    }
}

} // namespace location6

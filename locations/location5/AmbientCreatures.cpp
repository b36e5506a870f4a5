// The mountain's tap-reactive creatures, the heater and the sleepers. None walks the player over:
// each reacts on the spot and stays unusable until its click animation completes. Usable is set
// again at every start, so a checkpoint taken mid-reaction cannot leave one dead after a load.

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location5/Calls.h"
#include "locations/location5/Dreamers.h"
#include "locations/location5/Fluffy.h"
#include "locations/location5/Fly.h"
#include "locations/location5/Heater.h"
#include "locations/location5/Leika.h"
#include "locations/location5/SingleDreamer.h"

namespace InteractableObjects::Location5
{

// Taps are turned into short reactions by a pair of handlers: the click handler clears Usable and
// plays a click clip on track 0, and the completion handler registered in Start sets Usable again
// and picks the next idle. Leika, Fluffy and Fly can also add an entry to the collection book,
// guarded by a flag kept with the save. Dreamers does not wait for a clip to complete: a timed
// routine owns its lock, and SingleDreamer objects pass their pointer events on to it.
ENGINE_DEFINE_CLASS(Leika, "InteractableObjects.Location5.Leika")
{
    // Registered without DontSave, unlike the wiring below it, so a creature that was already
    // collected stays collected after a load.
    builder.Private("_collected", &Leika::_collected);
    builder.Field("CollectionPrefab", &Leika::CollectionPrefab).DontSave();
    builder.Field("Animator", &Leika::Animator).DontSave();
    builder.Field("soundHelper", &Leika::soundHelper).DontSave();
}

ENGINE_DEFINE_CLASS(Fluffy, "InteractableObjects.Location5.Fluffy")
{
    builder.Field("soundHelper", &Fluffy::soundHelper).DontSave();
    builder.Private("_collected", &Fluffy::_collected);
    builder.Field("CollectionPrefab", &Fluffy::CollectionPrefab).DontSave();
    builder.Field("Animator", &Fluffy::Animator).DontSave();
    // Not saved, so a load does not bring the woken state back, while _collected does survive.
    builder.Private("_woken", &Fluffy::_woken).DontSave();
}

ENGINE_DEFINE_CLASS(Fly, "InteractableObjects.Location5.Fly")
{
    builder.Field("soundHelper", &Fly::soundHelper).DontSave();
    builder.Field("CollectionPrefab", &Fly::CollectionPrefab).DontSave();
    builder.Field("Animator", &Fly::Animator).DontSave();
    builder.Private("_collected", &Fly::_collected);
}

ENGINE_DEFINE_CLASS(Heater, "InteractableObjects.Location5.Heater")
{
    builder.Field("Animator", &Heater::Animator).DontSave();
    builder.Field("soundHelper", &Heater::soundHelper).DontSave();
}

ENGINE_DEFINE_CLASS(Dreamers, "InteractableObjects.Location5.Dreamers")
{
    builder.Field("Animator", &Dreamers::Animator).DontSave();
    builder.Field("Usable", &Dreamers::Usable);
    builder.Field("soundHelper", &Dreamers::soundHelper).DontSave();
}

ENGINE_DEFINE_CLASS(SingleDreamer, "InteractableObjects.Location5.SingleDreamer")
{
    builder.Field("Dreamers", &SingleDreamer::Dreamers).DontSave();
}

namespace
{

// Collects the creature once; the book itself ignores an id it already holds.
void Collect(bool& collected, const std::string& prefab, const char* id)
{
    if (collected)
        return;
    collected = true;
    if (HintWindowController* window = HintWindowController::Instance())
        window->AddToCollection(prefab, id, false);
}

// Starts a looping idle at a random point of its cycle, up to `margin` before its end.
void LoopFromRandomPoint(engine::SkeletonAnimation* s, const char* name, float margin)
{
    engine::TrackEntry* e = Play(s, 0, name, true);
    // The upper bound is held at zero so that a clip shorter than the margin starts at its
    // beginning instead of at a negative time. A 2 second clip with a margin of 0.1 starts
    // somewhere between 0 and 1.9.
    if (e)
        e->SetTrackTime(engine::Random::Range(0.0f, std::max(0.0f, e->AnimationDuration() - margin)));
}

} // namespace

// ---- Leika ----

void Leika::Start()
{
    InteractableObject::Start();
    Usable = true;
    OnEveryComplete(Animator.Get(), this, &Leika::OnComplete);
    Play(Animator.Get(), 0, "idle", true);
}

void Leika::OnMouseOn()
{
    if (Usable)
        PointerCursor();
}

void Leika::OnMouseClick()
{
    // Collecting comes before the Usable test, so a tap during a running reaction still counts;
    // further taps stop at the _collected flag.
    Collect(_collected, CollectionPrefab, "Voronka");
    if (!Usable)
        return;
    Usable = false;
    Play(Animator.Get(), 0, "click", false, 0.05f);
    Sound(soundHelper.Get(), "click");
}

void Leika::OnComplete(engine::TrackEntry* entry)
{
    // The handler hears completions of the idle loop too. Without this filter each of them would
    // restart the idle and could unlock the creature at the wrong time.
    if (entry->AnimationName() != "click")
        return;
    Usable = true;
    Play(Animator.Get(), 0, "idle", true);
}

// ---- Fluffy ----

void Fluffy::Start()
{
    InteractableObject::Start();
    Usable = true;
    LoopFromRandomPoint(Animator.Get(), _woken ? "idle2" : "idle", 0.1f);
    OnEveryComplete(Animator.Get(), this, &Fluffy::OnComplete);
}

void Fluffy::OnMouseOn()
{
    if (Usable)
        PointerCursor();
}

void Fluffy::OnMouseClick()
{
    if (!CollectionPrefab.empty())
        Collect(_collected, CollectionPrefab, "Furryball");
    if (!Usable)
        return;
    Usable = false;
    // The first tap wakes it with click1, and later taps use click2. _woken is set before the clip
    // ends, so Start and the next tap both see the new state at once.
    if (_woken)
    {
        Play(Animator.Get(), 0, "click2", false, 0.05f);
        Sound(soundHelper.Get(), "click21");
        return;
    }
    _woken = true;
    Play(Animator.Get(), 0, "click1", false, 0.05f);
    Sound(soundHelper.Get(), "click22");
}

void Fluffy::OnComplete(engine::TrackEntry* entry)
{
    // Matches click1 and click2 alike. Either way the creature is awake by now, so the follow-up
    // is idle2 and never the sleeping idle.
    if (!Contains(entry->AnimationName(), "click"))
        return;
    Usable = true;
    Play(Animator.Get(), 0, "idle2", true);
}

// ---- Fly ----

void Fly::Start()
{
    Usable = true;
    // Played once, not looped: its completion calls OnComplete, which starts the next clip, and so
    // the chain keeps itself going.
    Play(Animator.Get(), 0, "idle", false);
    OnEveryComplete(Animator.Get(), this, &Fly::OnComplete);
}

void Fly::OnMouseOn()
{
    if (Usable)
        PointerCursor();
}

void Fly::OnMouseClick()
{
    if (!CollectionPrefab.empty())
        Collect(_collected, CollectionPrefab, "Dudkalot");
    if (!Usable)
        return;
    Usable = false;
    Play(Animator.Get(), 0, "click", false, 0.05f);
    SoundRange(soundHelper.Get(), "click", 1, 2);
}

void Fly::OnComplete(engine::TrackEntry* entry)
{
    if (Contains(entry->AnimationName(), "click"))
        Usable = true;
    // Runs after idles as well as clicks. About 60 percent of the draws fall below 30 and give
    // "idle", the rest "idle 2".
    Play(Animator.Get(), 0, engine::Random::Range(0, 50) < 30 ? "idle" : "idle 2", false);
    Loop(soundHelper.Get(), "idle", true);
}

// ---- Heater ----

void Heater::Start()
{
    InteractableObject::Start();
    Usable = true;
    engine::TrackEntry* e = Play(Animator.Get(), 0, "idle", false);
    // Starts at a random point at least half a second before the end, or at zero for a shorter
    // clip. The clip does not loop, so its end hands over to OnComplete.
    if (e)
        e->SetTrackTime(engine::Random::Range(0.0f, std::max(0.0f, e->AnimationDuration() - 0.5f)));
    OnEveryComplete(Animator.Get(), this, &Heater::OnComplete);
}

void Heater::OnMouseOn()
{
    if (Usable)
        PointerCursor();
}

void Heater::OnMouseClick()
{
    if (!Usable)
        return;
    Usable = false;
    Play(Animator.Get(), 0, "click", false, 0.05f);
    Sound(soundHelper.Get(), "click");
}

void Heater::OnComplete(engine::TrackEntry* entry)
{
    if (entry->AnimationName() == "click")
        Usable = true;
    // About three draws in ten give idle2. This line also follows a click, so the heater returns
    // to an idle without a separate branch.
    Play(Animator.Get(), 0, engine::Random::Range(0, 100) < 30 ? "idle2" : "idle", false);
}

// ---- Dreamers ----

void Dreamers::Start() { Usable = true; }

void Dreamers::Click()
{
    if (!Usable)
        return;
    // Locks out further clicks until SlowDown ends; two routines at once would both write
    // TimeScale and track 1.
    Usable = false;
    StartRoutine("SlowDown", SlowDown());
}

// Lays the click clip over track 0 by using track 1, and eases the playback speed from 1.8 down to
// 1.0. Progress grows by 0.5 a second, so this takes about two seconds; halfway, at 0.5, the speed
// is 1.4.
engine::Routine Dreamers::SlowDown()
{
    if (engine::AnimationState* st = StateOf(Animator.Get()))
        st->AddAnimation(1, "click", false, 0.0f);
    Sound(soundHelper.Get(), "click");
    float progress = 0.0f;
    while (progress <= 1.0f)
    {
        progress += engine::Time::deltaTime() * 0.5f;
        // The last step can carry progress past 1, so it is clamped to keep the speed from
        // dropping below 1.0.
        if (engine::SkeletonAnimation* a = Animator.Get())
            a->TimeScale = 1.8f + (1.0f - 1.8f) * std::min(progress, 1.0f);
        co_await engine::NextFrame();
    }
    if (engine::SkeletonAnimation* a = Animator.Get())
        a->TimeScale = 1.0f;
    // Clears track 1 so the finished click pose does not stay on top of the idle.
    if (engine::AnimationState* st = StateOf(Animator.Get()))
        st->SetEmptyAnimation(1, 0.0f);
    Usable = true;
}

// ---- SingleDreamer ----

void SingleDreamer::OnMouseOn()
{
    // The member Dreamers hides the class of the same name here, so the type has to be written
    // with its namespace.
    if (Location5::Dreamers* d = Dreamers.Get())
        d->MouseOn();
}

void SingleDreamer::OnMouseClick()
{
    if (Location5::Dreamers* d = Dreamers.Get())
        d->Click();
}

} // namespace InteractableObjects::Location5

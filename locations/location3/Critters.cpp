// The market's tap creatures, ornaments and storyteller.

#include "core/audio/SoundHelperObject.h"
#include "core/speech/SpeechBubble.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location3/Fish.h"
#include "locations/location3/Flexy.h"
#include "locations/location3/FlexyHelper.h"
#include "locations/location3/Hat.h"
#include "locations/location3/Krancja.h"
#include "locations/location3/Molotok.h"
#include "locations/location3/Star.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SaveLoadMenu.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Fish, "InteractableObjects.Location3.Fish")
{
    builder.Field("Animator", &Fish::Animator).DontSave();
    builder.Field("CollectionTemplate", &Fish::CollectionTemplate).DontSave();
    builder.Field("SoundHelper", &Fish::SoundHelper).DontSave();
    // The one field here without DontSave: a caught fish must stay caught after a load, while the
    // rest comes from the scene.
    builder.Private("_collected", &Fish::_collected);
}

ENGINE_DEFINE_CLASS(Star, "InteractableObjects.Location3.Star")
{
    builder.Field("Animator", &Star::Animator);
    builder.Field("SoundHelper", &Star::SoundHelper).DontSave();
}

ENGINE_DEFINE_CLASS(Hat, "InteractableObjects.Location3.Hat")
{
    builder.Field("Animator", &Hat::Animator);
    builder.Field("SoundHelper", &Hat::SoundHelper).DontSave();
}

ENGINE_DEFINE_CLASS(Molotok, "InteractableObjects.Location3.Molotok")
{
    builder.Field("Animator", &Molotok::Animator).DontSave();
    builder.Field("IdleRandMin", &Molotok::IdleRandMin).DontSave();
    builder.Field("IdleRandMax", &Molotok::IdleRandMax).DontSave();
    builder.Private("_lastCountFrom", &Molotok::_lastCountFrom).DontSave();
    builder.Private("_nextTime", &Molotok::_nextTime).DontSave();
    builder.Field("SoundHelper", &Molotok::SoundHelper).DontSave();
    builder.Field("CollectionTemplate", &Molotok::CollectionTemplate).DontSave();
    builder.Private("_collected", &Molotok::_collected);
}

ENGINE_DEFINE_CLASS(Flexy, "InteractableObjects.Location3.Flexy")
{
    builder.Field("Animator", &Flexy::Animator);
    builder.Field("MinDelay", &Flexy::MinDelay);
    builder.Field("Animation", &Flexy::Animation);
    builder.Field("FlexyHelper", &Flexy::FlexyHelper);
    builder.Private("_delay", &Flexy::_delay);
    builder.Field("Collider", &Flexy::Collider);
    builder.Field("CollectionTemplate", &Flexy::CollectionTemplate);
}

ENGINE_DEFINE_CLASS(FlexyHelper, "InteractableObjects.Location3.FlexyHelper")
{
    builder.Field("Collected", &FlexyHelper::Collected);
    builder.Field("ToDisable", &FlexyHelper::ToDisable);
    builder.Field("SoundHelper", &FlexyHelper::SoundHelper).DontSave();
}

ENGINE_DEFINE_CLASS(Krancja, "InteractableObjects.Location3.Krancja")
{
    builder.Field("Animator", &Krancja::Animator);
    builder.Field("Bubble", &Krancja::Bubble).DontSave();
    builder.Field("SoundHelper", &Krancja::SoundHelper).DontSave();
    builder.Field("Bubbles", &Krancja::Bubbles);
}

namespace
{
// On every completion of the skeleton's entries: its idle again, and usable.
template <class T>
void BackToIdleOnCompletion(T* owner, SkeletonListener& listener)
{
    // The handler doesn't ask which animation ended. A finished click therefore leads back to the
    // idle loop and lifts the lock its owner set by clearing Usable, and a completed idle pass
    // just starts the idle again.
    listener.Listen(owner->Animator.Get(), SkeletonListener::Kind::Complete, owner,
                    [](T& self, engine::TrackEntry*, const engine::SkeletonEvent*) {
                        Play(self.Animator.Get(), 0, "idle", true);
                        self.Usable = true;
                    });
}

// A one-shot click animation with its sound of the same name or of its own.
void Flap(engine::SkeletonAnimation* skeleton, SoundHelperObject* sounds, const char* animation, const char* sound)
{
    Play(skeleton, 0, animation, false);
    Sound(sounds, sound);
}
} // namespace

// ---- Fish ----

const char* Fish::ClickFor(int r) { return r < 40 ? "click" : r < 75 ? "click2" : "click3"; }

void Fish::Start()
{
    InteractableObjectMini::Start();
    Usable = true;
    BackToIdleOnCompletion(this, _completion);
}

// Collecting comes before the Usable test on purpose: a tap during a running flap still collects
// the fish, it just doesn't start a second flap. Usable then stays false until the completion
// handler from Start sets it again.
void Fish::OnMouseClick()
{
    if (InputBlocked())
        return;
    CollectOnce(_collected, CollectionTemplate, "Fish");
    if (!Usable)
        return;
    // The same string names both the animation and the sound, so each flap needs a sound of its
    // own name. A draw of 39 gives click, 40 gives click2 and 75 gives click3, a split of 40, 35
    // and 25 percent.
    const char* click = ClickFor(Percent());
    Flap(Animator.Get(), SoundHelper.Get(), click, click);
    Usable = false;
}

// ---- Star and Hat ----

void Star::Start()
{
    InteractableObjectMini::Start();
    Usable = true;
    BackToIdleOnCompletion(this, _completion);
}

void Star::OnMouseClick()
{
    if (!Usable)
        return;
    Flap(Animator.Get(), SoundHelper.Get(), "click", "click");
    Usable = false;
}

void Hat::Start()
{
    InteractableObjectMini::Start();
    Usable = true;
    // The first idle has to be started here, because the completion handler only acts once some
    // animation has ended.
    Play(Animator.Get(), 0, "idle", true);
    BackToIdleOnCompletion(this, _completion);
}

void Hat::OnMouseClick()
{
    if (!Usable)
        return;
    // With a draw of 0 to 99, 26 and above take the first reaction, so it comes up 74 times in a
    // hundred. The sounds have names of their own here and must be kept paired with their
    // animations by hand.
    if (Percent() > 25)
        Flap(Animator.Get(), SoundHelper.Get(), "click", "object_hat_1");
    else
        Flap(Animator.Get(), SoundHelper.Get(), "click2", "object_hat_2");
    Usable = false;
}

// ---- Molotok ----

void Molotok::Start()
{
    InteractableObjectMini::Start();
    Usable = true;
    Play(Animator.Get(), 0, "idle", true);
    // A length of time in seconds, not a moment on the clock. It is drawn once and reused for
    // every wait until the next Start.
    _nextTime = engine::Random::Range(IdleRandMin, IdleRandMax);
    _completion.Listen(Animator.Get(), SkeletonListener::Kind::Complete, this,
                       [](Molotok& self, engine::TrackEntry*, const engine::SkeletonEvent*) {
                           self.Fidget();
                           self.Usable = true;
                       });
}

// Starts one unlooped idle, so its completion calls this again and the bird keeps varying its
// movement. Both callers rely on the restarted count: without it Update would find the wait
// expired on every frame and restart the idle each time.
void Molotok::Fidget()
{
    Play(Animator.Get(), 0, Percent() > 25 ? "idle" : "idle2", false);
    _lastCountFrom = engine::Time::time();
}

void Molotok::Update()
{
    InteractableObjectMini::Update();
    // Steps in only when nothing has completed or been clicked for longer than _nextTime. With a
    // wait of 5 and a count begun at 10, the first frame after 15 starts a new idle.
    if (_nextTime < engine::Time::time() - _lastCountFrom)
        Fidget();
}

void Molotok::OnMouseClick()
{
    if (InputBlocked())
        return;
    CollectOnce(_collected, CollectionTemplate, "Molotok");
    if (!Usable)
        return;
    if (Percent() > 25)
        Flap(Animator.Get(), SoundHelper.Get(), "click1", "object_bird_1");
    else
        Flap(Animator.Get(), SoundHelper.Get(), "click2", "object_bird_2");
    Usable = false;
    // A click counts as activity. Without this, a wait that was nearly over would let Update
    // replace the click animation with an idle almost at once.
    _lastCountFrom = engine::Time::time();
}

// ---- Flexy ----

FlexyHelper::FlexyHelper() { ToDisable = engine::Array<engine::Handle<engine::Collider2D>>::New(0); }

void FlexyHelper::Start() { Loop(SoundHelper.Get(), "walk", true); }

// Goes through the listed colliders only. The walking sound begun in Start isn't touched, and an
// empty list is fine.
void FlexyHelper::Disable()
{
    for (size_t i = 0; i < ToDisable.Length(); ++i)
        Enable(ToDisable[i].Get(), false);
}

void Flexy::Start()
{
    InteractableObjectMini::Start();
    _delay = engine::Random::Range(1.0f, 7.0f);
    // The animation itself decides when the creature can be tapped: its events switch the
    // collider. Names are matched by substring, with "on" tested first, so a name holding both
    // parts would count as on.
    _events.Listen(Animator.Get(), SkeletonListener::Kind::Event, this,
                   [](Flexy& self, engine::TrackEntry*, const engine::SkeletonEvent* ev) {
                       if (!ev)
                           return;
                       if (ev->Name().find("on") != std::string::npos)
                           Enable(self.Collider.Get(), true);
                       else if (ev->Name().find("off") != std::string::npos)
                           Enable(self.Collider.Get(), false);
                   });
}

void Flexy::Update()
{
    _delay -= engine::Time::deltaTime();
    if (_delay > 0.0f)
        return;
    Play(Animator.Get(), 0, Animation, false, 0.0f);
    // MinDelay grows with every peek, so the creature shows itself less and less often. From 5,
    // draws of 3 and then 4 give waits of 8 and then 12 seconds.
    MinDelay += engine::Random::Range(2.0f, 8.0f);
    _delay = MinDelay;
}

void Flexy::OnMouseClick()
{
    // The namespace is needed because the member FlexyHelper hides the class of the same name
    // inside this class.
    Location3::FlexyHelper* helper = FlexyHelper.Get();
    if (InputBlocked() || !helper || helper->Collected)
        return;
    // A throwaway flag to satisfy CollectOnce. The lasting one is the helper's Collected, tested
    // above, which also makes taps harmless if a later "on" event enables the collider again.
    bool collected = false;
    CollectOnce(collected, CollectionTemplate, "Flexy");
    helper->Collected = true;
    helper->Disable();
}

// ---- Krancja ----

void Krancja::Start()
{
    _completion.Listen(Animator.Get(), SkeletonListener::Kind::Complete, this,
                       [](Krancja& self, engine::TrackEntry*, const engine::SkeletonEvent*) {
                           // Each idle is unlooped and its end draws the next: below 50 idle_0,
                           // from 50 to below 77 idle_1, otherwise idle_2, so 50, 27 and 23
                           // percent.
                           const float r = engine::Random::Range(0.0f, 100.0f);
                           Play(self.Animator.Get(), 0, r < 50.0f ? "idle_0" : r < 77.0f ? "idle_1" : "idle_2", false);
                       });
    InteractableObject::Start();
}

void Krancja::OnMouseClick()
{
    // Without a menu or a loaded save there is nowhere to note the storyteller, yet the bubble
    // below still opens.
    if (SaveLoadMenu* saves = SaveLoadMenu::Instance(); saves && saves->_saveGame)
    {
        engine::List<std::string>& tellers = saves->_saveGame->TellersForAchieve;
        // The key may enter the list only once, however often the storyteller is tapped, so the
        // list is searched before adding.
        bool heard = false;
        for (size_t i = 0; i < tellers.Count(); ++i)
            heard = heard || tellers[i] == kTellerKey;
        if (!heard)
            tellers.Add(kTellerKey);
    }
    SetActive(Bubble.Get(), true);
}

} // namespace InteractableObjects::Location3

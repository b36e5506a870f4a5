/*
 * Takes the machine from its appearance to the departure. ShowUp plays the activation,
 * HandleActivated sends the fly drivers off, and RegisterFly fills FlyOn until the last branch is
 * taken and the monument is told. After that OnMouseClick decides through Active whether OnUse may
 * start the exit, in which the timeline, BlackGirl and Further run side by side. CurrentState
 * records how far the machine has come, and Start uses it to restore the pose.
 */
#include "locations/location1/Muchocopter.h"

#include <memory>
#include <string>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "locations/location1/FlyDriver.h"
#include "locations/location1/Monument.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"
#include "persistence/loading/LoadManager.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Muchocopter, "InteractableObjects.Location1.Muchocopter")
{
    builder.Field("FlyOn", &Muchocopter::FlyOn);
    builder.Private("_used", &Muchocopter::_used);
    builder.Field("Director", &Muchocopter::Director);
    builder.Field("Animator", &Muchocopter::Animator);
    builder.Field("AnimationToActionComplete", &Muchocopter::AnimationToActionComplete).DontSave();
    builder.Field("DriversToMakeActive", &Muchocopter::DriversToMakeActive);
    builder.Field("DriversBranches", &Muchocopter::DriversBranches);
    builder.Field("PlaceForPlayerCharacter", &Muchocopter::PlaceForPlayerCharacter);
    builder.Field("FakeSeat", &Muchocopter::FakeSeat);
    builder.Field("Monument", &Muchocopter::Monument);
    builder.Field("SoundHelper", &Muchocopter::SoundHelper);
    builder.Field("MusicHelper", &Muchocopter::MusicHelper);
    builder.Field("HoseHelper", &Muchocopter::HoseHelper);
    builder.Field("StrekoHelper", &Muchocopter::StrekoHelper);
    builder.Field("ToActivate", &Muchocopter::ToActivate);
    builder.Field("CurrentState", &Muchocopter::CurrentState);
    builder.Field("DemoObject", &Muchocopter::DemoObject);
    builder.Method("ShowUp", &Muchocopter::ShowUp);
    builder.Method("HandleActivated", &Muchocopter::HandleActivated);
}

// One flag for each index that BranchTrack maps explicitly; RegisterFly refuses indexes beyond
// this length.
Muchocopter::Muchocopter() : FlyOn(engine::Array<bool>::New(4)) {}

namespace
{
// The transition scene to the next location.
const char* const kNextLocationScene = "CutsceneGoToLocation2";

void Sound(SoundHelperObject* s, const char* name)
{
    if (s)
        s->OnSoundEvent(name);
}
} // namespace

void Muchocopter::Start()
{
    InteractableObject::Start();
    AnimationToActionComplete.Init(Animator.Get(), AnimationToAction::InitType::Complete);
    ListenComplete(Animator.Get(), this, &Muchocopter::OnTrackComplete);
    // Either state means the machine has already appeared. The listeners are attached above,
    // before this replay, so that its completion can reach them.
    if (CurrentState == StateID::ObjectInteracted1 || CurrentState == StateID::ObjectInteracted2)
        if (engine::TrackEntry* e = skeleton::Play(Animator.Get(), 0, "activation", false))
            e->SetTrackTime(10.0f); // past its end: it completes at the next update
}

void Muchocopter::OnTrackComplete(engine::TrackEntry* entry)
{
    // Takes a finished branch shake off its own track. Track 0 carries the activation and is left
    // alone.
    if (entry && entry->TrackIndex() > 0)
        skeleton::ClearTrack(Animator.Get(), entry->TrackIndex());
}

void Muchocopter::ShowUp()
{
    skeleton::Play(Animator.Get(), 0, "activation", false);
    // Set as the animation starts, not when it ends, so a Start that finds this state treats the
    // activation as done.
    CurrentState = StateID::ObjectInteracted1;
}

void Muchocopter::HandleActivated(engine::TrackEntry*)
{
    for (auto& fly : DriversToMakeActive)
        if (FlyDriver* f = fly.Get())
            f->Activate();
    // The seat drawn by the skeleton turns transparent and the separate FakeSeat object takes its
    // place.
    skeleton::SlotAlpha(Animator.Get(), "seat", 0.0f);
    if (engine::GameObject* seat = FakeSeat.Get())
        seat->SetActive(true);
}

// The numbers start at 1, which keeps the shakes off track 0, and the four valid indexes get
// different tracks, so several branches can shake at once.
int Muchocopter::BranchTrack(int i)
{
    switch (i)
    {
    case 0: return 3;
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    default: return 1;
    }
}

void Muchocopter::OnFlyOn(int i)
{
    int track = BranchTrack(i);
    // The track number also picks the animation: fly 0 gives track 3 and "branch_3_shake".
    skeleton::Play(Animator.Get(), track, "branch_" + std::to_string(track) + "_shake", false);
}

void Muchocopter::RegisterFly(int i)
{
    if (i < 0 || static_cast<size_t>(i) >= FlyOn.Length())
    {
        engine::Log::Warning(engine::Str("Muchocopter: no branch for fly ", i));
        return;
    }
    // A flag rather than a counter, so a fly registered twice still fills just one branch.
    FlyOn[static_cast<size_t>(i)] = true;
    // Tested before the state changes below, so the fly that completes the set still asks for a
    // save check.
    if (CurrentState != StateID::ObjectInteracted2)
        if (PlayerCharacter* p = PlayerCharacter::Instance())
            p->StartSaveCheck();
    // One empty branch is enough to stop here, for example with flags true, true, false, true.
    for (bool on : FlyOn)
        if (!on)
            return;
    // The state changes before the monument is told, so code reached from that call already sees
    // the final one.
    CurrentState = StateID::ObjectInteracted2;
    if (location1::Monument* m = Monument.Get())
        m->LastFlyRegistered();
}

void Muchocopter::OnMouseClick()
{
    // An empty list must not count as complete, which the loop alone would let through.
    bool all = FlyOn.Length() > 0;
    for (bool on : FlyOn)
        all = all && on;
    // Worked out afresh on each click, since the monument's progress and the player's form can
    // change between clicks.
    Active = false;
    if (all)
    {
        bool done = Monument.Get() && Monument->AnimationsCompleted;
        if (done)
            EdgeT = 1.0f;
        PlayerCharacter* p = PlayerCharacter::Instance();
        // Leaving needs all branches taken, the monument's animations completed and the player in
        // the Girl form. EdgeT above depends only on the first two.
        Active = done && p && p->CurrentPlayerState() == PlayerState::Girl;
    }
    // Comes last so that the base class works with the new value of Active.
    InteractableObject::OnMouseClick();
}

void Muchocopter::OnUse()
{
    // Until departure is allowed, a use gets only the base reaction.
    if (!Active)
    {
        InteractableObject::OnUse();
        return;
    }
    // The exit runs once; a second use would start the timeline and both routines again.
    if (_used)
        return;
    Sound(SoundHelper.Get(), "music");
    if (SoundHelperObject* h = HoseHelper.Get())
        h->SetRelativeVolume("tubes", 0.7f, 1.0f);
    if (SoundHelperObject* h = StrekoHelper.Get())
        h->SetRelativeVolume("idle", 0.7f, 1.0f);
    _used = true;
    engine::PlayableDirector* director = Director.Get();
    // Without a director the duration is 0, so Further goes on to the fade after a zero wait.
    float duration = director ? static_cast<float>(director->duration()) : 0.0f;
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        // An absolute moment, not a length: a 30 s timeline started at time 100 gives 130. It is
        // stored before the transition so that the cutscene state can find it.
        p->TimeForCutsceneToComplete = engine::Time::time() + duration;
        p->SetTransition(Transition::PlayerCutscene);
    }
    Sound(SoundHelper.Get(), "go");
    if (InputController* input = InputController::Instance())
        input->Blocked = true;
    if (director)
        director->Play();
    skeleton::SlotAlpha(Animator.Get(), "seat", 0.0f);
    StartRoutine("BlackGirl", BlackGirl());
    StartRoutine("Further", Further(duration));
    CopterCompleted.Invoke();
}

engine::Routine Muchocopter::BlackGirl()
{
    // The waits add up from the moment of use: the player is attached at 2.33 s, and ToActivate
    // and the "girl" sound follow at 13.7 s. They are fixed times, so a change to the timeline
    // needs a matching change here.
    co_await engine::WaitForSeconds(2.33);
    if (PlayerCharacter* p = PlayerCharacter::Instance(); p && PlaceForPlayerCharacter.Get())
        p->GetTransform()->SetParent(PlaceForPlayerCharacter.Get(), true);
    co_await engine::WaitForSeconds(11.37);
    if (engine::GameObject* o = ToActivate.Get())
        o->SetActive(true);
    Sound(SoundHelper.Get(), "girl");
}

engine::Routine Muchocopter::Further(float t)
{
    co_await engine::WaitForSeconds(t);
    if (FadeInOut* fader = FadeInOut::Instance())
    {
        // The listener needs its own token, which exists only after Add returns. Sharing it lets
        // the lambda see the value assigned later; a plain copy would keep the 0.
        auto token = std::make_shared<engine::Event<>::Token>(0);
        engine::Handle<FadeInOut> f(fader);
        *token = fader->FadedInDelegate.Add([f, token] {
            // Unsubscribes before loading, so that a later fade-in doesn't load the scene again.
            if (FadeInOut* self = f.Get())
                self->FadedInDelegate.Remove(*token);
            if (LoadManager* loads = LoadManager::Instance())
                loads->LoadScene(kNextLocationScene, false);
        });
        // Started after the listener is in place, so the end of the fade can't be missed.
        fader->FadeIn(false, 0.333f);
    }
    if (SoundHelperObject* s = SoundHelper.Get())
        s->SetRelativeVolume("music", 0.0f, 2.5f);
}

} // namespace location1

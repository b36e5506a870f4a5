/*
 * Drives the cow's animations from the singers' announcements and lets the player climb it or take
 * its handle. SongReaction sets the mood, and OnComplete picks the next animation whenever a
 * one-shot on the skeleton ends. CowClimb and Handle don't touch the cow at the click: they start
 * a body animation and call into the cow when a named skeleton event arrives. The last
 * announcement and the taken handle are saved, and Start rebuilds the rest from them.
 */
#include "locations/location5/Cow.h"

#include "core/audio/SoundHelperObject.h"
#include "core/interaction/CharacterUtils.h"
#include "core/movement/AnMovementMainObject.h"
#include "engine/core/Random.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/SpeechBubbleBig.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location5/Calls.h"
#include "locations/location5/CowClimb.h"
#include "locations/location5/Handle.h"
#include "locations/location5/SingersProcess.h"

namespace InteractableObjects::Location5
{

ENGINE_DEFINE_CLASS(Cow, "InteractableObjects.Location5.Cow")
{
    builder.Field("soundHelper", &Cow::soundHelper).DontSave();
    builder.Field("Skeleton", &Cow::Skeleton).DontSave();
    builder.Field("SingersProcess", &Cow::SingersProcess).DontSave();
    builder.Field("Bubble", &Cow::Bubble).DontSave();
    builder.Field("ToEnableOnSleep", &Cow::ToEnableOnSleep).DontSave();
    builder.Field("ToDisableOnSleep", &Cow::ToDisableOnSleep).DontSave();
    // Neither flag needs saving, because SongReaction derives both from the saved _oneSing and
    // _index when Start calls it.
    builder.Private("_sleeping", &Cow::_sleeping).DontSave();
    builder.Private("_dontContinue", &Cow::_dontContinue).DontSave();
    builder.Field("TipsToActivate", &Cow::TipsToActivate).DontSave();
    builder.Field("TipsToActivate2", &Cow::TipsToActivate2).DontSave();
    builder.Field("TipsToActivate3", &Cow::TipsToActivate3).DontSave();
    builder.Field("TipsToActivate4", &Cow::TipsToActivate4).DontSave();
    builder.Field("TipsToDeactivate", &Cow::TipsToDeactivate).DontSave();
    builder.Field("TipsToDeactivate2", &Cow::TipsToDeactivate2).DontSave();
    builder.Field("Handle", &Cow::Handle).DontSave();
    builder.Field("HandleTaken", &Cow::HandleTaken);
    builder.Private("_tips", &Cow::_tips);
    builder.Private("_index", &Cow::_index);
    builder.Private("_oneSing", &Cow::_oneSing);
}

ENGINE_DEFINE_CLASS(CowClimb, "InteractableObjects.Location5.CowClimb")
{
    builder.Field("Cow", &CowClimb::Cow).DontSave();
}

ENGINE_DEFINE_CLASS(Handle, "InteractableObjects.Location5.Handle")
{
    builder.Field("soundHelper", &Handle::soundHelper).DontSave();
    builder.Field("Cow", &Handle::Cow).DontSave();
    builder.Field("ConnectedToObject", &Handle::ConnectedToObject).DontSave();
    builder.Field("ObjectToAdd", &Handle::ObjectToAdd);
}

// ---- Cow ----

void Cow::Start()
{
    InteractableObject::Start();
    // Replays the last saved announcement, so a cow saved during song 2 falls asleep again instead
    // of starting out idle.
    SongReaction(_oneSing, _index);
    if (HandleTaken)
    {
        if (engine::SkeletonAnimation* s = Skeleton.Get(); s && s->GetSkeleton())
            s->GetSkeleton()->SetAttachment("handle", "");
        SetActive(Handle, false);
    }
    // The idles are played without looping, so this hook is what keeps them going: each completion
    // starts the next one.
    OnEveryComplete(Skeleton.Get(), this, &Cow::OnComplete);
    if (Location5::SingersProcess* row = SingersProcess.Get())
    {
        // The callback holds a handle, not a bare pointer, so an announcement that comes after the
        // cow is gone does nothing.
        engine::Handle<Cow> self(this);
        row->OnStateChanged.Add([self](bool allAgree, int song) {
            if (Cow* c = self.Get())
                c->SongReaction(allAgree, song);
        });
    }
}

void Cow::SongReaction(bool allAgree, int song)
{
    _oneSing = allAgree;
    _index = song;
    // Cleared before the branches so that each song only sets what it needs; agreement on a number
    // other than 1 to 3 leaves both false and the animation unchanged.
    _sleeping = false;
    _dontContinue = false;
    if (!allAgree)
    {
        // An idle already playing is left to finish, and its completion picks the next one.
        // Anything else, such as "sleeping" or a looping song, is replaced at once because it
        // would never lead back to an idle by itself.
        if (!Contains(Current(Skeleton.Get()), "idle"))
        {
            Play(Skeleton.Get(), 0, "idle_anxious", false);
            SoundRange(soundHelper.Get(), "idle_anxious", 1, 3);
        }
    }
    else if (song == 1)
    {
        _dontContinue = true;
        Play(Skeleton.Get(), 0, "song1_shaman", true);
        Sound(soundHelper.Get(), "song1_shaman");
    }
    else if (song == 2)
    {
        _sleeping = true;
        _dontContinue = true;
        Play(Skeleton.Get(), 0, "song2_fall a sleep", false);
        Sound(soundHelper.Get(), "song2_fall a sleep");
        // The tips switch over only once. _tips is saved, so neither a second song 2 nor the
        // replay in Start announces a new hint again.
        if (!_tips)
        {
            _tips = true;
            for (auto* tip : {&TipsToActivate, &TipsToActivate2, &TipsToActivate3, &TipsToActivate4})
                SetActive(*tip, true);
            SetActive(TipsToDeactivate, false);
            SetActive(TipsToDeactivate2, false);
            if (HintWindowController* w = HintWindowController::Instance())
                w->NewMessage();
        }
    }
    else if (song == 3)
    {
        _dontContinue = true;
        Play(Skeleton.Get(), 0, "song3_techno_120", true);
        SoundRange(soundHelper.Get(), "song3_techno_120", 1, 3);
    }
    // Runs on every announcement, so waking up also switches the two objects back.
    SetActive(ToEnableOnSleep, _sleeping);
    SetActive(ToDisableOnSleep, !_sleeping);
}

void Cow::RandomIdle()
{
    // A roll of 0 to 24 gives the head idle, anything higher the anxious one.
    if (engine::Random::Range(0, 100) < 25)
    {
        Play(Skeleton.Get(), 0, "idle_head", false);
        SoundRange(soundHelper.Get(), "idle_head", 1, 2);
        return;
    }
    Play(Skeleton.Get(), 0, "idle_anxious", false);
    SoundRange(soundHelper.Get(), "idle_anxious", 1, 3);
}

void Cow::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "idle_anxious" || name == "idle_head" || name == "throw off_2version")
    {
        // A climb replaces the song animation on track 0. With a song still on, the stored
        // announcement is played again: a cow thrown out of "sleeping" goes through falling asleep
        // once more and then sleeps. Without a song the idles carry on.
        if (_dontContinue)
            SongReaction(_oneSing, _index);
        else
            RandomIdle();
    }
    else if (name == "song2_fall a sleep")
    {
        // Zero mix switches straight to the sleeping loop, with no blend from the end of the fall.
        Play(Skeleton.Get(), 0, "sleeping", true, 0.0f);
        SoundRange(soundHelper.Get(), "sleeping", 1, 2);
    }
}

void Cow::OnMouseClick()
{
    // Worked out at each click, since sleep can begin or end between clicks; it must be set before
    // the base class handles the click.
    Usable = !_sleeping;
    InteractableObject::OnMouseClick();
}

void Cow::OnUse()
{
    if (SpeechBubbleBig* b = Bubble.Get())
        b->GetGameObject()->SetActive(true);
}

void Cow::ClimbReaction()
{
    Play(Skeleton.Get(), 0, "throw off_2version", false);
    Sound(soundHelper.Get(), "throw off_2version");
}

void Cow::HideHandle()
{
    // Saved, so that Start can repeat the attachment change and switch off the handle object after
    // a load.
    HandleTaken = true;
    if (engine::SkeletonAnimation* s = Skeleton.Get(); s && s->GetSkeleton())
        s->GetSkeleton()->SetAttachment("handle", "");
}

// ---- CowClimb ----

void CowClimb::OnUse()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    if (p->CurrentPlayerState() != PlayerState::CubeHead)
    {
        BodyKey("try_climb", true);
        Sound(p->GirlSoundObject.Get(), "try_clumb");
        // The cow reacts at the event inside the girl's animation, not at the click, which keeps
        // the two in step. Other events return false and leave the listener waiting; the matching
        // one returns true and unhooks it.
        UntilEvent<CowClimb>(CharacterUtils::GetCurrentAnimator(), this,
                             [](CowClimb& self, engine::TrackEntry*, const engine::SkeletonEvent& ev) {
                                 if (ev.Name() != "loc5_bizon scares")
                                     return false;
                                 if (Location5::Cow* c = self.Cow.Get())
                                     c->ClimbReaction();
                                 return true;
                             });
        return;
    }
    BodyKey("climb", true);
    Sound(p->CubeSoundObject.Get(), "climbing");
}

// ---- Handle ----

void Handle::Awake()
{
    InteractableObject::Awake();
    _sprites.Keep(ObjectToAdd);
}

void Handle::Start()
{
    InteractableObject::Start();
    _sprites.PutBack(ObjectToAdd);
    if (Location5::Cow* c = Cow.Get(); c && c->HandleTaken)
        GetGameObject()->SetActive(false);
}

void Handle::OnMouseClick()
{
    AnMovementMainObject* chain = ConnectedToObject.Get();
    // The handle can be reached only while the connected object stands on place 7; any other
    // place, or no connected object, gives the "too_far" gesture.
    Active = chain && chain->CurrentlyOnPlace == 7;
    if (Active)
        OnUse();
    else
        BodyKey("too_far", true);
}

void Handle::OnUse()
{
    BodyKey("handle_take", false);
    Sound(soundHelper.Get(), "handle_take");
    // The item is added and the cow's handle hidden only when the take animation reaches its
    // event. The listener sits on the body's animator, not on this object, so it stays hooked
    // after the deactivation below.
    UntilEvent<Handle>(CharacterUtils::GetCurrentAnimator(), this,
                       [](Handle& self, engine::TrackEntry*, const engine::SkeletonEvent& ev) {
                           if (ev.Name() != "5-1 take handle")
                               return false;
                           if (PlayerCharacter* p = PlayerCharacter::Instance(); p && p->PlayerInventory)
                               p->PlayerInventory->AddObjectToInventory(self.ObjectToAdd, false);
                           if (Location5::Cow* c = self.Cow.Get())
                               c->HideHandle();
                           return true;
                       });
    GetGameObject()->SetActive(false);
    InteractableObject::OnUse();
}

} // namespace InteractableObjects::Location5

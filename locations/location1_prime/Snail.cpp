/*
 * Drives the snail from out of tune, through solved, to gone. InitSnail picks the starting state
 * from the saved flags, OnSlotSet detects the solution, and OnHoover begins the escape. Animations
 * are chained by name in OnComplete: the tuning transition leads to the synced loop, and the
 * chick's capture leads to the walk away and then to deactivation. Update keeps the current song
 * at the camera music's position until _escaped is set, so each change of song must also refresh
 * _audioSlave.
 */
#include "locations/location1_prime/Snail.h"

#include <memory>

#include "core/speech/SpeechBubble.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Backpipes.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Snail, "Location1_.Snail")
{
    // After the camera's sound player has started the music it follows.
    builder.ExecutionOrder(1);
    builder.Field("SlotsCorrect", &Snail::SlotsCorrect).DontSave();
    builder.Field("SlotColliders", &Snail::SlotColliders).DontSave();
    builder.Field("ToEnable", &Snail::ToEnable).DontSave();
    builder.Field("Animator", &Snail::Animator).DontSave();
    builder.Field("PtenecAnimator", &Snail::PtenecAnimator).DontSave();
    builder.Field("backpipes", &Snail::backpipes).DontSave();
    builder.Field("BubbleBig", &Snail::BubbleBig).DontSave();
    builder.Field("CubeBubble", &Snail::CubeBubble).DontSave();
    builder.Field("UIToDeactivateOnClick", &Snail::UIToDeactivateOnClick).DontSave();
    builder.Field("UIToActivateOnClick", &Snail::UIToActivateOnClick).DontSave();
    builder.Field("UIToActivateOnCompletion", &Snail::UIToActivateOnCompletion).DontSave();
    builder.Field("SoundHelper", &Snail::SoundHelper).DontSave();
    builder.Field("CameraSoundHelper", &Snail::CameraSoundHelper).DontSave();
    builder.Private("_startEscape", &Snail::_startEscape).DontSave();
    // These three flags carry the progress through a load. The slot results above are not saved
    // and are filled again through OnSlotSet.
    builder.Private("_activated", &Snail::_activated);
    builder.Private("_escaped", &Snail::_escaped);
    builder.Private("_taskSolved", &Snail::_taskSolved);
    builder.Method("InitSnail", &Snail::InitSnail);
}

namespace
{
void SetActive(engine::GameObject* o, bool on)
{
    if (o)
        o->SetActive(on);
}
} // namespace

void Snail::Start()
{
    if (SoundHelperObject* camera = CameraSoundHelper.Get())
        _audioMaster = camera->GetSourceByClipName("music");
    InteractableObject::Start();
}

void Snail::Update()
{
    InteractableObject::Update();
    engine::AudioSource* master = _audioMaster.Get();
    engine::AudioSource* slave = _audioSlave.Get();
    // A source whose clip is missing has no position to follow.
    if (!_escaped && master && slave && slave->clip())
        slave->SetTimeSamples(master->timeSamples());
}

// Null entries are skipped. With children set, colliders on the slot's direct children go off too,
// which also stops clicks on them.
void Snail::DisableSlotColliders(bool children)
{
    for (const auto& handle : SlotColliders)
    {
        engine::Collider2D* c = handle.Get();
        if (!c)
            continue;
        c->SetEnabled(false);
        if (!children)
            continue;
        engine::Transform* t = c->GetTransform();
        // Looks at no more than the first three children, and the count check covers slots with
        // fewer: a slot with two children stops after index 1.
        for (size_t i = 0; i < 3 && i < t->childCount(); ++i)
            if (auto* child = t->GetChild(i)->GetGameObject()->GetComponent<engine::Collider2D>())
                child->SetEnabled(false);
    }
}

// Jumps straight to the final look with no animation or sound, for a load after the escape and for
// Done.
void Snail::GoneLook()
{
    GetGameObject()->SetActive(false);
    SetActive(ToEnable.Get(), true);
    DisableSlotColliders(true);
}

void Snail::Sing(const char* song, const char* animation)
{
    // The token keeps a repeated InitSnail from subscribing twice, which would run each completion
    // step twice. An escaped snail never gets here and needs no handler.
    if (!_completeToken)
        _completeToken = spine::OnComplete(Animator.Get(), this, &Snail::OnComplete);
    spine::Set(Animator.Get(), 0, animation, true);
    calls::Loop(SoundHelper.Get(), song, true);
    if (SoundHelperObject* s = SoundHelper.Get())
        _audioSlave = s->GetSourceByClipName(song);
}

void Snail::InitSnail()
{
    // Escape is tested before the solution because an escaped snail is normally solved as well,
    // and the order decides which look wins.
    if (_escaped)
    {
        GoneLook();
        return;
    }
    if (_taskSolved)
    {
        // The child colliders are left as they are here, unlike at the moment of solving.
        DisableSlotColliders(false);
        Sing("idle_sync", "1s2_idle_sync");
    }
    else
        Sing("idle_not_sync", "1s2_idle_nosync");
}

void Snail::Done()
{
    if (_escaped)
        return;
    // Leaves both progress flags set, so a later load takes the escaped branch of InitSnail. A
    // second call returns early.
    GoneLook();
    _startEscape = false;
    _escaped = true;
    _taskSolved = true;
}

void Snail::OnSlotSet(int i, bool ok)
{
    // Valid indexes run from 0 to the array length minus one: with four slots, 4 or -1 is logged
    // and ignored. The sign test comes first because the cast would turn a negative index into a
    // huge one.
    if (i < 0 || static_cast<size_t>(i) >= SlotsCorrect.Length())
    {
        engine::Log::Warning("Location1_.Snail: no slot " + std::to_string(i) + " to judge");
        return;
    }
    SlotsCorrect[static_cast<size_t>(i)] = ok;
    // A restored solved song is rebuilt by InitSnail and the bagpipes' own start, not replayed.
    if (_taskSolved)
        return;
    // One wrong slot is enough to stop: true, true, false, true returns at index 2, and only four
    // true values go on to solve the task.
    for (bool b : SlotsCorrect)
        if (!b)
            return;
    // Locks the slots before anything plays, so the finished melody can't be taken apart during
    // the transition.
    DisableSlotColliders(true);
    _taskSolved = true;
    if (Backpipes* b = backpipes.Get())
    {
        b->Solved = true;
        spine::Set(b->Animator.Get(), 0, "idle_true", true);
        calls::Loop(b->SoundHelper.Get(), "idle", false);
        calls::Loop(b->SoundHelper.Get(), "idle_true", true);
    }
    // Only the transition starts here. The untuned loop keeps sounding until OnComplete sees this
    // animation end and swaps the loops, so renaming the animation in one place breaks the chain.
    spine::Set(Animator.Get(), 0, "1s2_idle_to_sync", false);
    calls::Sound(SoundHelper.Get(), "idle_to_sync");
}

void Snail::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "1s2_idle_to_sync")
    {
        spine::Set(Animator.Get(), 0, "1s2_idle_sync", true);
        calls::Loop(SoundHelper.Get(), "idle_not_sync", false);
        calls::Loop(SoundHelper.Get(), "idle_sync", true);
        if (SoundHelperObject* s = SoundHelper.Get())
            _audioSlave = s->GetSourceByClipName("idle_sync");
    }
    else if (name == "1s2_ptenec_to_pipe")
    {
        spine::Set(Animator.Get(), 0, "1s2_away", false);
        calls::Loop(SoundHelper.Get(), "idle_sync", false);
        calls::Sound(SoundHelper.Get(), "away");
        _escaped = true;
        _startEscape = false;
        SetActive(ToEnable.Get(), true);
    }
    else if (name == "1s2_away")
    {
        // The snail is hidden only after its walk has finished, whereas ToEnable was already shown
        // when the walk began.
        GetGameObject()->SetActive(false);
        checkoutNewGoal();
        SetActive(UIToActivateOnCompletion.Get(), true);
        calls::NewHint();
    }
}

void Snail::checkoutNewGoal()
{
    // The saved flag makes the goal change happen once, even across loads.
    if (_activated)
        return;
    calls::NewHint();
    _activated = true;
    SetActive(UIToDeactivateOnClick.Get(), false);
    SetActive(UIToActivateOnClick.Get(), true);
}

void Snail::OnMouseClick()
{
    // Clicks are dropped from the moment the chick is being taken, so no conversation can
    // interrupt the escape animations.
    if (_startEscape || _escaped)
        return;
    InteractableObject::OnMouseClick();
}

void Snail::OnUse()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!calls::IsGirl())
    {
        SpeechBubble* bubble = CubeBubble.Get();
        if (!p || !bubble)
            return;
        // The bubble is assigned and shown before the player enters the talking state, and the
        // pending target is dropped so that an earlier walk order does not linger into the talk.
        p->CurrentSpeechBubble = bubble;
        bubble->GetGameObject()->SetActive(true);
        p->DropPendingTarget();
        p->SetTransition(Transition::PlayerTalking);
        return;
    }
    SetActive(UIToDeactivateOnClick.Get(), true);
    SetActive(UIToActivateOnClick.Get(), true);
    SetActive(BubbleBig.Get(), true);
}

void Snail::OnHoover()
{
    // The hoover has no effect until the song is in tune.
    if (!_taskSolved)
        return;
    spine::Set(Animator.Get(), 0, "1s2_ptenec_to_pipe", false);
    if (engine::AnimationState* st = spine::StateOf(Animator.Get()))
    {
        engine::Handle<Snail> self(this);
        // The token is known only after Add returns, yet the lambda needs it to unsubscribe, so
        // both share it through a pointer that is filled afterwards.
        auto token = std::make_shared<spine::Token>(0);
        *token = st->OnEvent.Add([self, token](engine::TrackEntry*, const engine::SkeletonEvent&) {
            Snail* s = self.Get();
            if (!s)
                return;
            // Unsubscribes on the first event, so later events from the snail's skeleton don't
            // restart the chick's animation.
            if (engine::AnimationState* own = spine::StateOf(s->Animator.Get()))
                own->OnEvent.Remove(*token);
            engine::SkeletonAnimation* chick = s->PtenecAnimator.Get();
            engine::AnimationState* chickState = spine::StateOf(chick);
            if (!chickState)
                return;
            spine::Set(chick, 0, "1s2_ptenec_look3", false);
            engine::Handle<engine::SkeletonAnimation> chickHandle(chick);
            // The same one-shot pattern hides the chick when its animation completes; the handle
            // covers a chick destroyed before then.
            auto done = std::make_shared<spine::Token>(0);
            *done = chickState->OnComplete.Add([chickHandle, done](engine::TrackEntry*) {
                if (engine::SkeletonAnimation* c = chickHandle.Get())
                {
                    c->GetAnimationState()->OnComplete.Remove(*done);
                    c->GetGameObject()->SetActive(false);
                }
            });
        });
    }
    // Set at once instead of at the end of the animation: a save made during the escape loads as
    // gone, and Update stops aligning the song.
    _escaped = true;
    _startEscape = true;
}

} // namespace Location1_

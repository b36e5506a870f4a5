/*
 * Drives her animations and the two ways of talking to her. Before the intro she is frozen on its
 * first frame; StartIntro lets it run, and from then on OnComplete picks what follows a finished
 * animation. Using her opens the big bubble, whose end switches the goal UI once through
 * checkoutGoals, or, for a cubehead player, a separate bubble handled by TalkAsCube. _introPlayed
 * and _dialogFinished carry this progress through saves.
 */
#include "locations/location6/Grandmother.h"

#include <memory>

#include "core/character/PlayerCharacter.h"
#include "core/speech/SpeechBubble.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/SpeechBubbleBig.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"
#include "locations/location6/RandomIdle.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Grandmother, "InteractableObjects.Location6.Grandmother")
{
    builder.Field("Animator", &Grandmother::Animator).DontSave();
    builder.Field("Collider", &Grandmother::Collider).DontSave();
    builder.Field("BubbleBig", &Grandmother::BubbleBig).DontSave();
    builder.Field("CubeBubble", &Grandmother::CubeBubble).DontSave();
    builder.Field("RandomlyActivateMin", &Grandmother::RandomlyActivateMin).DontSave();
    builder.Field("RandomlyActivateMax", &Grandmother::RandomlyActivateMax).DontSave();
    builder.Private("_t", &Grandmother::_t).DontSave();
    builder.Private("_RandomlyActivate", &Grandmother::_RandomlyActivate).DontSave();
    builder.Private("_RandomlyActivateTime", &Grandmother::_RandomlyActivateTime).DontSave();
    builder.Private("_introPlayed", &Grandmother::_introPlayed);
    builder.Private("_dialogFinished", &Grandmother::_dialogFinished);
    builder.Field("UIToActivateOnCompletion", &Grandmother::UIToActivateOnCompletion).DontSave();
    builder.Field("UIToActivateOnCompletion2", &Grandmother::UIToActivateOnCompletion2).DontSave();
    builder.Field("UIToActivateOnCompletion3", &Grandmother::UIToActivateOnCompletion3).DontSave();
    builder.Field("UIToDeactivateOnCompletion", &Grandmother::UIToDeactivateOnCompletion).DontSave();
    builder.Field("UIToDeactivateOnCompletion2", &Grandmother::UIToDeactivateOnCompletion2).DontSave();
    builder.Field("UIToDeactivateOnCompletion3", &Grandmother::UIToDeactivateOnCompletion3).DontSave();
    builder.Method("StartIntro", &Grandmother::StartIntro);
    builder.Method("TaskCompleted", &Grandmother::TaskCompleted);
    builder.Method("StartLaugh", &Grandmother::StartLaugh);
}

void Grandmother::Start()
{
    if (engine::GameObject* o = BubbleBig.Get())
        if (auto* box = o->GetComponent<SpeechBubbleBig>())
        {
            engine::Handle<Grandmother> self(this);
            box->OnEnd.Add([self] {
                if (Grandmother* g = self.Get())
                    g->checkoutGoals();
            });
        }
    InteractableObject::Start();
    // After a restore the intro is skipped and her collider is on at once; otherwise enabling it
    // waits for the intro to complete.
    if (_introPlayed)
    {
        Enable(Collider.Get(), true);
        Play(Animator.Get(), 0, "idle1", true);
        ListenToCompletions();
    }
    else if (engine::TrackEntry* e = Play(Animator.Get(), 0, "intro", false))
        e->SetTimeScale(0.0f);
    RandomIdle::Restart(_t, _RandomlyActivate, _RandomlyActivateTime, RandomlyActivateMin, RandomlyActivateMax);
}

void Grandmother::Update()
{
    InteractableObject::Update();
    RandomIdle::Tick(_t, _RandomlyActivate, _RandomlyActivateTime);
}

void Grandmother::ListenToCompletions()
{
    // Once: a second wake-up must not double her reactions.
    if (_listening)
        return;
    _listening = true;
    ListenComplete(Animator.Get(), this, &Grandmother::OnComplete);
}

void Grandmother::StartIntro()
{
    // Set at the start of the intro, so a save made during it restores her in "idle1".
    _introPlayed = true;
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
        if (engine::TrackEntry* e = a->GetAnimationState()->GetCurrent(0))
            e->SetTimeScale(1.0f);
    // Without this subscription the end of the intro would not reach OnComplete, which enables her
    // collider.
    ListenToCompletions();
}

void Grandmother::ChameleonGrowth(int sizeDropped)
{
    // A value of 1 plays the first reaction; 0, 2 or more play the second.
    Play(Animator.Get(), 0, sizeDropped == 1 ? "reaction_to_grow" : "reaction_to_grow2", false);
}

void Grandmother::TaskCompleted() { Play(Animator.Get(), 0, "outro_idle_to_shock", false); }

// Loops until another call replaces it, as OnComplete has no branch for it.
void Grandmother::StartLaugh() { Play(Animator.Get(), 0, "outro_laugh", true); }

void Grandmother::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    engine::SkeletonAnimation* a = Animator.Get();
    if (name == "idle1")
    {
        // The flag is looked at when a loop ends, so "idle2" does not cut "idle1" short.
        if (_RandomlyActivate)
            Play(a, 0, "idle2", false);
    }
    else if (name == "idle2")
    {
        Play(a, 0, "idle1", true);
        RandomIdle::Restart(_t, _RandomlyActivate, _RandomlyActivateTime, RandomlyActivateMin, RandomlyActivateMax);
    }
    else if (name == "intro")
    {
        // The random wait is not restarted here or after a growth reaction; it runs on from Start
        // or from the last "idle2".
        Enable(Collider.Get(), true);
        Play(a, 0, "idle1", true);
    }
    else if (name == "reaction_to_grow" || name == "reaction_to_grow2")
        Play(a, 0, "idle1", true);
    else if (name == "outro_idle_to_shock")
        Play(a, 0, "outro_shock", true);
}

void Grandmother::OnMouseClick()
{
    // Raised before the base handler runs, so that handler finds her active whatever the earlier
    // state.
    Active = true;
    InteractableObject::OnMouseClick();
}

void Grandmother::OnUse()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p && p->CurrentPlayerState() == PlayerState::CubeHead)
    {
        TalkAsCube();
        return;
    }
    // The girl, or no player at all, gets the big bubble; its OnEnd leads to checkoutGoals.
    SetActive(BubbleBig.Get(), true);
    if (p)
        p->DropPendingTarget();
}

void Grandmother::TalkAsCube()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    SpeechBubble* bubble = CubeBubble.Get();
    if (!p || !bubble)
        return;
    p->CurrentSpeechBubble = bubble;
    engine::Transform* t = bubble->GetTransform();
    const engine::Vector3 at = t->position();
    // x and y stay, while z is derived from the player's depth: a player at z 0.5 puts the bubble
    // at -10.
    t->SetPosition({at.x, at.y, -(p->GetTransform()->position().z + 9.5f)});
    const engine::Vector3 s = p->GetTransform()->localScale();
    // The inverse of the player's scale: at 0.5 the bubble gets 2, and the two multiply to 1. This
    // needs a player scale other than 0 on each axis.
    t->SetLocalScale({1.0f / s.x, 1.0f / s.y, 1.0f / s.z});
    bubble->GetGameObject()->SetActive(true);
    p->DropPendingTarget();
    p->SetTransition(Transition::PlayerTalking);
    Call("false", false);

    // Either end of the bubble frees her again and drops both handlers.
    auto tokens = std::make_shared<std::pair<uint64_t, uint64_t>>();
    engine::Handle<Grandmother> self(this);
    engine::Handle<SpeechBubble> b(bubble);
    // Both events get a copy before the tokens exist, so the pair is shared and filled in by the
    // two Add calls below; pairs copied by value would still hold zeros.
    auto done = [self, b, tokens] {
        if (Grandmother* g = self.Get())
            g->Usable = true;
        if (SpeechBubble* s = b.Get())
        {
            s->OnGoingToEnd.Remove(tokens->first);
            s->OnSkip.Remove(tokens->second);
        }
    };
    tokens->first = bubble->OnGoingToEnd.Add(done);
    tokens->second = bubble->OnSkip.Add(done);
}

void Grandmother::checkoutGoals()
{
    // The end of a repeated talk stops here, so UI that has changed since is not switched back.
    if (_dialogFinished)
        return;
    _dialogFinished = true;
    for (const auto& o : {UIToActivateOnCompletion, UIToActivateOnCompletion2, UIToActivateOnCompletion3})
        SetActive(o.Get(), true);
    // Runs second, so an object listed in both groups ends up off.
    for (const auto& o : {UIToDeactivateOnCompletion, UIToDeactivateOnCompletion2, UIToDeactivateOnCompletion3})
        SetActive(o.Get(), false);
    NewMessage();
}

} // namespace location6

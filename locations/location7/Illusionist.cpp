/*
 * Keeps the illusionist idling and answers a use with a speech bubble chosen by the player's
 * state. Init has to run first: it attaches the completion handler that picks the following idles
 * and brings the win reaction back to idle.
 */
#include "locations/location7/Illusionist.h"

#include "core/character/PlayerCharacter.h"
#include "core/speech/SpeechBubble.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location7/Skeletons.h"

namespace InteractableObjects::Location7
{

ENGINE_DEFINE_CLASS(Illusionist, "InteractableObjects.Location7.Illusionist")
{
    builder.Field("Animator", &Illusionist::Animator).DontSave();
    builder.Field("Bubble", &Illusionist::Bubble).DontSave();
    builder.Field("CubeBubble", &Illusionist::CubeBubble).DontSave();
    builder.Field("_t", &Illusionist::_t);
    builder.Field("RandomlyActivateMin", &Illusionist::RandomlyActivateMin);
    builder.Field("RandomlyActivateMax", &Illusionist::RandomlyActivateMax);
    // Not saved, because the handler itself is not: a loaded true would make Init skip attaching
    // it.
    builder.Private("_listening", &Illusionist::_listening).DontSave();
}

void Illusionist::Start() { InteractableObject::Start(); }

void Illusionist::Init()
{
    skeleton::Play(Animator.Get(), 0, "01 - idle", true);
    // Init runs again after a load; one handler is enough.
    if (!_listening)
        _listening = skeleton::OnComplete(Animator.Get(), this, &Illusionist::OnComplete) != 0;
    _t = engine::Time::time();
    Usable = true;
}

void Illusionist::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void Illusionist::OnUse()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    if (p->CurrentPlayerState() == PlayerState::Girl)
    {
        if (engine::GameObject* b = Bubble.Get())
            b->SetActive(true);
        return;
    }
    SpeechBubble* bubble = CubeBubble.Get();
    if (!bubble)
        return;
    p->CurrentSpeechBubble = bubble;
    bubble->GetGameObject()->SetActive(true);
    // Takes off handlers left from an earlier use before their tokens are overwritten; otherwise
    // one bubble could call back twice.
    DropBubbleHandlers();
    engine::Handle<Illusionist> self(this);
    _endToken = bubble->OnGoingToEnd.Add([self] {
        if (Illusionist* i = self.Get())
            i->handleCubeBubble();
    });
    _skipToken = bubble->OnSkip.Add([self] {
        if (Illusionist* i = self.Get())
            i->handleCubeBubbleSkip();
    });
    p->DropPendingTarget();
    p->SetTransition(Transition::PlayerTalking);
}

void Illusionist::DropBubbleHandlers()
{
    if (SpeechBubble* bubble = CubeBubble.Get())
    {
        bubble->OnGoingToEnd.Remove(_endToken);
        bubble->OnSkip.Remove(_skipToken);
    }
    _endToken = _skipToken = 0;
}

// The bubble's end and its skip both lead here, and both handlers come off together, so whichever
// comes first closes the talk.
void Illusionist::handleCubeBubble()
{
    DropBubbleHandlers();
    Usable = true;
}

void Illusionist::handleCubeBubbleSkip() { handleCubeBubble(); }

void Illusionist::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    const std::string& name = entry->AnimationName();
    if (name == "01 - idle" || name == "02 - idle 2" || name == "03 - idle 3")
    {
        const float r = engine::Random::Value();
        // Above 0.7 gives idle 2, above 0.45 idle 3, and the rest the first idle: 0.5 picks idle
        // 3. It is played without looping, and its completion picks again.
        const char* next = r > 0.7f ? "02 - idle 2" : r > 0.45f ? "03 - idle 3" : "01 - idle";
        skeleton::Play(Animator.Get(), 0, next, false);
    }
    else if (name == "05 - win reaction")
    {
        skeleton::Play(Animator.Get(), 0, "01 - idle", true);
        Usable = true;
    }
}

// Played once; its completion reaches OnComplete, which returns to the looping idle and sets
// Usable. That needs the handler attached by Init.
void Illusionist::ModalCompleted() { skeleton::Play(Animator.Get(), 0, "05 - win reaction", false); }

} // namespace InteractableObjects::Location7

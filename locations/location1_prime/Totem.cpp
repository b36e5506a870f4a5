/*
 * Opens the totem's speech bubble for the girl, while any other body only plays "thinking" and
 * waits. OnUse clears Usable on both paths; BubbleEnds restores it after a talk and CubeDelay
 * after 1.2 seconds. While the bubble shows, clicks and uses are ignored.
 */
#include "locations/location1_prime/Totem.h"

#include "core/speech/SpeechBubble.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Totem, "Location1_.Totem")
{
    builder.Field("Animator", &Totem::Animator).DontSave();
    builder.Field("Bubble", &Totem::Bubble).DontSave();
}

void Totem::Start()
{
    InteractableObject::Start();
    // A checkpoint taken during the cube's wait or a talk would leave the totem dead after a load.
    Usable = true;
}

void Totem::PlayLoop()
{
    if (SpeechBubble* b = Bubble.Get())
        b->Skippable = true;
    spine::Set(Animator.Get(), 0, "totem_glow", true);
}

bool Totem::BubbleShows() const
{
    SpeechBubble* b = Bubble.Get();
    return b && b->GetGameObject()->ActiveInHierarchy();
}

void Totem::OnMouseClick()
{
    if (BubbleShows())
        return;
    InteractableObject::OnMouseClick();
}

void Totem::OnUse()
{
    if (BubbleShows())
        return;
    Usable = false;
    PlayerCharacter* p = PlayerCharacter::Instance();
    SpeechBubble* b = Bubble.Get();
    // A missing player or bubble also takes this path, so Usable still comes back through
    // CubeDelay.
    if (!calls::IsGirl() || !p || !b)
    {
        calls::Body("thinking", true);
        StartRoutine(CubeDelay());
        return;
    }
    p->CurrentSpeechBubble = b;
    b->GetGameObject()->SetActive(true);
    engine::Handle<Totem> self(this);
    // One handler serves both the skip and the normal end; the handle lets it do nothing once the
    // totem is gone.
    auto ends = [self] {
        if (Totem* t = self.Get())
            t->BubbleEnds();
    };
    _skipToken = b->OnSkip.Add(ends);
    _endToken = b->OnGoingToEnd.Add(ends);
    p->DropPendingTarget();
    p->SetTransition(Transition::PlayerTalking);
}

void Totem::BubbleEnds()
{
    Usable = true;
    if (SpeechBubble* b = Bubble.Get())
    {
        // Whichever event fires first removes both subscriptions, so the next talk starts with a
        // single pair.
        b->OnSkip.Remove(_skipToken);
        b->OnGoingToEnd.Remove(_endToken);
    }
    _skipToken = _endToken = 0;
}

engine::Routine Totem::CubeDelay()
{
    co_await engine::WaitForSeconds{1.2f};
    Usable = true;
}

} // namespace Location1_

/*
 * Opens a speech bubble, puts the player into the talking state and runs onEnd once when the
 * bubble is about to end; without a bubble or player it returns and onEnd is not called.
 */
#include "locations/location4/Conversation.h"

#include <memory>

#include "core/character/PlayerCharacter.h"
#include "core/speech/SpeechBubble.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace location4
{

void TalkWith(SpeechBubble* bubble, std::function<void()> onEnd, engine::Transform* under, engine::Vector3 localPosition)
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!bubble || !p)
        return;
    if (under)
    {
        engine::Transform* t = bubble->GetTransform();
        t->SetParent(under, false);
        t->SetLocalScale({1.0f, 1.0f, 1.0f});
        t->SetLocalPosition(localPosition);
    }
    p->CurrentSpeechBubble = bubble;
    // The handler's id is known only after Add returns, so the closure shares a token that is
    // filled in afterwards and read when it removes itself. Otherwise a reused bubble would run
    // old callbacks again.
    auto token = std::make_shared<uint64_t>(0);
    *token = bubble->OnGoingToEnd.Add([token, onEnd = std::move(onEnd), self = engine::Handle<SpeechBubble>(bubble)] {
        // Removing the handler destroys this closure: keep what runs after it.
        auto done = onEnd;
        if (SpeechBubble* b = self.Get())
            b->OnGoingToEnd.Remove(*token);
        if (done)
            done();
    });
    bubble->GetGameObject()->SetActive(true);
    p->DropPendingTarget();
    p->SetTransition(Transition::PlayerTalking);
}

} // namespace location4

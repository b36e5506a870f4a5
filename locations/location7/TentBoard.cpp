/*
 * Stateless helpers that drive a tent and its curtains as two separate skeletons. One-off
 * animations are started here, and the completion handlers follow them with the matching loop, so
 * each skeleton moves on when its own animation ends. The rest switches a board's collider, opens
 * a panel after the player's gesture and shows the signs of a win.
 */
#include "locations/location7/TentBoard.h"

#include <memory>

#include "core/character/PlayerCharacter.h"
#include "core/interaction/CharacterUtils.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location7/Skeletons.h"

namespace InteractableObjects::Location7::tent
{

void LoopIdle(engine::SkeletonAnimation* tent, engine::SkeletonAnimation* curtains, bool dark)
{
    const char* name = dark ? "off idle" : "idle";
    skeleton::Play(tent, 0, name, true);
    skeleton::Play(curtains, 0, name, true);
}

void PlayBoth(engine::SkeletonAnimation* tent, engine::SkeletonAnimation* curtains, const char* name)
{
    skeleton::Play(tent, 0, name, false);
    skeleton::Play(curtains, 0, name, false);
}

void TentCompleted(engine::SkeletonAnimation* tent, engine::TrackEntry* entry)
{
    if (entry && entry->AnimationName() == "turn on")
        skeleton::Play(tent, 0, "idle", true);
}

void CurtainsCompleted(engine::SkeletonAnimation* curtains, engine::TrackEntry* entry)
{
    if (!entry)
        return;
    // Other names are ignored, including those of the loops started here, so a loop's own
    // completion does not restart it.
    if (entry->AnimationName() == "close")
        skeleton::Play(curtains, 0, "off idle with symbol", true);
    else if (entry->AnimationName() == "turn on")
        skeleton::Play(curtains, 0, "idle", true);
}

void SetCollider(engine::Component* board, bool on)
{
    if (!board)
        return;
    if (engine::Collider2D* c = board->GetComponent<engine::Collider2D>())
        c->SetEnabled(on);
}

void OpenAfterGesture(const std::string& key, const engine::Handle<engine::GameObject>& minigame)
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    p->AnimationCall.Invoke(key, true, 0.0f);
    engine::SkeletonAnimation* body = CharacterUtils::GetCurrentAnimator();
    // Without an animation state there is no completion to wait for, so the panel is not opened.
    engine::AnimationState* state = skeleton::State(body);
    if (!state)
        return;
    // The token is known only once Add has returned, yet the callback needs it to remove itself.
    // Sharing it lets the callback see the value assigned afterwards; a plain copy would still
    // hold 0.
    auto token = std::make_shared<skeleton::Token>(0);
    engine::Handle<engine::SkeletonAnimation> bodyHandle(body);
    *token = state->OnComplete.Add([token, bodyHandle, minigame](engine::TrackEntry*) {
        // Unhooked on the first call, or later animations of the body would open the panel again.
        if (engine::SkeletonAnimation* b = bodyHandle.Get())
            skeleton::RemoveComplete(b, *token);
        if (engine::GameObject* panel = minigame.Get())
            panel->SetActive(true);
    });
}

void MarkWon(engine::GameObject* left, engine::GameObject* right)
{
    // Either line may be missing; the hint message does not depend on them.
    for (engine::GameObject* line : {left, right})
        if (line)
            line->SetActive(true);
    if (HintWindowController* hints = HintWindowController::Instance())
        hints->NewMessage();
}

} // namespace InteractableObjects::Location7::tent

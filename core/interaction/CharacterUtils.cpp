/*
 * Picks the body that matches the player's form and works on its animator, animation table or
 * collider. The lookups go through CurrentBody, so a missing player or body ends in null, an empty
 * string or no action. ForcePoof is the one helper that changes the form.
 */
#include "core/interaction/CharacterUtils.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/SkeletonAnimation.h"

PlayerShell* CharacterUtils::CurrentBody()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    if (!player)
        return nullptr;
    // Every form other than CubeHead falls through to the girl's body.
    if (player->CurrentPlayerState() == PlayerState::CubeHead)
        return player->CubeHeadShell.Get();
    return player->GirlShell.Get();
}

engine::SkeletonAnimation* CharacterUtils::GetCurrentAnimator()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    bool cube = player && player->CurrentPlayerState() == PlayerState::CubeHead;
    engine::Log::Info(cube ? " cube ?" : " girl ?");
    PlayerShell* body = CurrentBody();
    return body ? body->Animator.Get() : nullptr;
}

std::string CharacterUtils::GetValueFromDictionary(const std::string& key)
{
    PlayerShell* body = CurrentBody();
    const std::string* animation = body ? body->AnimationFor(key) : nullptr;
    // A missing player or body ends here as well, with the same error line as a missing key.
    if (!animation)
    {
        engine::Log::Error("CharacterUtils: the current body has no animation for the key \"" + key + "\"");
        return {};
    }
    return *animation;
}

void CharacterUtils::SetColliderState(bool state)
{
    PlayerShell* body = CurrentBody();
    if (engine::Collider2D* c = body ? body->Collider.Get() : nullptr)
        c->SetEnabled(state);
}

void CharacterUtils::ForcePoof()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    if (!player)
        return;
    // The form changes first, so the sound, the "switch" call and the poof animation all start
    // with the player already set to Girl.
    player->SetCurrentPlayerState(PlayerState::Girl);
    if (SoundHelperObject* s = player->SoundHelper.Get())
        s->OnSoundEvent("poof_to_girl");
    player->AnimationCall.Invoke("switch", false, 0.0f);
    if (engine::SkeletonAnimation* poof = player->PoofAnimator.Get(); poof && poof->GetAnimationState())
        poof->GetAnimationState()->SetAnimation(0, "animation", false);
}

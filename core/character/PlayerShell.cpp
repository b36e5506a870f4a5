#include "core/character/PlayerShell.h"

#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "engine/reflect/ClassBuilder.h"

ENGINE_DEFINE_CLASS(PlayerShell, "PlayerShell") {}
ENGINE_DEFINE_CLASS(GirlShell, "GirlShell") {}
ENGINE_DEFINE_CLASS(CubeheadShell, "CubeheadShell") {}

void PlayerShell::Awake()
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        engine::Handle<PlayerShell> self(this);
        _subscription = p->AnimationCall.Add([self](std::string key, bool toAnimator, float delta) {
            PlayerShell* s = self.Get();
            if (s && s->GetGameObject()->ActiveInHierarchy())
                s->HandleAnimationCall(key, toAnimator, delta);
        });
    }
}

void PlayerShell::OnDestroy()
{
    if (PlayerCharacter* p = PlayerCharacter::Peek())
        p->AnimationCall.Remove(_subscription);
}

/*
 * Drives one creature picture through its Animator according to Show. A copy with Show set rests
 * in Idle, then sounds and plays Appear a quarter of a second later, while the other kind goes
 * straight to Default. Disabling also splits on Show.
 */
#include "frontend/hud/CollectionAnimatorHelper.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"

ENGINE_DEFINE_CLASS(CollectionAnimatorHelper, "CollectionAnimatorHelper")
{
    builder.Field("Animator", &CollectionAnimatorHelper::Animator);
    builder.Field("Show", &CollectionAnimatorHelper::Show);
    builder.Field("SoundHelper", &CollectionAnimatorHelper::SoundHelper);
}

void CollectionAnimatorHelper::Start()
{
    if (!Show)
    {
        if (Animator)
            Animator->Play("Default");
        return;
    }
    if (Animator)
        Animator->Play("Idle");
    StartRoutine(Appear());
}

engine::Routine CollectionAnimatorHelper::Appear()
{
    co_await engine::WaitForSeconds(0.25);
    if (SoundHelperObject* sounds = SoundHelper.Get())
        sounds->OnSoundEvent("appear");
    if (Animator)
        Animator->Play("Appear");
}

void CollectionAnimatorHelper::OnDisable()
{
    // Destroying takes the whole game object, so a Show copy cannot be hidden and enabled again.
    if (Show)
        engine::Engine::Destroy(GetGameObject());
    else if (Animator)
        Animator->SetEnabled(false);
}

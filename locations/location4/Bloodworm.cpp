/*
 * Runs the sleeping bloodworm's talk and the exit from the location. A click leads to a speech
 * bubble, while an accepted coffee drop plays the outro, puts the player in a cutscene state and
 * starts Wait(). That routine lasts as long as the director's timeline, then fades out and loads
 * the next scene.
 */
#include "locations/location4/Bloodworm.h"

#include <memory>

#include "core/speech/SpeechBubble.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "locations/location4/Services.h"
#include "locations/location4/Skeletons.h"
#include "persistence/loading/LoadManager.h"

namespace location4
{

ENGINE_DEFINE_CLASS(Bloodworm, "InteractableObjects.Location4.Bloodworm")
{
    builder.Field("Animator", &Bloodworm::Animator).DontSave();
    builder.Field("Director", &Bloodworm::Director).DontSave();
    builder.Field("Bubble2", &Bloodworm::Bubble2).DontSave();
    builder.Field("SoundHelper", &Bloodworm::SoundHelper).DontSave();
}

void Bloodworm::Start()
{
    InteractableObject::Start();
    Play(Animator.Get(), "1_idle_sleep", true);
}

void Bloodworm::OnMouseClick()
{
    // While the bubble is showing, further clicks are dropped, so the talk can't be restarted
    // midway.
    if (Bubble2 && Bubble2->GetGameObject()->ActiveSelf())
        return;
    Active = true;
    InteractableObject::OnMouseClick();
}

void Bloodworm::OnUse()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p || !Bubble2)
        return;
    p->CurrentSpeechBubble = Bubble2;
    Bubble2->GetGameObject()->SetActive(true);
    p->SetTransition(Transition::PlayerTalking);
}

bool Bloodworm::OnDropObject(InventoryObjectRef obj)
{
    // The verdict is stored at the drop and read in OnDropReached(); coffee dropped in cube form
    // is refused.
    DropActive = obj && obj->Key == "Coffee" && !IsCube();
    return InteractableObject::OnDropObject(obj);
}

void Bloodworm::OnDropReached(InventoryObjectRef obj)
{
    InteractableObject::OnDropReached(obj);
    if (!DropActive)
        return;
    if (obj)
        obj->Destroy();
    if (engine::PlayableDirector* d = Director.Get())
        d->Play();
    Sound(SoundHelper.Get(), "outro");
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        p->SetCutsceneState(100500.0f, false);
        if (p->Transform)
        {
            engine::Vector3 pos = p->Transform->position();
            // Just in front of the bloodworm.
            p->Transform->SetPosition({pos.x, pos.y, GetTransform()->position().z - 0.01f});
        }
    }
    StartRoutine("Wait", Wait());
}

engine::Routine Bloodworm::Wait()
{
    // Without a director the wait is zero seconds.
    co_await engine::WaitForSeconds(Director ? Director->duration() : 0.0);
    FadeInOut* fader = FadeInOut::Instance();
    // With no fader there is no fade event to wait for, so the scene loads at once.
    if (!fader)
    {
        LoadManager::Instance()->LoadScene("CutsceneGoToLocation5", false);
        co_return;
    }
    // The handler needs its own token, which exists only once Add() returns, so both share it on
    // the heap, where it outlives this routine. Removing itself keeps later fades from loading the
    // scene again.
    auto token = std::make_shared<uint64_t>(0);
    *token = fader->FadedInDelegate.Add([token] {
        if (FadeInOut* f = FadeInOut::Instance())
            f->FadedInDelegate.Remove(*token);
        LoadManager::Instance()->LoadScene("CutsceneGoToLocation5", false);
    });
    // The fade starts after the handler is in place, so its end can't be missed.
    fader->FadeIn(false, 0.0f);
}

} // namespace location4

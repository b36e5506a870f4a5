/*
 * Watches where the player stands to put the cousin to sleep or wake him, and runs the talk when
 * he is used. Short animations are followed by their loops in OnComplete, which listens to the
 * cousin's skeleton for as long as he is there. A girl's talk first waits for her wave, tracked by
 * a second, temporary listener on the player's skeleton; the cube head goes straight to the
 * speech.
 */
#include "locations/location2/CousinBuggen.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/interaction/CharacterUtils.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Skeletons.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SaveLoadMenu.h"

namespace location2
{

ENGINE_DEFINE_CLASS(CousinBuggen, "InteractableObjects.Location2.CousinBuggen")
{
    builder.Field("Bubbles", &CousinBuggen::Bubbles).DontSave();
    builder.Field("Animator", &CousinBuggen::Animator).DontSave();
    builder.Field("MapToWatch", &CousinBuggen::MapToWatch).DontSave();
    builder.Field("SoundHelper", &CousinBuggen::SoundHelper).DontSave();
    builder.Private("_s", &CousinBuggen::_s);
}

void CousinBuggen::Start()
{
    InteractableObject::Start();
    ListenComplete(Animator.Get(), this, &CousinBuggen::OnComplete);
}

void CousinBuggen::SetSleeping(bool sleeping)
{
    // Update calls this every frame; without the early return the animation would restart each
    // time and never get past its beginning.
    if (sleeping == _s)
        return;
    _s = sleeping;
    if (sleeping)
        Play(Animator.Get(), "sleep", false);
    else
    {
        Play(Animator.Get(), "awake", false);
        if (SoundHelperObject* s = SoundHelper.Get())
            s->OnSoundEvent("wake_up");
    }
}

void CousinBuggen::Update()
{
    InteractableObject::Update();
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = input ? input->CurrentMap.Get() : nullptr;
    // He is awake only when the player is on the watched map and at vertex 0 of it. With no input
    // controller or no current map he sleeps.
    SetSleeping(!(map && map == MapToWatch.Get() && map->CurrentPlayerVertice == 0));
}

void CousinBuggen::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    // Each one-shot leads into its loop: sleep into idle_sleeping, awake into idle. Loops match no
    // name here and simply go on.
    const std::string& name = entry->AnimationName();
    if (name == "sleep")
        Play(Animator.Get(), "idle_sleeping", true);
    else if (name == "awake" || name == "transition_talk_to_idle")
        Play(Animator.Get(), "idle", true);
    else if (name == "transition_idle_to_talk")
        Play(Animator.Get(), "talk", true);
}

void CousinBuggen::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void CousinBuggen::OnUse()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    if (p->CurrentPlayerState() == PlayerState::CubeHead)
    {
        StartJunkleSpeach();
        return;
    }
    // Input stays blocked during the wave, and PlayerCompleteHandle lifts the block when it ends.
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = true;
    p->AnimationCall.Invoke("junkle_wave", false, 0.0f);
    p->SetCutsceneState(5.0f, true);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("juncle_wave");
    // Any listener left from an earlier wave is removed first, while _body still names the
    // skeleton it was attached to.
    StopListening(_body.Get(), _bodyToken);
    _body = CharacterUtils::GetCurrentAnimator();
    _bodyToken = ListenComplete(_body.Get(), this, &CousinBuggen::PlayerCompleteHandle);
}

void CousinBuggen::PlayerCompleteHandle(engine::TrackEntry* entry)
{
    // The player's skeleton completes other animations as well. The name is looked up because the
    // one actually played need not be the key "junkle_wave".
    if (!entry || entry->AnimationName() != CharacterUtils::GetValueFromDictionary("junkle_wave"))
        return;
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = false;
    // The listener must go before _body is cleared, since the handle is needed to remove it.
    // Leaving it attached would start the speech again on a later wave.
    StopListening(_body.Get(), _bodyToken);
    _bodyToken = 0;
    _body = nullptr;
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTransition(Transition::PlayerIdle);
    StartJunkleSpeach();
}

void CousinBuggen::StartJunkleSpeach()
{
    // The list in the save holds this teller at most once, however often he is talked to. Without
    // a save the bubbles still appear.
    if (SaveLoadMenu* saves = SaveLoadMenu::Instance(); saves && saves->_saveGame)
        if (!saves->_saveGame->TellersForAchieve.Contains(_teller))
            saves->_saveGame->TellersForAchieve.Add(_teller);
    if (engine::GameObject* b = Bubbles.Get())
        b->SetActive(true);
}

} // namespace location2

/*
 * A click picks the approach edge for the current form, and use plays either the failed try or the
 * real crawl, whose end is caught by OnBodyComplete. Only the crawl goes on from there: it shifts
 * the player, marks the fade, subscribes the switch callback and starts the fade. That callback
 * then changes the sound loops and, if the greeting had already played, lifts the input block.
 */
#include "locations/location2/MoveToDed.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/interaction/CharacterUtils.h"
#include "core/input/InputController.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "locations/location2/MechDed.h"
#include "locations/location2/Skeletons.h"
#include "persistence/save/CameraScreenshotManager.h"

namespace location2
{

ENGINE_DEFINE_CLASS(MoveToDed, "InteractableObjects.Location2.MoveToDed")
{
    builder.Field("ConnectedToEdgeForCube", &MoveToDed::ConnectedToEdgeForCube).DontSave();
    builder.Field("EdgeTForCube", &MoveToDed::EdgeTForCube).DontSave();
    builder.Field("ConnectedToEdgeForGirl", &MoveToDed::ConnectedToEdgeForGirl).DontSave();
    builder.Field("EdgeTForGirl", &MoveToDed::EdgeTForGirl).DontSave();
    builder.Field("SoundHelper", &MoveToDed::SoundHelper).DontSave();
    builder.Field("CameraSoundHelper", &MoveToDed::CameraSoundHelper).DontSave();
    builder.Field("MechDed", &MoveToDed::MechDed).DontSave();
}

// The edge and its position are written before the base handler runs, so that it works with the
// values of the current form. Without a player the girl's pair is used.
void MoveToDed::OnMouseClick()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p && p->CurrentPlayerState() == PlayerState::CubeHead)
    {
        ConnectedToEdge = ConnectedToEdgeForCube;
        EdgeT = EdgeTForCube;
    }
    else
    {
        ConnectedToEdge = ConnectedToEdgeForGirl;
        EdgeT = EdgeTForGirl;
    }
    InteractableObject::OnMouseClick();
}

void MoveToDed::Sound(const char* name)
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(name);
}

void MoveToDed::OnUse()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    Usable = false;
    // Kept for OnBodyComplete, which must judge the animation started here and not the form the
    // player has by then.
    _cubeTry = p->CurrentPlayerState() == PlayerState::CubeHead;
    if (_cubeTry)
    {
        p->AnimationCall.Invoke("try_crowl", true, 0.0f);
        Sound("crawling_cube");
    }
    else
    {
        p->AnimationCall.Invoke("crawling_enter", true, 0.0f);
        Sound("crawling_girl_enter");
        location2::MechDed* ded = MechDed.Get();
        _greetedBefore = ded && ded->Played();
        if (InputController* input = InputController::Instance())
            input->GlobalBlocked = true;
    }
    // An earlier subscription is dropped first, so that one completion is not handled twice. The
    // animator is looked up anew because the current one may differ from the last use.
    StopListening(_listened.Get(), _completeToken);
    _listened = CharacterUtils::GetCurrentAnimator();
    _completeToken = ListenComplete(_listened.Get(), this, &MoveToDed::OnBodyComplete);
}

void MoveToDed::OnBodyComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    // The animator can also complete other animations. The name is compared with the one mapped to
    // the key that OnUse invoked, and a mismatch leaves the subscription waiting.
    const std::string key = _cubeTry ? "try_crowl" : "crawling_enter";
    if (entry->AnimationName() != CharacterUtils::GetValueFromDictionary(key))
        return;
    StopListening(_listened.Get(), _completeToken);
    _completeToken = 0;
    _listened = nullptr;
    if (_cubeTry)
    {
        Usable = true;
        return;
    }
    Sound("crawling_girl_exit");
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->GetTransform()->Translate({50.0f, 0.0f, 0.0f});
    // Has to come before FadeIn below, since the fade handler checks this flag.
    MarkFadeAsOwn();
    // Subscribed at the first crawl and kept: the token stays nonzero, so a later crawl does not
    // switch the ambience twice.
    if (_ambienceToken == 0)
    {
        engine::Handle<MoveToDed> self(this);
        _ambienceToken = OnSwitchedDelegate.Add([self] {
            if (MoveToDed* m = self.Get())
            {
                m->SwitchAmbience();
                m->ReleaseIfGreeted();
            }
        });
    }
    FadeInOut* fader = FadeInOut::Instance();
    if (fader)
        fader->FadeSavingText();
    if (CameraScreenshotManager* screenshots = CameraScreenshotManager::Instance())
        screenshots->PrepareTexture();
    if (fader)
        fader->FadeIn(true, 0.0f);
}

void MoveToDed::MarkFadeAsOwn()
{
    // The passage's own flag, which its fade handler checks, set by its saved name as a restore
    // would set it.
    const engine::FieldInfo* f = GetClass().FindField("_usedFaid");
    // A missing field and a failed Set are both just logged; OnBodyComplete still goes on to the
    // fade.
    if (!f || !f->Set(this, engine::Value::From(true)))
        engine::Log::Error("MoveToDed: the passage has no \"_usedFaid\" flag; the crawl cannot move the player");
}

// Called from the switch callback after the ambience change, so the input block covers the whole
// crawl and the fade up to the swap.
void MoveToDed::ReleaseIfGreeted()
{
    if (!_greetedBefore)
        return;
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = false;
}

void MoveToDed::SwitchAmbience()
{
    SoundHelperObject* s = CameraSoundHelper.Get();
    if (!s)
        return;
    s->OnSoundLoopEvent("outside", false);
    s->OnSoundLoopEvent("2_1_ambience", false);
    s->OnSoundLoopEvent("inside", true);
}

} // namespace location2

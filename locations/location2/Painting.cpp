/*
 * Runs the closing scene from the click that starts it to the swap of the indoor window for the
 * outdoor one. Outro plays Alarm beside Indoor, waits for Indoor alone and then fades; the fader's
 * callback starts SwitchOutdoors. The end of the bubble arrives separately through continueScene,
 * which changes the sound. Two tokens remember the subscriptions on the bubble and the fader, and
 * zero means there is none to remove.
 */
#include "locations/location2/Painting.h"

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "core/interaction/CharacterUtils.h"
#include "core/movement/AnMovementMainObject.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Image.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "frontend/cutscenes/SpeechBubbleBig.h"
#include "locations/location2/OutroHelper1.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Painting, "InteractableObjects.Location2.Painting")
{
    builder.Field("WindowToEnable", &Painting::WindowToEnable).DontSave();
    builder.Field("WindowToDisable", &Painting::WindowToDisable).DontSave();
    builder.Field("SoundHelper", &Painting::SoundHelper).DontSave();
    builder.Field("Bubble", &Painting::Bubble).DontSave();
    builder.Field("MoveObject", &Painting::MoveObject).DontSave();
    builder.Field("SecondPartAudio", &Painting::SecondPartAudio).DontSave();
    builder.Field("JunkleOutro", &Painting::JunkleOutro).DontSave();
    builder.Field("AlarmOutro", &Painting::AlarmOutro).DontSave();
    builder.Field("BlackImg", &Painting::BlackImg).DontSave();
    builder.Field("OutroH", &Painting::OutroH).DontSave();
    builder.Method("continueScene", &Painting::continueScene);
}

void Painting::Start()
{
    InteractableObject::Start();
    // The callback holds a handle instead of a bare pointer and checks it on each call, since the
    // bubble may outlive the painting.
    engine::Handle<Painting> self(this);
    if (SpeechBubbleBig* b = Bubble.Get())
        _bubbleToken = b->OnEnd.Add([self] {
            if (Painting* p = self.Get())
                p->continueScene();
        });
}

// Both subscriptions sit on objects the painting does not own, so they are taken off here if still
// pending.
void Painting::OnDestroy()
{
    if (SpeechBubbleBig* b = Bubble.Get(); b && _bubbleToken)
        b->OnEnd.Remove(_bubbleToken);
    if (FadeInOut* fader = FadeInOut::Instance(); fader && _fadeToken)
        fader->FadedInDelegate.Remove(_fadeToken);
}

void Painting::Sound(const char* name)
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(name);
}

void Painting::OnMouseClick()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    AnMovementMainObject* chain = MoveObject.Get();
    if (p->CurrentStateID() == StateID::PlayerObjectMove && chain && chain->CurrentlyOnPlace == _outro_place)
    {
        StartRoutine("Outro", Outro());
        return;
    }
    // A click at the wrong moment sends the player's bodies a "false" animation call, but not over
    // a jump or a turn. Without a GirlShell the name is empty, matches neither test, and the call
    // goes out.
    const std::string current = p->GirlShell ? p->GirlShell->CurrentAnimationName() : std::string();
    if (current.find("jump") == std::string::npos && current != "05 - turn_around")
        p->AnimationCall.Invoke("false", false, 0.0f);
}

void Painting::continueScene()
{
    // Dropping the subscription first makes a later OnEnd pass this painting by; the cleared token
    // tells OnDestroy that nothing is left to remove.
    if (SpeechBubbleBig* b = Bubble.Get(); b && _bubbleToken)
        b->OnEnd.Remove(_bubbleToken);
    _bubbleToken = 0;
    if (SoundHelperObject* s = SoundHelper.Get())
    {
        s->OnSoundStopEvent("outro1");
        s->OnSoundEvent("outro12");
    }
}

engine::Routine Painting::Outro()
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetCutsceneState(engine::Time::time() + 1000.0f, false);
    // Alarm is started without being awaited, so its one-second wait overlaps Indoor. Indoor is
    // awaited, which holds the fade back until the last indoor animation is nearly over.
    StartRoutine("Alarm", Alarm());
    co_await StartRoutine("Indoor", Indoor());
    FadeInOut* fader = FadeInOut::Instance();
    if (!fader)
        co_return;
    fader->FadeIn(false, 0.45f);
    fader->DontContinue = true;
    engine::Handle<Painting> self(this);
    // This works once: the callback removes itself before it calls FadeOut, so later fades on the
    // shared fader do not start the outdoor half again.
    _fadeToken = fader->FadedInDelegate.Add([self] {
        Painting* p = self.Get();
        FadeInOut* f = FadeInOut::Instance();
        if (!p || !f)
            return;
        f->FadedInDelegate.Remove(p->_fadeToken);
        p->_fadeToken = 0;
        f->FadeOut();
        p->StartRoutine("SwitchOutdoors", p->SwitchOutdoors());
    });
}

engine::Routine Painting::SwitchOutdoors()
{
    // After this one-frame wait nothing else suspends the routine, so the camera reset, the
    // outdoor start and the window swap all fall in the same frame.
    co_await engine::NextFrame();
    if (engine::Camera* camera = engine::Camera::main())
        camera->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    if (engine::GameObject* w = WindowToEnable.Get())
        w->SetActive(true);
    if (OutroHelper1* outdoor = OutroH.Get())
        outdoor->Play();
    if (SoundHelperObject* s = SecondPartAudio.Get())
        s->OnSoundEvent("outro21");
    if (engine::GameObject* w = WindowToDisable.Get())
        w->SetActive(false);
}

engine::Routine Painting::Alarm()
{
    Sound("outro1");
    co_await engine::WaitForSeconds(1.0);
    Sound("alarm");
}

engine::Routine Painting::Indoor()
{
    engine::SkeletonAnimation* body = CharacterUtils::GetCurrentAnimator();
    Play(body, "NEW_outro_indoor_1_before_bubble", false, 0.0f);
    if (JunkleOutro)
    {
        JunkleOutro->GetGameObject()->SetActive(true);
        Play(JunkleOutro.Get(), "NEW_outro_indoor_1_before_bubbles", false, 0.0f);
    }
    StartRoutine("Flash", Flash());
    // The waits add up from the start of Indoor: Flash begins its tint at 0.55 s, the alarm
    // animation starts at 0.883 s and the bubble opens at 0.883 + 5.550333 = 6.433333 s.
    co_await engine::WaitForSeconds(0.883);
    Play(AlarmOutro.Get(), "animation", false, 0.0f);
    co_await engine::WaitForSeconds(5.550333);
    if (SpeechBubbleBig* b = Bubble.Get())
        b->GetGameObject()->SetActive(true);
    co_await engine::NextFrame();
    // The dialogue box stops game time: this part plays once it is closed.
    body = CharacterUtils::GetCurrentAnimator();
    engine::TrackEntry* e = Play(body, "NEW_outro_indoor_2_after_bubble2", false, 0.0f);
    Play(JunkleOutro.Get(), "NEW_outro_indoor_2_after_bubbles", false, 0.0f);
    // Ends 0.1 s before the animation does, so the fade begins over its last moments. Without a
    // track entry the wait is zero.
    co_await engine::WaitForSeconds(e ? e->AnimationDuration() - 0.1f : 0.0f);
    co_await engine::NextFrame();
}

engine::Routine Painting::Flash()
{
    co_await engine::WaitForSeconds(0.55);
    const engine::Color clear{1.0f, 1.0f, 1.0f, 0.0f};
    // Alpha is a quarter of the clamped input, so it stays between 0 and 0.25 however long a frame
    // lasts. At t = 0.1 the input is 0.4 and the alpha 0.1.
    auto tint = [this, clear](float k) {
        if (engine::Image* img = BlackImg.Get())
            img->SetColor(clear.WithAlpha(0.25f * std::clamp(k, 0.0f, 1.0f)));
    };
    float t = 0.0f;
    while (t < 0.22f)
    {
        t += engine::Time::deltaTime();
        tint(4.0f * t);
        co_await engine::NextFrame();
    }
    // The way down mirrors the way up, about 0.22 s each. The last step takes r to zero or below,
    // which the clamp turns into alpha 0, so the image ends fully transparent.
    float r = 0.22f;
    while (r > 0.0f)
    {
        r -= engine::Time::deltaTime();
        tint(4.0f * r);
        co_await engine::NextFrame();
    }
}

} // namespace location2

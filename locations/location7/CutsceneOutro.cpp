/*
 * Plays the closing scene as three routines joined by callbacks. A part ends by starting a fade
 * and adding a handler to the fader; once the fade is in, that handler starts the next part, which
 * moves the camera before fading out again. Within a part, skeleton events set off the lights and
 * the totem. The token members remember attached handlers, so that they can be taken off after
 * their work is done. The last fade loads the next scene.
 */
#include "locations/location7/CutsceneOutro.h"

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/interaction/CharacterUtils.h"
#include "engine/camera/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "locations/location7/CutsceneIntro.h"
#include "locations/location7/Lights.h"
#include "locations/location7/MoleBoard.h"
#include "locations/location7/PuzzleBoard.h"
#include "locations/location7/SoftLight.h"
#include "locations/location7/SpiritualBoard.h"
#include "persistence/loading/LoadManager.h"

namespace InteractableObjects::Location7
{

// None of these fields is saved, so a save made halfway could not bring the scene back to its
// place; sceneDelay blocks saves before anything else.
ENGINE_DEFINE_CLASS(CutsceneOutro, "InteractableObjects.Location7.CutsceneOutro")
{
    using O = CutsceneOutro;
    builder.Field("IllusionistAnimator", &O::IllusionistAnimator).DontSave();
    builder.Field("CannonAnimator", &O::CannonAnimator).DontSave();
    builder.Field("CannonBottomAnimator", &O::CannonBottomAnimator).DontSave();
    builder.Field("Totem", &O::Totem).DontSave();
    builder.Field("LeftRing", &O::LeftRing).DontSave();
    builder.Field("RightRing", &O::RightRing).DontSave();
    builder.Field("Fly", &O::Fly).DontSave();
    builder.Field("Fly2", &O::Fly2).DontSave();
    builder.Field("Totem2", &O::Totem2).DontSave();
    builder.Field("Curtains", &O::Curtains).DontSave();
    builder.Field("Prikoluha", &O::Prikoluha).DontSave();
    builder.Field("LightsLeft", &O::LightsLeft).DontSave();
    builder.Field("LightsMiddle", &O::LightsMiddle).DontSave();
    builder.Field("LightsRight", &O::LightsRight).DontSave();
    builder.Field("Mole", &O::Mole).DontSave();
    builder.Field("Puzzle", &O::Puzzle).DontSave();
    builder.Field("Spirit", &O::Spirit).DontSave();
    builder.Field("Window4", &O::Window4).DontSave();
    builder.Field("CameraPositionInitial", &O::CameraPositionInitial).DontSave();
    builder.Field("CameraPositionChanged", &O::CameraPositionChanged).DontSave();
    builder.Field("GirlLastPosition", &O::GirlLastPosition).DontSave();
    builder.Field("Intro", &O::Intro).DontSave();
    builder.Field("Main", &O::Main).DontSave();
    builder.Field("Ambient", &O::Ambient).DontSave();
    builder.Field("LightCannon1", &O::LightCannon1).DontSave();
    builder.Field("LightCannon2", &O::LightCannon2).DontSave();
    builder.Field("LightTotem1", &O::LightTotem1).DontSave();
    builder.Field("LightTotem2", &O::LightTotem2).DontSave();
}

namespace
{

constexpr const char* kOutro = "Location7_cutscene_outro";

void SetCamera(const engine::Vector3& position)
{
    if (engine::Camera* c = engine::Camera::main())
        c->GetTransform()->SetPosition(position);
}

// Seconds left of the current track-0 animation after `lead`; an animation shorter than that ends
// the wait at the next frame.
double Remaining(const engine::SkeletonAnimation* s, float lead)
{
    // AnimationDuration() is the full length, so the wait counts from the animation's start: 10 s
    // with a lead of 1.2 gives 8.8. Without a current animation the result is 0.
    const engine::TrackEntry* e = skeleton::Current(s);
    return e ? std::max(0.0f, e->AnimationDuration() - lead) : 0.0;
}

} // namespace

void CutsceneOutro::StartScene() { StartRoutine("sceneDelay", sceneDelay()); }

void CutsceneOutro::SetVolumes(float volume)
{
    if (SoundHelperObject* m = Main.Get())
        m->SetRelativeVolume("music", volume, 1.0f);
    if (SoundHelperObject* a = Ambient.Get())
        a->SetRelativeVolume("ambient", volume, 1.0f);
}

// Without a fader nothing is added and the scene goes no further. There is one token, so only one
// handler may be attached at a time. The fader's delegate can outlive this object, hence the
// handle that is checked before the call.
void CutsceneOutro::AddFadeHandler(void (CutsceneOutro::*handler)())
{
    FadeInOut* fader = FadeInOut::Instance();
    if (!fader)
        return;
    engine::Handle<CutsceneOutro> self(this);
    _fadeToken = fader->FadedInDelegate.Add([self, handler] {
        if (CutsceneOutro* o = self.Get())
            (o->*handler)();
    });
}

// A handler left in place would run again at the next fade-in and start its part a second time.
void CutsceneOutro::DropFadeHandler()
{
    if (FadeInOut* fader = FadeInOut::Instance())
        fader->FadedInDelegate.Remove(_fadeToken);
    _fadeToken = 0;
}

engine::Routine CutsceneOutro::sceneDelay()
{
    if (InputController* input = InputController::Instance())
        input->BlockSaves = true;
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetCutsceneState(100.0f, false);
    co_await engine::WaitForSeconds(1.0);
    if (PlayerCharacter* p = PlayerCharacter::Instance(); p && p->CurrentPlayerState() == PlayerState::CubeHead)
    {
        CharacterUtils::ForcePoof();
        co_await engine::WaitForSeconds(1.0);
    }
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        p->SwitchScaling();
        p->AnimationCall.Invoke("cutscene_outro", true, 0.0f);
    }
    if (CutsceneIntro* intro = Intro.Get())
        intro->TurnOffAll();
    skeleton::Play(Curtains.Get(), 0, "close", false);
    skeleton::Play(IllusionistAnimator.Get(), 0, "07 - cutscene outro", false);
    skeleton::Play(Totem.Get(), 0, kOutro, false);
    for (engine::SkeletonAnimation* s : {LeftRing.Get(), RightRing.Get(), CannonAnimator.Get(), CannonBottomAnimator.Get()})
        skeleton::Play(s, 0, kOutro, false, 0.0f);
    skeleton::Play(Fly.Get(), 0, "location7_cutscene_outro (WITH DEFAULT ROOT)", false, 0.0f);
    // Fetched after the poof and the animation call, so the handler sits on the animator that is
    // current for the outro. The member lets the removal after the wait reach the same one.
    _body = CharacterUtils::GetCurrentAnimator();
    _bodyEvents = skeleton::OnEvent(_body.Get(), this, &CutsceneOutro::handleOutroEvent);
    // The fly's animation sets the length of this part: the fade begins 1.2 s before its end. Play
    // must come first, as Remaining reads the entry on track 0.
    co_await engine::WaitForSeconds(Remaining(Fly.Get(), 1.2f));
    skeleton::RemoveEvent(_body.Get(), _bodyEvents);
    SetVolumes(0.0f);
    if (FadeInOut* fader = FadeInOut::Instance())
        fader->FadeIn(false, 0.0f);
    AddFadeHandler(&CutsceneOutro::fadedInHandle);
}

// Each tent goes dark at its own event, in whatever order the animation sends them. Names are
// compared exactly and unknown ones are ignored.
void CutsceneOutro::handleOutroEvent(engine::TrackEntry*, const engine::SkeletonEvent& e)
{
    const std::string& name = e.Name();
    if (name == "Location7outro - LIGHTS OFF")
    {
        for (Lights* string : {LightsLeft.Get(), LightsMiddle.Get(), LightsRight.Get()})
            if (string)
                string->LightsOff();
    }
    else if (name == "Location7outro - Palatka_Left_off")
    {
        if (MoleBoard* m = Mole.Get())
            m->TurnLightsOff();
    }
    else if (name == "Location7outro - Palatka_Mid_off")
    {
        if (PuzzleBoard* b = Puzzle.Get())
            b->TurnLightsOff();
    }
    else if (name == "Location7outro - Palatka_Right_off")
    {
        if (SpiritualBoard* s = Spirit.Get())
            s->TurnLightsOff();
    }
    else if (name == "Location7outro - prikoluha3 jump")
        skeleton::Play(Prikoluha.Get(), 0, "cutscene_jump", false);
}

void CutsceneOutro::fadedInHandle()
{
    DropFadeHandler();
    StartRoutine("SecondPart", SecondPart());
}

// Starts with the fade in, so the camera's jump and Window4's appearance are hidden. After the
// one-second wait the fly's animation leads: its first event starts the totem, and its completion
// starts the next fade.
engine::Routine CutsceneOutro::SecondPart()
{
    SetCamera(CameraPositionChanged);
    if (engine::GameObject* w = Window4.Get())
        w->SetActive(true);
    if (FadeInOut* fader = FadeInOut::Instance())
        fader->FadeOut();
    co_await engine::WaitForSeconds(1.0);
    skeleton::Play(Fly2.Get(), 0, "Location7_cutscene_outro_window 1_2_1  (WITH DEFAULT ROOT)", false);
    _flyEvents = skeleton::OnEvent(Fly2.Get(), this, &CutsceneOutro::flyEventHandle);
    _flyCompletions = skeleton::OnComplete(Fly2.Get(), this, &CutsceneOutro::totemPlacedHandle);
    co_await engine::NextFrame{};
}

// The event's name is not checked: the first one, whatever it is, starts the totem, and taking the
// handler off keeps later ones from restarting it.
void CutsceneOutro::flyEventHandle(engine::TrackEntry*, const engine::SkeletonEvent&)
{
    skeleton::Play(Totem2.Get(), 0, "location7_cutscene_outro", false, 0.0f);
    skeleton::RemoveEvent(Fly2.Get(), _flyEvents);
}

// Links the second part to the third: it starts the fade whose end calls fadedInHandle2, then
// takes itself off so that it runs once.
void CutsceneOutro::totemPlacedHandle(engine::TrackEntry*)
{
    if (FadeInOut* fader = FadeInOut::Instance())
        fader->FadeIn(false, 0.0f);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke("idle", false, 0.0f);
    AddFadeHandler(&CutsceneOutro::fadedInHandle2);
    skeleton::RemoveComplete(Fly2.Get(), _flyCompletions);
}

void CutsceneOutro::fadedInHandle2()
{
    DropFadeHandler();
    StartRoutine("ThirdPart", ThirdPart());
}

engine::Routine CutsceneOutro::ThirdPart()
{
    SetVolumes(0.5f);
    SetCamera(CameraPositionInitial);
    if (FadeInOut* fader = FadeInOut::Instance())
        fader->FadeOut();
    if (engine::GameObject* w = Window4.Get())
        w->SetActive(false);
    engine::SkeletonAnimation* body = nullptr;
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        if (engine::Transform* t = p->Transform.Get())
        {
            t->SetPosition(GirlLastPosition);
            t->SetLocalRotation(engine::Quaternion::Identity());
        }
        p->AnimationCall.Invoke("cutscene_outro_2", false, 0.0f);
        body = CharacterUtils::GetCurrentAnimator();
    }
    _body = body;
    // Holds the pose found 1.2 s into the animation by stopping its time for 0.8 s while the
    // picture fades back. This has to follow the animation call, which chooses the entry.
    if (engine::TrackEntry* e = skeleton::Current(body))
        e->SetTrackTime(1.2f);
    if (body)
        body->TimeScale = 0.0f;
    co_await engine::WaitForSeconds(0.8);
    if (engine::SkeletonAnimation* b = _body.Get())
        b->TimeScale = 1.0f;
    // The 1.2 s already skipped are not taken off: with a 10 s animation the wait is 6.5 s, the
    // pose is then at 7.7 s, and the fade starts about 2.3 s before the end.
    co_await engine::WaitForSeconds(Remaining(_body.Get(), 3.5f));
    if (FadeInOut* fader = FadeInOut::Instance())
    {
        fader->FadeIn(false, 0.0f);
        // Captures nothing, so the scene change does not depend on this object still being there
        // when the fade ends.
        fader->FadedInDelegate.Add([] {
            if (LoadManager* loads = LoadManager::Instance())
                loads->LoadScene("CutsceneGoToLocation6", false);
        });
    }
}

} // namespace InteractableObjects::Location7

/*
 * Plays the closing cutscene in three routines joined by fades. cutsceneProcess stages the first
 * shots, PartTwo shows the second camera position, and PartThree returns to the first one with the
 * other chameleon and then loads the next scene. FadeThen is the joint: it darkens the screen and
 * runs the next step from the fader's callback, so the camera jumps out of sight. Each following
 * part begins by fading out again. Waits and animation events set the pace within a part.
 */
#include "locations/location6/CutsceneOutro.h"

#include <memory>

#include "core/interaction/CharacterUtils.h"
#include "engine/camera/Camera.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"
#include "persistence/loading/LoadManager.h"

namespace location6
{

ENGINE_DEFINE_CLASS(CutsceneOutro, "Location6.CutsceneOutro")
{
    builder.Field("soundHelper", &CutsceneOutro::soundHelper).DontSave();
    builder.Field("Babka", &CutsceneOutro::Babka).DontSave();
    builder.Field("Fly", &CutsceneOutro::Fly).DontSave();
    builder.Field("Fly2", &CutsceneOutro::Fly2).DontSave();
    builder.Field("Chameleon", &CutsceneOutro::Chameleon).DontSave();
    builder.Field("Chameleon2", &CutsceneOutro::Chameleon2).DontSave();
    builder.Field("Totem", &CutsceneOutro::Totem).DontSave();
    builder.Field("Window4", &CutsceneOutro::Window4).DontSave();
    builder.Field("CameraPositionInitial", &CutsceneOutro::CameraPositionInitial).DontSave();
    builder.Field("CameraPositionChanged", &CutsceneOutro::CameraPositionChanged).DontSave();
    builder.Method("StartScene", &CutsceneOutro::StartScene);
    builder.Method("ContinueScene", &CutsceneOutro::ContinueScene);
}

namespace
{

constexpr const char* kNextScene = "CutsceneGoToLocation4";

void PlayNoMix(engine::SkeletonAnimation* s, const char* name, bool loop)
{
    if (engine::TrackEntry* e = Play(s, 0, name, loop))
        e->SetMixDuration(0.0f);
}

} // namespace

void CutsceneOutro::StartScene() { StartRoutine("cutsceneProcess", cutsceneProcess()); }

void CutsceneOutro::FadeThen(std::function<void()> then)
{
    FadeInOut* fader = FadeInOut::Instance();
    if (!fader)
    {
        // With no fader the step runs at once, so the scene still moves on, just without the
        // darkening.
        then();
        return;
    }
    // The callback needs its own token to unsubscribe, but Add returns that token only after the
    // callback is built. The shared pointer lets it be filled in afterwards.
    auto token = std::make_shared<engine::Event<>::Token>(0);
    engine::Handle<FadeInOut> f(fader);
    engine::Handle<CutsceneOutro> self(this);
    *token = fader->FadedInDelegate.Add([f, self, token, then = std::move(then)] {
        // The callback must fire once only. Left subscribed, the step that starts PartTwo would
        // run again at the second fade. The handles cover a fader or cutscene that has gone by the
        // time the fade ends.
        if (FadeInOut* fd = f.Get())
            fd->FadedInDelegate.Remove(*token);
        if (self.Get())
            then();
    });
    fader->FadeIn(false, 0.0f);
}

void CutsceneOutro::MoveCamera(engine::Vector3 to)
{
    if (engine::Camera* c = engine::Camera::main())
        c->GetTransform()->SetPosition(to);
}

engine::Routine CutsceneOutro::cutsceneProcess()
{
    SetGlobalBlocked(true);
    Call("idle", false);
    co_await engine::WaitForSeconds(2.0);
    // Done before the outro animations start and before the current body animator is fetched for
    // the listener below. It makes the opening a second longer.
    if (IsCube())
    {
        CharacterUtils::ForcePoof();
        co_await engine::WaitForSeconds(1.0);
    }
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p)
        p->SetCutsceneState(300.0f, false);
    Play(Chameleon.Get(), 0, "cutscene_outro_1", false);
    Play(Fly.Get(), 0, "location6_cutscene_outro (WITH DEFAULT ROOT)2", false);
    Call("outro1", false);
    if (p)
        p->GetTransform()->Translate({0, 0, 1});
    // The first event of any name ends this listener: neither argument is looked at.
    UntilEvent(CharacterUtils::GetCurrentAnimator(), this, [this](engine::TrackEntry*, const engine::SkeletonEvent&) {
        Attach(Babka.Get(), "part", "");
        Attach(Babka.Get(), "thread", "");
        return true;
    });
    co_await engine::WaitForSeconds(7.5);
    Play(Babka.Get(), 0, "outro_idle_to_shock", false);
    // The looping shock is queued behind the one-time transition with a delay of 0.8 and a blend
    // of 0.2, so it needs no completion listener.
    if (engine::SkeletonAnimation* b = Babka.Get(); b && b->GetAnimationState())
        b->GetAnimationState()->AddAnimation(0, "outro_shock", true, 0.8f)->SetMixDuration(0.2f);
    // Together with the 7.5 seconds above, the fade begins 17.5 seconds after "outro1" starts.
    // These waits are fixed and do not follow the animation lengths, so a retimed animation needs
    // them changed too.
    co_await engine::WaitForSeconds(10.0);
    FadeThen([this] {
        MoveCamera(CameraPositionChanged);
        StartRoutine("PartTwo", PartTwo());
    });
}

engine::Routine CutsceneOutro::PartTwo()
{
    SetActive(Window4.Get(), true);
    if (FadeInOut* f = FadeInOut::Instance())
        f->FadeOut();
    co_await engine::WaitForSeconds(1.0);
    Play(Fly2.Get(), 0, "Location6_cutscene_outro_window 1_2_1  (WITH DEFAULT ROOT)", false);
    Sound(soundHelper.Get(), "totem_fly");
    // The totem moves on the first event of the flight animation, which ties it to the flight and
    // not to a timer.
    UntilEvent(Fly2.Get(), this, [this](engine::TrackEntry*, const engine::SkeletonEvent&) {
        PlayNoMix(Totem.Get(), "location6_cutscene_outro", false);
        return true;
    });
    // The end of the flight, not a wait, leads to the third part. The player's idle is called at
    // once, while the fade is still starting.
    UntilComplete(Fly2.Get(), this, [this](engine::TrackEntry*) {
        FadeThen([this] {
            MoveCamera(CameraPositionInitial);
            StartRoutine("PartThree", PartThree());
        });
        Call("idle", false);
        return true;
    });
    co_await engine::NextFrame();
}

engine::Routine CutsceneOutro::PartThree()
{
    if (FadeInOut* f = FadeInOut::Instance())
        f->FadeOut();
    SetActive(Window4.Get(), false);
    // The chameleons are exchanged in the same step that starts the fade-out, with no wait
    // between, so the picture is rebuilt before time passes.
    if (engine::SkeletonAnimation* c = Chameleon.Get())
        c->GetGameObject()->SetActive(false);
    if (engine::SkeletonAnimation* c = Chameleon2.Get())
        c->GetGameObject()->SetActive(true);
    PlayNoMix(Chameleon2.Get(), "animation", true);
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundLoopEvent("dragon", true);
    PlayNoMix(Babka.Get(), "outro_laugh", true);
    Sound(soundHelper.Get(), "outro_babka");
    Call("idle", false);
    co_await engine::WaitForSeconds(2.0);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTransitionForce(Transition::PlayerIdle);
    // The walking target is given two frames after the forced idle, not in the same step as the
    // transition.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTarget(3, 1.0f);
    SetGlobalBlocked(true);
    co_await engine::WaitForSeconds(5.0);
    // Lifted before the last fade so that the block is not left set when the next scene loads.
    SetGlobalBlocked(false);
    FadeThen([] {
        if (LoadManager* loads = LoadManager::Instance())
            loads->LoadScene(kNextScene, false);
    });
}

} // namespace location6

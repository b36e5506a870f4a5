/*
 * Plays a timed intro once and then leaves the player at a fixed spot. Start either jumps to the
 * end result through CheckoutSave, when _finish is set, or starts Wait, which leads the sequence.
 * Wait runs the sounds alongside and waits for noTimelinaCor, where the actors are started one
 * after another by fixed delays. It then swaps ToDisable for ToEnable, places the player and sets
 * _finish last.
 */
#include "locations/location2/Location2IntroCutscene.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/IntroAutosave.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Location2IntroCutscene, "InteractableObjects.Location2.Location2IntroCutscene")
{
    builder.Field("ToEnable", &Location2IntroCutscene::ToEnable).DontSave();
    builder.Field("ToDisable", &Location2IntroCutscene::ToDisable).DontSave();
    builder.Field("PlayerPos", &Location2IntroCutscene::PlayerPos).DontSave();
    builder.Field("SoundHelper", &Location2IntroCutscene::SoundHelper).DontSave();
    builder.Field("IntroGirl1", &Location2IntroCutscene::IntroGirl1).DontSave();
    builder.Field("IntroGirl2", &Location2IntroCutscene::IntroGirl2).DontSave();
    builder.Field("IntroDed", &Location2IntroCutscene::IntroDed).DontSave();
    builder.Field("IntroDoor", &Location2IntroCutscene::IntroDoor).DontSave();
    builder.Field("IntroSelector", &Location2IntroCutscene::IntroSelector).DontSave();
    builder.Field("IntroMole", &Location2IntroCutscene::IntroMole).DontSave();
    builder.Field("IntroTube", &Location2IntroCutscene::IntroTube).DontSave();
    builder.Field("IntroTarget", &Location2IntroCutscene::IntroTarget).DontSave();
    builder.Field("BubbleGO", &Location2IntroCutscene::BubbleGO).DontSave();
    builder.Private("_finish", &Location2IntroCutscene::_finish);
}

namespace
{

void Activate(const engine::Handle<engine::GameObject>& o, bool on)
{
    if (engine::GameObject* g = o.Get())
        g->SetActive(on);
}

// A newly shown actor spends its first moment off to the right of the scene.
void ShowActor(engine::SkeletonAnimation* actor, const char* animation)
{
    if (!actor)
        return;
    // World position, while Home sets the local one; Home therefore returns the actor to its
    // parent's origin.
    actor->GetTransform()->SetPosition({100.0f, 0.0f, 0.0f});
    actor->GetGameObject()->SetActive(true);
    Play(actor, animation, false, 0.0f);
}

void Home(engine::SkeletonAnimation* actor)
{
    if (actor)
        actor->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

} // namespace

void Location2IntroCutscene::Start()
{
    if (_finish)
    {
        CheckoutSave();
        return;
    }
    // The same steps as every later location's intro autosave.
    StartRoutine("autoSaveDelay", IntroAutosave::Run());
    StartRoutine("Wait", Wait());
    // Keeps the player far from the scene until PlacePlayer brings them to PlayerPos.
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->GetTransform()->SetPosition({1000500.0f, 0.0f, 0.0f});
}

// Makes the same swap of objects as the end of Wait, then puts the skeleton under ToEnable on the
// last frame of _end_pose instead of playing it.
void Location2IntroCutscene::CheckoutSave()
{
    Activate(ToDisable, false);
    Activate(ToEnable, true);
    if (engine::GameObject* on = ToEnable.Get())
        ShowLastFrame(on->GetComponentInChildren<engine::SkeletonAnimation>(), _end_pose);
}

void Location2IntroCutscene::PlacePlayer()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p && PlayerPos)
        p->GetTransform()->SetPosition(PlayerPos->position());
}

engine::Routine Location2IntroCutscene::Wait()
{
    co_await engine::NextFrame();
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        // The negative x mirrors the player, at half size.
        p->GetTransform()->SetLocalScale({-0.5f, 0.5f, 1.0f});
        p->SetCutsceneState(30.0f, false);
    }
    // Not awaited, so it runs in parallel with the actors; the next line does wait for its routine
    // to end.
    StartRoutine("IntroSoundJuncle", IntroSoundJuncle());
    co_await StartRoutine("noTimelinaCor", noTimelinaCor());
    Activate(ToDisable, false);
    PlacePlayer();
    // Each link is tested in turn, so a player without a shell, animator or skeleton just skips
    // the pose reset.
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        if (GirlShell* g = p->GirlShell.Get(); g && g->Animator && g->Animator->GetSkeleton())
            g->Animator->GetSkeleton()->SetToSetupPose();
    Activate(ToEnable, true);
    // A missing player also counts as having left idle, otherwise the wait below would never end.
    auto leftIdle = [] {
        PlayerCharacter* p = PlayerCharacter::Instance();
        return !p || p->CurrentStateID() != StateID::PlayerIdle;
    };
    co_await engine::WaitUntil(leftIdle);
    // Puts the player on PlayerPos again, undoing any movement since the first placement.
    PlacePlayer();
    // Set at the very end: while it is false, Start plays the intro from the beginning.
    _finish = true;
}

// Timed on its own clock, at 3.0 s and about 12.18 s. These match IntroDed starting and IntroGirl2
// appearing in noTimelinaCor, so delays changed there need changing here too.
engine::Routine Location2IntroCutscene::IntroSoundJuncle()
{
    co_await engine::WaitForSeconds(3.0);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("cutscene_intro_1");
    co_await engine::WaitForSeconds(9.183);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("cutscene_intro_2");
}

// Each wait counts from the previous step, so altering one shifts everything after it. Together
// they come to about 29.9 s.
engine::Routine Location2IntroCutscene::noTimelinaCor()
{
    Play(IntroDoor.Get(), "cut_scene_intro_opened", false, 0.0f);
    co_await engine::WaitForSeconds(3.0);
    Play(IntroDed.Get(), "cut_scene_intro", false, 0.0f);
    co_await engine::WaitForSeconds(3.86);
    Play(IntroDoor.Get(), "cut_scene_intro_close", false, 0.0f);
    co_await engine::WaitForSeconds(0.3167);
    Play(IntroTarget.Get(), "door-close_cutscene", false, 0.0f);
    co_await engine::WaitForSeconds(1.033);
    Play(IntroMole.Get(), "cut_scene_intro", false, 0.0f);
    co_await engine::WaitForSeconds(1.116);
    Play(IntroTube.Get(), "cut_scene_intro", false, 0.0f);
    co_await engine::WaitForSeconds(1.667);
    Play(IntroSelector.Get(), "cut_scene_intro", false, 0.0f);
    co_await engine::WaitForSeconds(1.183);
    ShowActor(IntroGirl2.Get(), _end_pose);
    // Leaves the new animation 0.02 s to take hold while the actor is still out of place, before
    // Home brings it in.
    co_await engine::WaitForSeconds(0.02);
    Home(IntroGirl2.Get());
    co_await engine::WaitForSeconds(4.763);
    ShowActor(IntroGirl1.Get(), "NEW_Location_2-1 - 1-cut_scene_intro (WITH root animation)");
    co_await engine::WaitForSeconds(0.02);
    Home(IntroGirl1.Get());
    co_await engine::WaitForSeconds(12.914);
    Activate(BubbleGO, true);
    // One frame with BubbleGO and the actors both active, so that the bubble is there before they
    // are hidden.
    co_await engine::NextFrame();
    for (engine::SkeletonAnimation* actor : {IntroGirl1.Get(), IntroGirl2.Get()})
        if (actor)
            actor->GetGameObject()->SetActive(false);
    // Lets a frame pass with the actors hidden before Wait goes on to swap the scene objects.
    co_await engine::NextFrame();
}

} // namespace location2

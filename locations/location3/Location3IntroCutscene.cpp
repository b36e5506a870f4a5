/*
 * Plays the arrival scene as a timed coroutine when Play is set, and otherwise puts the scene
 * straight into its final poses. Start makes that choice; the coroutine clears the flag, so a
 * later start from a save takes the short path. Both paths share the placing of the fake player
 * and finish with the player moved from the arrival point to the start position. During the scene,
 * the trader's skeleton events drive the safe through a listener that removes itself after one
 * use.
 */
#include "locations/location3/Location3IntroCutscene.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/speech/SpeechBubble.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/IntroAutosave.h"
#include "locations/location3/Trader.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Location3IntroCutscene, "InteractableObjects.Location3.Location3IntroCutscene")
{
    // The trader must be started before the hills check his state.
    builder.ExecutionOrder(-10);
    builder.Field("PlayerStartPosition", &Location3IntroCutscene::PlayerStartPosition).DontSave();
    builder.Field("FakePlayerStartPosition", &Location3IntroCutscene::FakePlayerStartPosition).DontSave();
    builder.Field("FakePlayer", &Location3IntroCutscene::FakePlayer).DontSave();
    builder.Field("Trader", &Location3IntroCutscene::Trader).DontSave();
    builder.Field("Dama", &Location3IntroCutscene::Dama).DontSave();
    builder.Field("Safe", &Location3IntroCutscene::Safe).DontSave();
    builder.Field("TraderS", &Location3IntroCutscene::TraderS).DontSave();
    builder.Field("DamaBubble", &Location3IntroCutscene::DamaBubble).DontSave();
    builder.Field("TraderBubble", &Location3IntroCutscene::TraderBubble).DontSave();
    builder.Field("SoundHelper", &Location3IntroCutscene::SoundHelper).DontSave();
    // Play has no DontSave, unlike the fields above, because its cleared value must survive a
    // reload for the intro to be skipped.
    builder.Field("Play", &Location3IntroCutscene::Play);
}

namespace
{
engine::Transform* PlayerTransform()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p ? p->Transform.Get() : nullptr;
}

void ActivateBubble(SpeechBubble* bubble)
{
    if (bubble)
        bubble->GetGameObject()->SetActive(true);
}
} // namespace

void Location3IntroCutscene::Start()
{
    if (Play)
    {
        StartRoutine("IntroAutosave", IntroAutosave::Run());
        StartRoutine("Intro", Intro());
        if (engine::Transform* t = PlayerTransform())
            t->SetPosition({kArrivalX, 0.0f, 0.0f});
        return;
    }
    Skipped();
}

void Location3IntroCutscene::Skipped()
{
    if (engine::SkeletonAnimation* dama = Dama.Get())
        dama->GetGameObject()->SetActive(false);
    PlayAtEnd(FakePlayer.Get(), 0, "Location_3_cutscene_intro_muhocopter", 0.0f);
    PlaceFakePlayer();
    // Qualified, because the member Trader hides the class of the same name here.
    if (Location3::Trader* trader = TraderS.Get())
        trader->HandStart();
    // A player saved at the arrival point, x = -50, is left of -25 and gets moved; one saved at x
    // = 3 stays there.
    if (engine::Transform* t = PlayerTransform(); t && t->position().x < kMoveBelowX)
        t->SetPosition(PlayerStartPosition);
}

void Location3IntroCutscene::PlaceFakePlayer()
{
    if (engine::SkeletonAnimation* f = FakePlayer.Get())
        f->GetGameObject()->GetTransform()->SetPosition(FakePlayerStartPosition);
}

void Location3IntroCutscene::OnTraderEvent()
{
    Location3::Play(Safe.Get(), 0, "Location_3_cutscene_intro", false, 0.0f);
    // Dropping the listener here limits the safe to the trader's first event.
    _safeHandler.Remove();
}

// The waits add up to 45.5 seconds plus two frames. They run one after another, so changing one
// shifts every later cue.
engine::Routine Location3IntroCutscene::Intro()
{
    // Cleared before the first wait, so a save made later in the intro already holds false.
    Play = false;
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetCutsceneState(45.0f, false);
    co_await engine::NextFrame();

    Location3::Play(Dama.Get(), 0, "animation3", false, 0.0f);
    Location3::Play(Trader.Get(), 0, "idle (KOBRASTIN SLOW)", false, 0.0f);
    co_await engine::WaitForSeconds(1.0);

    Sound(SoundHelper.Get(), "cutscene_intro_1");
    Location3::Play(Trader.Get(), 0, "Location_3_CUTSCENE_INTRO", false, 0.35f);
    _safeHandler.Listen(Trader.Get(), SkeletonListener::Kind::Event, this,
                        [](Location3IntroCutscene& self, engine::TrackEntry*, const engine::SkeletonEvent*) {
                            // An event that still arrives after the removal finds the listener
                            // inactive and is ignored.
                            if (self._safeHandler.Active())
                                self.OnTraderEvent();
                        });
    Location3::Play(Dama.Get(), 0, "animation3", false, 1.0f);
    ActivateBubble(DamaBubble.Get());
    co_await engine::WaitForSeconds(15.0);

    ActivateBubble(TraderBubble.Get());
    co_await engine::WaitForSeconds(20.8);

    if (Location3::Trader* trader = TraderS.Get())
        trader->EndCutscene();
    Location3::Play(FakePlayer.Get(), 0, "Location_3_cutscene_intro_muhocopter", false, 0.0f);
    Sound(SoundHelper.Get(), "cutscene_intro_2");
    // Gives the new animation a frame to take hold before the object is moved.
    co_await engine::NextFrame();

    PlaceFakePlayer();
    co_await engine::WaitForSeconds(7.0);

    Location3::Play(Body(), 0, "Location_3_cutscene_intro_walk", false, 0.0f);
    co_await engine::WaitForSeconds(0.2);

    // The walk has been started 0.2 seconds earlier, at the arrival point. The player is looked up
    // again because pointers from before a wait may no longer be valid.
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        if (engine::Transform* t = p->Transform.Get())
            t->SetPosition(PlayerStartPosition);
        if (!p->RightOriented)
            p->SwitchScaling();
    }
    co_await engine::WaitForSeconds(1.5);
}

} // namespace InteractableObjects::Location3

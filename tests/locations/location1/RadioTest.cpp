/*
 * Checks the radio's opening sequence, its later on and off taps, and how it restores from a save,
 * together with the dog that falls when it first plays. SetUp creates the skeletons and sound
 * helpers, which stay shared by all radios built in a test, while MakeRadio builds a new dog and
 * radio with chosen saved values and starts them. Tests tap the radio directly and watch simulated
 * time, reading animations, sound requests and states. A test that builds several radios switches
 * the old one off first, since they drive the same skeletons.
 */
#include "locations/location1/Dog.h"
#include "locations/location1/Radio.h"
#include "locations/location1/Table.h"
#include "tests/locations/location1/BodiesScene.h"

#include "engine/core/Time.h"

using location1::Dog;
using location1::Radio;

namespace
{

class RadioTest : public BodiesScene
{
protected:
    void SetUp() override
    {
        // The base setup has to run first, as the lines below already rely on the scene it
        // prepares.
        BodiesScene::SetUp();
        radioSkeleton = Skeleton("RadioSkeleton", {{"animation", 1.0f}, {"off", 0.5f}});
        dogSkeleton = Skeleton("DogSkeleton", {{"01 - intro_idle", 1.0f}, {"02 - fall", 1.0f}, {"03 - fell_idle", 1.0f}});
        sounds = Sounds("RadioSounds");
        door = Sounds("DoorSounds");
        effect = engine::GameObject::Create("Effect");
        effect->SetActive(false);
    }

    // A radio (and its dog) restored with these saved values, started.
    Radio* MakeRadio(StateID state = StateID::ObjectInitial, bool activated = false, bool first = false)
    {
        auto* dogObject = engine::GameObject::Create("Dog");
        // The dog member points at the newest dog; those made by earlier calls are no longer
        // reachable through it.
        dog = dogObject->AddComponent<Dog>();
        dog->Animator = dogSkeleton;
        auto* o = engine::GameObject::Create("Radio");
        // The radio is inactive until its references and saved values are set, so its startup acts
        // on the restored state and not on the defaults.
        o->SetActive(false);
        Radio* r = o->AddComponent<Radio>();
        r->Animator = radioSkeleton;
        r->Dog = dog;
        r->EffectObject = effect;
        r->SoundHelper = sounds;
        r->DoorHelper = door;
        r->CurrentState = state;
        SetField(r, "_activated", activated);
        SetField(r, "_firstActivated", first);
        o->SetActive(true);
        E().Step();
        return r;
    }

    engine::SkeletonAnimation* radioSkeleton = nullptr;
    engine::SkeletonAnimation* dogSkeleton = nullptr;
    SoundHelperObject* sounds = nullptr;
    SoundHelperObject* door = nullptr;
    engine::GameObject* effect = nullptr;
    Dog* dog = nullptr;
};

TEST_F(RadioTest, FirstTapRunsTheOpeningOnItsClock)
{
    Radio* radio = MakeRadio();
    radio->OnMouseClick();
    EXPECT_EQ(Playing(girl), "Level 1-0 - radio");
    EXPECT_EQ(Requests(sounds), std::vector<std::string>{"first"});
    EXPECT_EQ(radio->CurrentState, StateID::ObjectInteracted1);

    // The switch-on falls between 2.75 and 2.85 seconds after the tap. The state has already
    // changed at the tap, so the state alone does not tell whether the radio is playing.
    StepSeconds(2.75);
    EXPECT_EQ(Playing(radioSkeleton), "");
    StepSeconds(0.1);
    EXPECT_EQ(Playing(radioSkeleton), "animation");
    EXPECT_TRUE(Requested(sounds, "on"));
    EXPECT_TRUE(Requested(sounds, "music loop"));
    EXPECT_TRUE(Requested(sounds, "jump loop"));
    EXPECT_TRUE(effect->ActiveSelf());

    EXPECT_EQ(Playing(dogSkeleton), "01 - intro_idle");
    // The dog's intro lasts 1.0 second. It is still playing at the switch-on, and a second later
    // the fall has begun and the door's clock has been told to stop.
    StepSeconds(1.0);
    EXPECT_EQ(Playing(dogSkeleton), "02 - fall");
    EXPECT_TRUE(Requested(door, "clock stop"));
}

// A player state and whether a tap made in that state is accepted. It sits in this file's unnamed
// namespace, so it does not clash with a type of the same name in another test file.
struct TapCase
{
    StateID player;
    bool taken;
};

TEST_F(RadioTest, FirstTapOnlyWhileIdleLaterTapsNotWhileAnimatingOrInCutscene)
{
    const TapCase first[] = {{StateID::PlayerIdle, true}, {StateID::PlayerMove, false},
                             {StateID::PlayerAnimating, false}, {StateID::PlayerCutscene, false}};
    for (const TapCase& c : first)
    {
        Radio* radio = MakeRadio();
        // The cast relies on each StateID used here having the same number as its Transition.
        // Renumbering one enumeration without the other would send the player to the wrong state.
        player->Fsm->PerformTransition(static_cast<Transition>(c.player));
        radio->OnMouseClick();
        EXPECT_EQ(radio->CurrentState == StateID::ObjectInteracted1, c.taken) << static_cast<int>(c.player);
        // Switching the old radio off and returning the player to idle gives the next pass a clean
        // start.
        radio->GetGameObject()->SetActive(false);
        player->Fsm->PerformTransition(Transition::PlayerIdle);
    }
    const TapCase later[] = {{StateID::PlayerIdle, true}, {StateID::PlayerMove, true},
                             {StateID::PlayerAnimating, false}, {StateID::PlayerCutscene, false}};
    for (const TapCase& c : later)
    {
        // Restored as switched on with the opening already done, so an accepted tap turns it off
        // and gives ObjectInteracted2. Unlike the first tap, this one is also accepted while the
        // player is moving.
        Radio* radio = MakeRadio(StateID::ObjectInteracted1, true, true);
        player->Fsm->PerformTransition(static_cast<Transition>(c.player));
        radio->OnMouseClick();
        EXPECT_EQ(radio->CurrentState == StateID::ObjectInteracted2, c.taken) << static_cast<int>(c.player);
        radio->GetGameObject()->SetActive(false);
        player->Fsm->PerformTransition(Transition::PlayerIdle);
    }
}

TEST_F(RadioTest, SecondTapInsideTheWaitSwitchesOnAtOnceAndTheWaitSwitchesOff)
{
    Radio* radio = MakeRadio();
    radio->OnMouseClick();
    ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 2.0));
    // The second tap must come before the opening's delayed switch-on, so the test stops here if
    // the player became idle too late for that.
    ASSERT_LT(engine::Time::time(), 2.5f);
    radio->OnMouseClick();
    E().Step();
    EXPECT_EQ(Playing(radioSkeleton), "animation");
    EXPECT_TRUE(effect->ActiveSelf());
    // Carries the clock past the end of the opening's wait. The wait toggles the radio instead of
    // forcing it on, so a radio already switched on by the second tap goes off.
    StepSeconds(1.5);
    EXPECT_EQ(Playing(radioSkeleton), "off");
    EXPECT_TRUE(Requested(sounds, "off"));
    EXPECT_TRUE(Requested(sounds, "music stop"));
    // The dog still falls, once.
    EXPECT_EQ(dog->CurrentState, StateID::ObjectInteracted1);
}

TEST_F(RadioTest, RestoredRadioPlaysItsLoopAndNeverDropsTheDogAgain)
{
    Radio* on = MakeRadio(StateID::ObjectInteracted1, true, true);
    EXPECT_EQ(Playing(radioSkeleton), "animation");
    EXPECT_TRUE(Requested(sounds, "music loop"));
    // This tap turns the restored radio off and the next one turns it on again. Because the first
    // activation was saved as done, the second switch-on leaves the dog in ObjectInitial and the
    // door's clock untouched.
    on->OnMouseClick();
    E().Step();
    EXPECT_EQ(Playing(radioSkeleton), "off");
    on->OnMouseClick();
    StepSeconds(2.0);
    EXPECT_EQ(Playing(radioSkeleton), "animation");
    EXPECT_EQ(dog->CurrentState, StateID::ObjectInitial);
    EXPECT_FALSE(Requested(door, "clock stop"));

    on->GetGameObject()->SetActive(false);
    Radio* off = MakeRadio(StateID::ObjectInteracted2, false, true);
    EXPECT_EQ(off->CurrentState, StateID::ObjectInteracted2);
}

TEST_F(RadioTest, TableSwallowsTaps)
{
    auto* table = AddInteractable<location1::Table>("Table", 1, 0.5f);
    E().Step();
    table->OnMouseClick();
    E().Step();
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
    // The empty check comes first because calling back on an empty list is undefined. A swallowed
    // tap causes neither a walk nor a refusal.
    EXPECT_TRUE(Broadcasts().empty() || Broadcasts().back() != "false");
    EXPECT_EQ(FalseGestures(), 0);
}

TEST_F(RadioTest, ASwitchedOffRadioBringsTheMusicBackUnlessItsPlayerIsOffToo)
{
    Radio* radio = MakeRadio();
    SoundHelperObject* music = Sounds("Music");
    // The music starts at a relative volume of 0, so reaching 1 within 0.4 seconds can only come
    // from switching the radio off.
    music->AudioClipToRelativeDictionary.Set("music", 0.0f);
    radio->MusicHelper = music;
    radio->GetGameObject()->SetActive(false);
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(*music->AudioClipToRelativeDictionary.Find("music"), 1.0f);

    radio->GetGameObject()->SetActive(true);
    // Put back to 0 so that the second half cannot pass or fail on the volume left by the first.
    music->AudioClipToRelativeDictionary.Set("music", 0.0f);
    // A closing scene switches the music player off first: nothing to fade, nothing logged.
    music->GetGameObject()->SetActive(false);
    radio->GetGameObject()->SetActive(false);
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(*music->AudioClipToRelativeDictionary.Find("music"), 0.0f);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 0u);
}

} // namespace

/*
 * Checks the small components that drive sounds from other game events: animation starts, a door's
 * exit, a local ambience, the player's height on a ladder and a volume slider. A test builds a
 * SoundHelperObject with the fixture's Helper, fills in the fields of the component and lets the
 * engine run so that the component can start and react. The results are read back as requested
 * clip names, as relative volumes in the helper's dictionary, or from the audio source that plays
 * the clip.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/audio/AudioSlider.h"
#include "core/audio/PlayerSounds.h"
#include "core/audio/SoundChanger.h"
#include "core/audio/SoundOnAnimationStartHelper.h"
#include "core/audio/SoundOnLadderAdjuster.h"
#include "core/audio/SwitchSound.h"
#include "core/input/InputController.h"
#include "core/movement/NoStateWindowMove.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/camera/Camera.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/SceneLoader.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/interface/RectTransform.h" // Slider.h needs it complete
#include "engine/widgets/Slider.h"
#include "tests/core/audio/SoundFixture.h"

using engine::GameObject;
using engine::LogLevel;

namespace
{

class SoundUtilitiesTest : public SoundFixture
{
protected:
    // A skeleton with the animations "L1_walk", "L1_jump" and "idle".
    engine::SkeletonAnimation* Skeleton(GameObject* on)
    {
        auto doc = nlohmann::json::parse(R"({"animations": [
            {"name": "L1_walk", "duration": 1}, {"name": "L1_jump", "duration": 1}, {"name": "idle", "duration": 1}]})");
        auto data = engine::SkeletonJson::Read(doc, "rig", "rig.json");
        // The object is inactive while the component is added, so DataAsset is already set when
        // activation wakes the skeleton.
        on->SetActive(false);
        auto* s = on->AddComponent<engine::SkeletonAnimation>();
        s->DataAsset = engine::SkeletonDataAsset::FromData(data);
        on->SetActive(true);
        // Initialize is called at once because the tests go on to use the animation state of the
        // returned skeleton.
        s->Initialize();
        return s;
    }
};

TEST_F(SoundUtilitiesTest, PlayerSoundsAddsTheClipsOfItsAnimationsAndPlaysThemOnStart)
{
    // The helper starts with L1_jump alone, so L1_walk can only get into its dictionary through
    // the component under test.
    SoundHelperObject* h = Helper("Girl", {{"L1_jump", 1}});
    engine::SkeletonAnimation* skeleton = Skeleton(h->GetGameObject());
    auto* sounds = h->GetGameObject()->AddComponent<PlayerSounds>();
    sounds->Animator = skeleton;
    sounds->ScenePrefix = "L1_";
    sounds->AddClips = true;
    // Four entries go in and two remain, L1_walk and idle, which both name an animation of the
    // rig. The unknown x is listed twice but logged once.
    sounds->Clips = engine::List<std::shared_ptr<engine::AudioClip>>::New({Clip("L1_walk"), Clip("x"), Clip("idle"), Clip("x")});
    E().Step();

    EXPECT_EQ(Logs().Texts(LogLevel::Info), (std::vector<std::string>{"No anim for x found : Girl"}));
    EXPECT_EQ(sounds->Clips.Count(), 2u);
    EXPECT_TRUE(h->StringToAudioClipDictionary.ContainsKey("L1_walk"));
    EXPECT_FALSE(h->StringToAudioClipDictionary.ContainsKey("x"));

    // SetAnimation raises the start event before it returns, so the request is checked without
    // stepping a frame.
    skeleton->GetAnimationState()->SetAnimation(0, "L1_walk", true);
    EXPECT_EQ(h->Requested(), (std::vector<std::string>{"L1_walk"}));
    skeleton->GetAnimationState()->SetAnimation(0, "idle", true); // a sound, but not of this scene
    // L1_jump was never in Clips. It plays because the helper already knew the clip and the name
    // carries the scene prefix.
    skeleton->GetAnimationState()->SetAnimation(0, "L1_jump", false);
    EXPECT_EQ(h->Requested(), (std::vector<std::string>{"L1_walk", "L1_jump"}));

    engine::Engine::Destroy(sounds);
    // The step lets the destruction take effect. If the handler were still subscribed afterwards,
    // the next start of L1_walk would add a third request.
    E().Step();
    skeleton->GetAnimationState()->SetAnimation(0, "L1_walk", true);
    EXPECT_EQ(h->Requested().size(), 2u) << "the handler went with the component";
}

TEST_F(SoundUtilitiesTest, SoundOnAnimationStartPlaysTheMappedSound)
{
    SoundHelperObject* h = Helper("Prop", {{"whoosh", 1}});
    engine::SkeletonAnimation* skeleton = Skeleton(h->GetGameObject());
    auto* on = h->GetGameObject()->AddComponent<SoundOnAnimationStartHelper>();
    on->Animator = skeleton;
    on->SoundHelper = h;
    // The key is an animation name and the value a clip name. The animation idle has no entry, so
    // starting it requests nothing.
    on->AnimationToSoundDictionary.Set("L1_jump", "whoosh");
    E().Step();
    skeleton->GetAnimationState()->SetAnimation(0, "idle", true);
    skeleton->GetAnimationState()->SetAnimation(0, "L1_jump", false);
    EXPECT_EQ(h->Requested(), (std::vector<std::string>{"whoosh"}));
    EXPECT_TRUE(h->GetSourceByClipName("whoosh")->isPlaying());
}

TEST_F(SoundUtilitiesTest, SwitchSoundSwapsTheAmbienceAndBringsItBack)
{
    SoundHelperObject* main = Helper("Main Camera", {{"ambience", 100}}, [](SoundHelperObject& s) {
        s.AudioClipToRelativeDictionary.Set("ambience", 0.8f);
    });
    // The SwitchSound is given no reference to this helper. The tag and the camera let it be found
    // as the sound helper of the main camera.
    main->GetGameObject()->SetTag("MainCamera");
    main->GetGameObject()->AddComponent<engine::Camera>();
    main->OnSoundLoopEvent("ambience", true);
    SoundHelperObject* local = Helper("Cave", {{"drips", 100}}, [](SoundHelperObject& s) {
        s.AudioClipToRelativeDictionary.Set("drips", 0.0f);
    });
    auto* sw = local->GetGameObject()->AddComponent<SwitchSound>();
    sw->volume = 0.5f;

    E().AdvanceTime(0.35);
    // Both fades are about half way: 0.8 has come down to 0.4 and 0 has risen to 0.25 of the
    // wanted 0.5. That fits a linear fade of about 0.7 seconds, and the tolerance covers the
    // length of a frame.
    EXPECT_NEAR(main->AudioClipToRelativeDictionary.At("ambience"), 0.4f, 0.03f);
    EXPECT_NEAR(local->AudioClipToRelativeDictionary.At("drips"), 0.25f, 0.03f);
    EXPECT_TRUE(local->GetSourceByClipName("drips")->isPlaying());
    // With 0.85 seconds gone in all, both fades are past their end and the values must be exact.
    E().AdvanceTime(0.5);
    EXPECT_FLOAT_EQ(main->AudioClipToRelativeDictionary.At("ambience"), 0.0f);
    EXPECT_FLOAT_EQ(local->AudioClipToRelativeDictionary.At("drips"), 0.5f);
    EXPECT_FLOAT_EQ(local->GetSourceByClipName("drips")->volume(), 0.5f);

    // Switching the local object off starts the way back. The fade of the main helper must go on
    // although the object that asked for it is inactive, and it ends at the earlier 0.8, not at
    // full volume.
    local->GetGameObject()->SetActive(false);
    E().AdvanceTime(0.8);
    EXPECT_FLOAT_EQ(main->AudioClipToRelativeDictionary.At("ambience"), 0.8f);
    EXPECT_FLOAT_EQ(main->GetSourceByClipName("ambience")->volume(), 0.8f);

    local->GetGameObject()->SetActive(true);
    local->GetGameObject()->SetActive(false);
    E().AdvanceTime(0.8);
    EXPECT_FLOAT_EQ(main->AudioClipToRelativeDictionary.At("ambience"), 0.8f) << "it acts once in its life";
}

TEST_F(SoundUtilitiesTest, SoundChangerSwapsLoopsWhenTheExitHasSwitched)
{
    SoundHelperObject* h = Helper("Sound", {{"day", 100}, {"night", 100}});
    h->OnSoundLoopEvent("day", true);
    GameObject* door = GameObject::Create("Door");
    // The changer is never handed this exit. It has to find it on its own object, so both
    // components sit on the door.
    auto* exit = door->AddComponent<NoStateWindowMove>();
    auto* changer = door->AddComponent<SoundChanger>();
    changer->SoundHelper = h;
    changer->SoundDisable = "day";
    changer->SoundEnable = "night";
    // The changer needs this frame to subscribe. Without it the Invoke below would reach no
    // handler.
    E().Step();
    exit->OnSwitchedDelegate.Invoke();
    // The stopped source is free again, so the new loop takes it.
    EXPECT_EQ(Clips(h), (std::vector<std::string>{"night"}));
    // A single entry shows that no second source was made for the new loop.
    EXPECT_EQ(Playing(h), (std::vector<bool>{true}));
    EXPECT_TRUE(h->GetSourceByClipName("night")->loop());
}

TEST_F(SoundUtilitiesTest, TheLadderFadesTheMusicWithThePlayersHeight)
{
    SoundHelperObject* music = Helper("Music", {{"music", 100}}, [](SoundHelperObject& s) {
        s.AudioClipToRelativeDictionary.Set("music", 1.0f);
    });
    music->OnSoundLoopEvent("music", true);
    auto* map = GameObject::Create("Map")->AddComponent<VerticeMovementMap>();
    auto* input = GameObject::Create("Input")->AddComponent<InputController>();
    auto* ladder = GameObject::Create("Ladder")->AddComponent<SoundOnLadderAdjuster>();
    ladder->MusicObject = music;
    ladder->MapToLookAt = map;
    ladder->EdgeToTookAt = 3;

    // The ladder acts for the map the player is on, so the input controller's current map must be
    // the one in MapToLookAt.
    input->CurrentMap = map;
    map->CurrentPlayerEdge = 3;
    map->PlayerCurrentT = 0.25f;
    E().Step();
    // The factor is one minus the position along the edge: 1 - 0.25 = 0.75, applied to the
    // starting volume of 1.
    EXPECT_FLOAT_EQ(music->AudioClipToRelativeDictionary.At("music"), 0.75f);
    EXPECT_FLOAT_EQ(music->GetSourceByClipName("music")->volume(), 0.75f);

    map->CurrentPlayerEdge = 2; // off the ladder: the factor stays
    // If the edge were ignored, 0.9 would bring the music down to 0.1.
    map->PlayerCurrentT = 0.9f;
    E().Step();
    EXPECT_FLOAT_EQ(music->AudioClipToRelativeDictionary.At("music"), 0.75f);
}

TEST_F(SoundUtilitiesTest, TheAudioSliderShowsAndSetsTheGlobalVolume)
{
    // The preference is stored before the scene is built, because the slider takes its first value
    // from it.
    engine::Preferences::Get().SetFloat("SoundVolume", 0.6f);
    SoundHelperObject* h = Helper("H", {{"a", 10}});
    // Playing a clip gives the helper a source, which Sources()[0] needs further down.
    h->OnSoundEvent("a");
    // One object carries both components and refers to itself by id. The slider's event finds
    // OnSoundSet by its name, so this also tests the binding from scene data.
    auto doc = nlohmann::json::parse(R"({"objects": [
        {"id": "audio", "name": "Volume", "components": [
            {"type": "Engine.Slider", "fields": {"onValueChanged": [{"target": {"ref": "audio"}, "method": "OnSoundSet"}]}},
            {"type": "AudioSlider", "fields": {"Slider": {"ref": "audio"}}}]}]})");
    engine::SceneLoader::ReleaseAndActivate(
        engine::SceneLoader::Build(doc, "menu.json", *engine::SceneManager::Get().GetActiveScene()));
    E().Step();
    auto* slider = GameObject::Find("Volume")->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);

    // One change of the slider has to reach the manager, the source already playing and the stored
    // preference, with no frame in between.
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(manager->SoundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(h->Sources()[0]->volume(), 0.25f);
    EXPECT_FLOAT_EQ(engine::Preferences::Get().GetFloat("SoundVolume"), 0.25f);
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u) << ::testing::PrintToString(Logs().Texts());
}

} // namespace

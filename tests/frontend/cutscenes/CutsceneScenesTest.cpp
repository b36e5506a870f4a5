/*
 * Runs the cutscene components through simulated time and checks what the player would notice:
 * camera framing, pointer, fades, sound, video and the scene change at the end. The tests create
 * the objects, fill in the component fields before the first step, then advance the clock to just
 * before or after an expected moment. Scene changes are mostly recognised by the line logged when
 * a load is asked for, so the wording of that line is part of what these tests depend on.
 */
#include <gtest/gtest.h>

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "engine/asset/AssetCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/video/VideoPlayer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"
#include "frontend/cutscenes/Cutscene0.h"
#include "frontend/cutscenes/CutsceneFraming.h"
#include "frontend/cutscenes/CutsceneGoToLocation.h"
#include "frontend/cutscenes/CutsceneStart.h"
#include "frontend/cutscenes/DemoReturn.h"
#include "persistence/loading/LoadManager.h"
#include "tests/frontend/cutscenes/SceneFlowFixture.h"

using engine::GameObject;

namespace
{

TEST(CutsceneFramingTest, TheVisiblePartIsCutFromASixteenByNinePictureFourteenUnitsHigh)
{
    struct Case
    {
        float aspect, size;
    } cases[] = {{4.0f / 3.0f, 7.0f}, {16.0f / 9.0f, 7.0f}, {21.0f / 9.0f, 5.333f}, {32.0f / 9.0f, 3.5f}};
    // The size is half the visible height, so the full 14 units give 7. Screens wider than 16:9
    // keep the picture's width and lose height: 7 x (16/9) / (21/9) = 5.333. Narrower ones stay at
    // 7 and lose the sides.
    for (const Case& c : cases)
        EXPECT_NEAR(CutsceneFraming::OrthographicSize(c.aspect), c.size, 0.001f) << c.aspect;
}

class CutsceneScenesTest : public SceneFlowFixture
{
protected:
    engine::Camera* AddCamera(float aspect)
    {
        GameObject* o = GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        auto* camera = o->AddComponent<engine::Camera>();
        camera->SetAspect(aspect);
        return camera;
    }
};

TEST_F(CutsceneScenesTest, TheOpeningCutsceneHidesThePointerWaitsFadesAndAsksForTheFirstLocation)
{
    FadeInOut* fader = AddFader();
    engine::Camera* camera = AddCamera(21.0f / 9.0f);
    GameObject::Create("Cutscene")->AddComponent<Cutscene0>()->Camera = camera;
    E().Step(2);
    EXPECT_FALSE(engine::Cursor::visible());
    EXPECT_NEAR(camera->orthographicSize, 5.333f, 0.001f);
    // Stops shortly before the fade is due, so the check below would catch a wait that ends too
    // early.
    E().AdvanceTime(37.9);
    EXPECT_FALSE(fader->InProgress());
    // The time is counted from 37.9 seconds, and the load must be asked for within the next 2.
    double asked = SecondsUntilLogged("loading scene Location_1 / from bundle? True", 2.0);
    EXPECT_GT(asked, 0.1); // the fade to black came first
    EXPECT_GE(asked, 0.0);
}

// A refused change (the scene does not exist) gives the screen and the pointer back.
TEST_F(CutsceneScenesTest, ARefusedSceneLoadFadesTheAskingSceneBackInAndShowsThePointer)
{
    FadeInOut* fader = AddFader();
    GameObject::Create("Cutscene")->AddComponent<Cutscene0>();
    E().Step(2);
    // Long enough for the wait and the fade to black to pass, so the load has just been asked for
    // and refused.
    E().AdvanceTime(39.2);
    ASSERT_TRUE(Logged("loading scene Location_1 / from bundle? True"));
    EXPECT_EQ(_log->Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(_log->ContainsSubstring("scene \"Location_1\" does not exist"));
    // Leaves time for the fade back in to finish; only then is the alpha exactly zero and the
    // fader idle.
    E().AdvanceTime(1.5);
    EXPECT_EQ(fader->CurrentAlpha(), 0.0f);
    EXPECT_FALSE(fader->InProgress());
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_EQ(ActiveScene(), "Flow");
}

// One way of leaving a transition scene. An empty sound means that none is requested, relative
// gives the clip a volume entry that can be faded, and line is the log text expected for the load,
// where notBundle set to true reads as "from bundle? False".
struct TransitionCase
{
    const char* name;
    bool fadeAfter, notBundle, relative;
    const char* sound;
    const char* line;
};

class TransitionTest : public CutsceneScenesTest, public ::testing::WithParamInterface<TransitionCase>
{
};

TEST_P(TransitionTest, ATransitionPlaysItsSoundFadingItInWaitsAndLoadsItsLocation)
{
    const TransitionCase& c = GetParam();
    FadeInOut* fader = AddFader();
    GameObject* o = GameObject::Create("Transition");
    auto* sounds = o->AddComponent<SoundHelperObject>();
    auto clip = engine::AudioClip::Create("wind", 22050, 1, 22050);
    engine::AssetCatalog::Get().Add(clip);
    sounds->StringToAudioClipDictionary.Set("wind", clip);
    if (c.relative)
        sounds->AudioClipToRelativeDictionary.Set("wind", 0.8f);
    auto* transition = o->AddComponent<CutsceneGoToLocation>();
    transition->SoundHelper = sounds;
    transition->sound = c.sound;
    transition->LocationName = "MainMenu";
    transition->WaitTime = 2.0f;
    transition->FadeAfter = c.fadeAfter;
    transition->NotBundleScene = c.notBundle;
    E().Step(2);
    EXPECT_FALSE(engine::Cursor::visible());
    bool hasSound = !std::string(c.sound).empty();
    EXPECT_EQ(sounds->Requested().size(), hasSound ? 1u : 0u);
    // The entry of 0.8 is the fade's target: it drops to almost nothing at the start and is back
    // to about half, 0.4, after 1.5 seconds.
    if (c.relative && hasSound)
    {
        EXPECT_LT(*sounds->AudioClipToRelativeDictionary.Find("wind"), 0.05f);
        E().AdvanceTime(1.5);
        EXPECT_NEAR(*sounds->AudioClipToRelativeDictionary.Find("wind"), 0.4f, 0.05f);
    }
    // With no sound to play, nothing may touch the stored volume.
    if (c.relative && !hasSound)
    {
        EXPECT_FLOAT_EQ(*sounds->AudioClipToRelativeDictionary.Find("wind"), 0.8f);
    }
    // Brings the time advanced to 1.9 seconds in every case, taking off the 1.5 already spent on
    // the volume check. That is just short of the WaitTime of 2, so no load may have been logged
    // yet.
    E().AdvanceTime(1.9 - (c.relative && hasSound ? 1.5 : 0.0));
    EXPECT_FALSE(Logged("loading scene MainMenu / from bundle? True") || Logged("loading scene MainMenu / from bundle? False"));
    double at = SecondsUntilLogged(c.line, 3.0);
    ASSERT_GE(at, 0.0);
    // Either way the change waits about a second past WaitTime: the fade, or the pause.
    EXPECT_GT(at, 0.8);
    // At the moment of the request the fader is still busy if the case fades, and idle if it only
    // pauses.
    EXPECT_EQ(fader->InProgress(), c.fadeAfter);
}

// The lambda names each case after its name field. gtest needs these names to be unique and made
// of letters, digits or underscores, so a new case must not have spaces in its name.
INSTANTIATE_TEST_SUITE_P(
    Transitions, TransitionTest,
    ::testing::Values(TransitionCase{"FadeFromBundle", true, false, true, "wind", "loading scene MainMenu / from bundle? True"},
                      TransitionCase{"PauseNotFromBundle", false, true, false, "wind", "loading scene MainMenu / from bundle? False"},
                      TransitionCase{"NoSound", false, false, true, "", "loading scene MainMenu / from bundle? True"}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) { return std::string(info.param.name); });

TEST_F(CutsceneScenesTest, AVideoCutscenePlaysOncePreparedDropsItsCoverAndFollowsTheSoundVolume)
{
    GameObject* o = GameObject::Create("Cutscene");
    auto* video = o->AddComponent<engine::VideoPlayer>();
    // With automatic playback off, the video can start only because the cutscene starts it.
    video->SetPlayOnAwake(false);
    video->SetClip(std::make_shared<engine::VideoClip>("opening", 5.0));
    auto* source = o->AddComponent<engine::AudioSource>();
    // A value other than the expected 1.0, so the last check proves that the cutscene set the
    // volume.
    source->SetVolume(0.1f);
    GameObject* cover = GameObject::Create("Black");
    auto* cutscene = o->AddComponent<CutsceneStart>();
    cutscene->VideoPlayerCutscene = video;
    cutscene->Image = GameObject::Create("Screen")->AddComponent<engine::RawImage>();
    cutscene->AudioSource = source;
    cutscene->BlackTintGO = cover;
    // The target texture is checked once the cutscene reports that it has appeared; playback may
    // begin some steps later, so it gets its own wait.
    ASSERT_TRUE(E().StepUntil([&] { return cutscene->Appeared(); }, 3));
    ASSERT_TRUE(video->targetTexture());
    EXPECT_EQ(video->targetTexture()->width(), 2560);
    EXPECT_TRUE(E().StepUntil([&] { return video->isPlaying(); }, 10));
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
}

TEST_F(CutsceneScenesTest, TheEndScreenTurnsBlackBeforeItsTextsAppearAndItsButtonOpensTheMenu)
{
    // The controller has to exist before the first step, because the end screen blocks input
    // through it.
    GameObject::Create("Input")->AddComponent<InputController>();
    GameObject* o = GameObject::Create("End");
    auto* end = o->AddComponent<DemoReturn>();
    end->FadeImage = GameObject::Create("Black")->AddComponent<engine::Image>();
    auto* text = GameObject::Create("Thanks")->AddComponent<engine::Text>();
    // A dim, partly transparent grey, so that both an early change and the later turn to full
    // brightness can be seen in the colour.
    text->SetColor({0.3f, 0.3f, 0.3f, 0.7f});
    end->Texts = engine::Array<engine::Handle<engine::Text>>::New(1);
    end->Texts[0] = text;
    end->FadeInTime = 1.0f;
    E().Step();
    EXPECT_TRUE(InputController::Instance()->Blocked);
    E().AdvanceTime(0.9);
    EXPECT_FLOAT_EQ(text->color().a, 0.7f); // as designed until the screen is black
    EXPECT_GT(end->FadeImage->color().a, 0.8f);
    // Takes the time to 1.3 seconds, past the FadeInTime of 1, when the image is fully opaque and
    // the text has changed colour.
    E().AdvanceTime(0.4);
    EXPECT_FLOAT_EQ(end->FadeImage->color().a, 1.0f);
    EXPECT_FLOAT_EQ(text->color().r, 1.0f);
    // Calls the button's handler directly. The request is logged at once, while the menu becomes
    // the active scene only after further steps.
    end->ToMenu();
    EXPECT_TRUE(Logged("loading scene MainMenu / from bundle? True"));
    EXPECT_TRUE(E().StepUntil([&] { return ActiveScene() == "MainMenu"; }, 200));
}

} // namespace

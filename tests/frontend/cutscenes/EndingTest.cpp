/*
 * Plays the closing scenes on a stepped clock: a movie that pauses for a last dialogue, a credits
 * roll that needs a marker object, and a scroll handle moved by wheel or pointer. The fixtures
 * build their objects inside the scene that SceneFlowFixture creates and fill in the component
 * fields before the engine takes its first step. The tests then read component state, the sound
 * helper's requests and the log. Waits within a test add up, so changing one shifts the later
 * checks.
 */
#include <gtest/gtest.h>

#include "core/audio/SoundHelperObject.h"
#include "core/movement/BezierSpline.h"
#include "core/visuals/Destroyer.h"
#include "engine/asset/AssetCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/interface/PointerEventData.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/video/VideoPlayer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "frontend/cutscenes/CreditsCrollbarStripe.h"
#include "frontend/cutscenes/HandleCredits.h"
#include "frontend/cutscenes/LastCredits.h"
#include "frontend/cutscenes/LastMovie.h"
#include "frontend/cutscenes/SpeechBubbleBig.h"
#include "tests/frontend/cutscenes/SceneFlowFixture.h"

using engine::GameObject;

namespace
{

// The final movie: an ending animation that raises two events, a 110-second video on its object,
// the last dialogue and the sounds "2" (the video's) and "1" (the loop under the dialogue).
class LastMovieTest : public SceneFlowFixture
{
protected:
    void SetUp() override
    {
        SceneFlowFixture::SetUp();
        // The file has to exist before Load asks for "ending_test" below. The second event, at 1.5
        // s, lies inside the test's wait from about 1.1 s to 2.1 s, so starting the video twice
        // would show as a second request for sound "2".
        testing_support::WriteFile(E().ContentPath("skeletons/ending_test.json"), R"({
            "animations": [{"name": "animation", "duration": 2,
                            "events": [{"time": 1, "name": "start"}, {"time": 1.5, "name": "again"}]}]})");
        GameObject* animation = GameObject::Create("Ending");
        skeleton = animation->AddComponent<engine::SkeletonGraphic>();
        skeleton->DataAsset = engine::SkeletonDataAsset::Load("ending_test");
        skeleton->Initialize(true);
        animation->SetActive(false);

        movieObject = GameObject::Create("Movie");
        video = movieObject->AddComponent<engine::VideoPlayer>();
        video->SetClip(std::make_shared<engine::VideoClip>("final", 110.0));
        movieObject->SetActive(false);

        GameObject* bubbleObject = GameObject::Create("LastBubble");
        bubbleObject->SetActive(false);
        bubble = bubbleObject->AddComponent<SpeechBubbleBig>();
        bubble->Texts = engine::Array<engine::Handle<engine::Text>>::New(1);
        bubble->Texts[0] = GameObject::Create("Line")->AddComponent<engine::Text>();

        GameObject* o = GameObject::Create("LastMovie");
        sounds = o->AddComponent<SoundHelperObject>();
        for (const char* name : {"1", "2"})
        {
            // The clip is named "ending1" or "ending2", but the helper stores it under the key "1"
            // or "2", which is what the test counts.
            auto clip = engine::AudioClip::Create(std::string("ending") + name, 22050, 1, 22050);
            engine::AssetCatalog::Get().Add(clip);
            sounds->StringToAudioClipDictionary.Set(name, clip);
        }
        cover = GameObject::Create("Cover")->AddComponent<engine::Image>();
        movie = o->AddComponent<LastMovie>();
        movie->Animator = skeleton;
        movie->MovieGO = movieObject;
        movie->ToDisable = cover;
        movie->Movie = video;
        movie->LastBubble = bubble;
        movie->BubbleSound = sounds;
    }
    // Compares whole entries, so a request for "1 loop" or "1 stop" is not counted under "1".
    int Heard(const std::string& name) const
    {
        const auto& heard = sounds->Requested();
        return static_cast<int>(std::count(heard.begin(), heard.end(), name));
    }

    engine::SkeletonGraphic* skeleton = nullptr;
    GameObject* movieObject = nullptr;
    engine::VideoPlayer* video = nullptr;
    SpeechBubbleBig* bubble = nullptr;
    SoundHelperObject* sounds = nullptr;
    engine::Image* cover = nullptr;
    LastMovie* movie = nullptr;
};

TEST_F(LastMovieTest, TheAnimationsFirstEventStartsTheVideoOnceWhichPausesForTheLastDialogue)
{
    E().Step();
    EXPECT_TRUE(skeleton->GetGameObject()->ActiveSelf());
    E().AdvanceTime(0.9);
    EXPECT_FALSE(movie->MovieStarted());
    E().AdvanceTime(0.2);
    ASSERT_TRUE(movie->MovieStarted());
    EXPECT_TRUE(movieObject->ActiveSelf());
    EXPECT_FALSE(cover->IsEnabled());
    E().AdvanceTime(1.0); // the second event changes nothing
    EXPECT_EQ(Heard("2"), 1);

    // Brings the video to about 0.1 + 1.0 + 101.0 = 102.1 s, one second short of its pause near
    // 103.1 s, so it must still be playing with the dialogue shut.
    E().AdvanceTime(101.0);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_FALSE(bubble->GetGameObject()->ActiveSelf());
    // The dialogue stops the clock when it opens.
    ASSERT_TRUE(E().StepUntil([&] { return bubble->GetGameObject()->ActiveSelf(); }, 90));
    E().Step(5);
    EXPECT_FALSE(video->isPlaying());
    EXPECT_NEAR(video->time(), 103.1, 0.1);
    EXPECT_TRUE(bubble->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Heard("1 loop"), 1); // the loop under the dialogue

    // The dialogue ends: the video goes on from where it paused, and at its end the menu opens.
    bubble->GetGameObject()->SetActive(false);
    E().Step();
    EXPECT_TRUE(video->isPlaying());
    EXPECT_NEAR(video->time(), 103.1, 0.1);
    EXPECT_EQ(Heard("1 stop"), 1);
    EXPECT_FALSE(Logged("loading scene MainMenu / from bundle? True"));
    // From 103.1 s to the clip's end at 110 s about 6.9 s are left, between the 6 s asked for and
    // the 8 s limit. A timeout returns -1 and fails the same check.
    ASSERT_GE(SecondsUntilLogged("loading scene MainMenu / from bundle? True", 8.0), 6.0);
}

class CreditsTest : public SceneFlowFixture
{
protected:
    // The roll starts at y 0 and has `travel` units to go at `speed` units a second: 2000 at 100
    // takes 20 seconds. It is a child of the credits object, which also carries the fade image, so
    // switching that object off hides both.
    LastCredits* Credits(float speed, float travel)
    {
        GameObject* o = GameObject::Create("Credits");
        auto* credits = o->AddComponent<LastCredits>();
        GameObject* roll = GameObject::Create("Roll");
        roll->GetTransform()->SetParent(o->GetTransform());
        auto* rect = roll->AddComponent<engine::RectTransform>();
        rect->SetAnchoredPosition({0.0f, 0.0f});
        credits->Transform = rect;
        credits->MaxY = travel;
        credits->Speed = speed;
        credits->FadeImage = o->AddComponent<engine::Image>();
        return credits;
    }
};

TEST_F(CreditsTest, WithoutAMarkerThereIsNoRoll)
{
    engine::Cursor::SetVisible(false);
    LastCredits* credits = Credits(100.0f, 2000.0f);
    E().Step();
    EXPECT_FALSE(credits->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(engine::Cursor::visible());
}

TEST_F(CreditsTest, AMarkerRollsTheCreditsOnceThenTheCoverFadesAway)
{
    // The Destroyer object is what allows the roll. It is gone after two frames, used up by this
    // visit, which is why the second credits object below closes at once.
    GameObject::Create("Marker")->AddComponent<Destroyer>();
    LastCredits* credits = Credits(100.0f, 2000.0f);
    E().Step(2);
    EXPECT_FALSE(Destroyer::Instance());
    EXPECT_TRUE(credits->GetGameObject()->ActiveSelf());
    // Two frames and 19.8 s make about 19.83 s, just short of the 20 s roll; 0.3 s more passes it.
    // The cover has barely begun to fade by then, and 1.1 s later the fade is over and the object
    // is off.
    E().AdvanceTime(19.8);
    EXPECT_FALSE(credits->Stopped());
    E().AdvanceTime(0.3);
    EXPECT_TRUE(credits->Stopped());
    EXPECT_GT(credits->FadeImage->color().a, 0.8f);
    E().AdvanceTime(1.1);
    EXPECT_FALSE(credits->GetGameObject()->ActiveSelf());

    // The next visit finds no marker.
    LastCredits* again = Credits(100.0f, 2000.0f);
    E().Step();
    EXPECT_FALSE(again->GetGameObject()->ActiveSelf());
}

// A vertical track from y 400 (top, T 0) to y 0 (bottom, T 1) and a text scrolled from 0 to 1000.
class HandleCreditsTest : public SceneFlowFixture
{
protected:
    void SetUp() override
    {
        SceneFlowFixture::SetUp();
        GameObject* track = GameObject::Create("Track");
        spline = track->AddComponent<BezierSpline>();
        spline->points = engine::Array<engine::Vector3>::New(4);
        // Evenly spaced control points (y 400, 266.7, 133.3 and 0) turn the cubic curve into a
        // straight line with y = 400 - 400 * T. The expected values in the tests rest on this.
        for (int i = 0; i < 4; ++i)
            spline->points[static_cast<size_t>(i)] = {0.0f, 400.0f - 400.0f * static_cast<float>(i) / 3.0f, 0.0f};
        spline->modes = engine::Array<BezierControlPointMode>::New(2);
        handle = GameObject::Create("Handle");
        auto* text = GameObject::Create("Text")->AddComponent<engine::RectTransform>();
        credits = track->AddComponent<HandleCredits>();
        credits->HandleTransform = handle->GetTransform();
        credits->BezierSpline = spline;
        credits->RectTransformToOperate = text;
        credits->Min = 0.0f;
        credits->Max = 1000.0f;
        stripe = track->AddComponent<CreditsCrollbarStripe>();
        stripe->HandleCredits = credits;
        E().Step();
    }
    engine::PointerEventData At(float y)
    {
        engine::PointerEventData e;
        e.position = {0.0f, y};
        return e;
    }

    BezierSpline* spline = nullptr;
    GameObject* handle = nullptr;
    HandleCredits* credits = nullptr;
    CreditsCrollbarStripe* stripe = nullptr;
};

TEST_F(HandleCreditsTest, TheWheelMovesTheScrollAtMostAStepAFrameWithinTheTrack)
{
    auto& in = engine::InputSystem::Get().Scripted();
    // The step is cut to 0.05 and goes against the scroll's sign: -3 gives T 0.05, so the handle
    // is at 400 - 20 = 380 and the text at 0.05 * 1000 = 50. A scroll of 0.02 passes uncut, 0.05 -
    // 0.02 = 0.03, and the last one stops at 0 instead of -0.02.
    in.Scroll(-3.0f); // down: forward along the track, capped
    E().Step();
    EXPECT_FLOAT_EQ(credits->T, 0.05f);
    EXPECT_NEAR(handle->GetTransform()->position().y, 380.0f, 0.5f);
    EXPECT_NEAR(credits->RectTransformToOperate->anchoredPosition().y, 50.0f, 0.5f);
    in.Scroll(0.02f);
    E().Step();
    EXPECT_NEAR(credits->T, 0.03f, 1e-5f);
    in.Scroll(5.0f);
    E().Step();
    EXPECT_FLOAT_EQ(credits->T, 0.0f);
}

TEST_F(HandleCreditsTest, APressOnTheStripeFindsTheTrackPointAtThePointersHeightByHalving)
{
    struct Case
    {
        // The expected t is (400 - y) / 400, for example 70 / 400 = 0.175 for y 330. Halving ends
        // close to the answer, hence the tolerances; y 200 is met by the first guess, 0.5, and
        // must match exactly.
        float y, t, tolerance;
    } cases[] = {
        {200.0f, 0.5f, 0.0f},      // at the middle point: no halving
        {100.0f, 0.75f, 0.001f},   // below it
        {330.0f, 0.175f, 0.001f},  // above it
        {900.0f, 0.0f, 0.0001f},   // above the top end: nearly 0
    };
    for (const Case& c : cases)
    {
        engine::PointerEventData e = At(c.y);
        stripe->OnPointerDown(e);
        EXPECT_NEAR(credits->T, c.t, c.tolerance) << c.y;
        EXPECT_NEAR(handle->GetTransform()->position().y, 400.0f - 400.0f * credits->T, 0.05f) << c.y;
    }
    // Reads the T left by the last case, so the one above the top end has to stay last: repeated
    // halving comes near 0 without reaching it.
    EXPECT_GT(credits->T, 0.0f);
}

} // namespace

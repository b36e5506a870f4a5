/*
 * Drives a dialogue box through its lines. Opening the object freezes game time and blocks input;
 * a line fades in, holds until a click or Escape, then fades out for the next, and after the last
 * line the box closes itself. The fixture wires everything while the object is inactive, so a test
 * calls Lines() first, then Open(), and moves on with Press() and Wait(). The fades must run on
 * real time because the box holds the time scale at zero, and closing sets the clock running
 * again.
 */
#include <gtest/gtest.h>

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/EventSystem.h"
#include "engine/interface/GraphicRaycaster.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "frontend/cutscenes/SpeechBubbleBig.h"
#include "frontend/cutscenes/SpeechBubbleBigShapeListener.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::Image;
using engine::Text;

namespace
{

// A dialogue box on an overlay canvas: its lines (text, picture, balloon), the balloon's pointers to
// the left and right speakers, a full-screen clickable shape, a sound per line, and two characters.
class SpeechBubbleBigTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Dialogue");
        engine::Screen::SetResolution(800, 600);
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        input = GameObject::Create("Input")->AddComponent<InputController>();
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();

        boxObject = Child("Bubble", canvas);
        // Inactive while it is being wired up, because activating the object is what opens the
        // dialogue.
        boxObject->SetActive(false);
        // The sound helper first: it makes its sources as the object first wakes.
        sounds = boxObject->AddComponent<SoundHelperObject>();
        box = boxObject->AddComponent<SpeechBubbleBig>();
        box->Sound = sounds;

        GameObject* shape = Child("Shape", boxObject);
        // Replaces the zero size that Child() gives. At 800 by 600 around (400, 300) the shape
        // covers the whole screen, so the click at (100, 100) lands on it.
        shape->GetComponent<engine::RectTransform>()->sizeDelta = {800, 600};
        shape->GetTransform()->SetPosition({400, 300, 0});
        shape->AddComponent<Image>();
        shape->AddComponent<SpeechBubbleBigShapeListener>()->SpeechBubbleBig = box;

        box->LeftParts = engine::Array<engine::Handle<Image>>::Of({Child("LeftTail", boxObject)->AddComponent<Image>()});
        box->RightParts = engine::Array<engine::Handle<Image>>::Of({Child("RightTail", boxObject)->AddComponent<Image>()});
        left = Child("Left", boxObject)->AddComponent<engine::SkeletonGraphic>();
        left->DataAsset = engine::SkeletonDataAsset::Load("example_rig");
        right = Child("Right", boxObject)->AddComponent<engine::SkeletonGraphic>();
        right->DataAsset = engine::SkeletonDataAsset::Load("example_rig");
        box->LeftAnimator = left;
        box->RightAnimator = right;
    }

    GameObject* Child(const std::string& name, GameObject* parent)
    {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetParent(parent->GetTransform(), false);
        // Zero-sized, so that only the shape takes the pointer.
        o->AddComponent<engine::RectTransform>()->sizeDelta = {0, 0};
        return o;
    }

    // Lines alternate between the speakers, the left one first; line i plays sound "line<i>".
    void Lines(int count, int sounded = -1)
    {
        if (sounded < 0)
            sounded = count;
        box->Texts = engine::Array<engine::Handle<Text>>::New(static_cast<size_t>(count));
        box->Images = engine::Array<engine::Handle<Image>>::New(static_cast<size_t>(count));
        box->BackImages = engine::Array<engine::Handle<Image>>::New(static_cast<size_t>(count));
        box->IsLeftSpeaking = engine::Array<bool>::New(static_cast<size_t>(count));
        box->LeftCharacterAnimations = engine::Array<std::string>::New(static_cast<size_t>(count));
        box->RightCharacterAnimations = engine::Array<std::string>::New(static_cast<size_t>(count));
        box->SoundId = engine::Array<std::string>::New(static_cast<size_t>(sounded));
        for (int i = 0; i < count; ++i)
        {
            const std::string n = std::to_string(i);
            box->Texts[i] = Child("Text" + n, boxObject)->AddComponent<Text>();
            box->Images[i] = Child("Picture" + n, boxObject)->AddComponent<Image>();
            box->BackImages[i] = Child("Balloon" + n, boxObject)->AddComponent<Image>();
            box->IsLeftSpeaking[i] = i % 2 == 0;
            box->LeftCharacterAnimations[i] = i % 2 == 0 ? "action" : "idle";
            box->RightCharacterAnimations[i] = i % 2 == 0 ? "idle" : "walk";
            if (i < sounded)
            {
                box->SoundId[i] = "line" + n;
                // 441000 samples at 44100 Hz last ten seconds, longer than the waits before a
                // sound is checked, so one that is silent was stopped and did not run out.
                sounds->StringToAudioClipDictionary.Set("line" + n, engine::AudioClip::Create("line" + n, 441000, 1, 44100));
            }
        }
    }

    void Open()
    {
        boxObject->SetActive(true);
        E().Step();
    }
    // The scripted click is only queued here; the step after it lets the event system deliver it
    // to the shape.
    void Press()
    {
        In().Click({100, 100}); // on the shape, away from the box's other parts
        E().Step();
    }
    // Real seconds pass while game time stands still.
    void Wait(double seconds) { E().AdvanceTime(seconds); }
    engine::ScriptedInput& In() { return engine::InputSystem::Get().Scripted(); }
    Text* TextOf(int i) { return box->Texts[i].Get(); }
    bool Playing(const std::string& name)
    {
        engine::AudioSource* s = sounds->GetSourceByClipName(name);
        return s && s->isPlaying();
    }
    // Gives an empty string when the character has no animation state, nothing on track 0, or an
    // animation that does not loop, so a comparison with a name fails in those cases without a
    // crash.
    std::string Looping(engine::SkeletonGraphic* character)
    {
        engine::TrackEntry* e = character->GetAnimationState() ? character->GetAnimationState()->GetCurrent(0) : nullptr;
        return e && e->Loop() ? e->AnimationName() : "";
    }

    InputController* input = nullptr;
    GameObject* canvas = nullptr;
    GameObject* boxObject = nullptr;
    SpeechBubbleBig* box = nullptr;
    SoundHelperObject* sounds = nullptr;
    engine::SkeletonGraphic* left = nullptr;
    engine::SkeletonGraphic* right = nullptr;
};

TEST_F(SpeechBubbleBigTest, OpeningFreezesTimeBlocksClicksShowsTheCursorAndFadesTheFirstLineIn)
{
    Lines(2);
    engine::Cursor::SetVisible(false);
    Open();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_TRUE(TextOf(0)->IsEnabled());
    EXPECT_FALSE(TextOf(1)->IsEnabled());
    EXPECT_TRUE(box->LeftParts[0]->IsEnabled());
    EXPECT_FALSE(box->RightParts[0]->IsEnabled());
    EXPECT_TRUE(Playing("line0"));
    EXPECT_EQ(Looping(left), "action");
    EXPECT_EQ(Looping(right), "idle");
    EXPECT_FALSE(box->Clickable());

    // The block and the frozen clock are held every frame, whoever lifts them.
    input->GlobalBlocked = false;
    engine::Time::SetTimeScale(1.0f);
    E().Step();
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // About 0.23 s after opening the text is partly faded in, and by 0.53 s it is full. The time
    // scale is zero all along, so a fade counted in game time would not have moved.
    Wait(0.2);
    EXPECT_GT(TextOf(0)->color().a, 0.3f);
    EXPECT_LT(TextOf(0)->color().a, 0.8f);
    EXPECT_FALSE(box->Clickable());
    EXPECT_EQ(TextOf(0)->color().r, 0.0f) << "texts are black, pictures white";
    EXPECT_EQ(box->Images[0]->color().r, 1.0f);
    Wait(0.3);
    EXPECT_TRUE(box->Clickable());
    EXPECT_EQ(TextOf(0)->color().a, 1.0f);
}

TEST_F(SpeechBubbleBigTest, AClickDuringAHoldChangesTheLineAndClicksDuringFadesAreIgnored)
{
    Lines(3);
    Open();
    Press();
    Wait(0.6);
    EXPECT_EQ(box->CurrentText(), 0) << "the press came during the fade-in";

    // This press comes during the hold. Clickable() turns false at once, so the same line cannot
    // be ended twice.
    Press();
    EXPECT_FALSE(box->Clickable());
    Wait(0.25);
    Press(); // during the fade-out: ignored
    Wait(0.3);
    EXPECT_EQ(box->CurrentText(), 1);
    EXPECT_FALSE(TextOf(0)->IsEnabled());
    EXPECT_TRUE(TextOf(1)->IsEnabled());
    EXPECT_FALSE(box->LeftParts[0]->IsEnabled());
    EXPECT_TRUE(box->RightParts[0]->IsEnabled());
    EXPECT_FALSE(Playing("line0"));
    EXPECT_TRUE(Playing("line1"));
    EXPECT_EQ(Looping(left), "idle");
    EXPECT_EQ(Looping(right), "walk");
    Wait(0.6);
    EXPECT_TRUE(box->Clickable());
    EXPECT_EQ(box->CurrentText(), 1);
}

TEST_F(SpeechBubbleBigTest, TheEscapeKeyCountsAsAClick)
{
    Lines(2);
    Open();
    Wait(0.6);
    In().TapKey(engine::KeyCode::Escape);
    // Covers the fade-out of the first line and the fade-in of the second.
    Wait(1.2);
    EXPECT_EQ(box->CurrentText(), 1);
}

TEST_F(SpeechBubbleBigTest, TheLastLineClosesTheBoxRunsOnEndOnceAndRestoresTime)
{
    struct Case
    {
        bool hideCursorAfter;
        bool cursorAfter;
    };
    // Both passes use the same box, so the second also shows that it can be opened again after
    // closing itself.
    for (Case c : {Case{false, true}, Case{true, false}})
    {
        SCOPED_TRACE(c.hideCursorAfter);
        Lines(1);
        box->NeedToHideCursorAfter = c.hideCursorAfter;
        int ended = 0;
        // These starting values are the opposite of what is expected, so a handler that did not
        // run fails the check below.
        bool blockedAtEnd = false;
        float scaleAtEnd = -1.0f;
        // The handler captures locals of this pass by reference. The token lets the end of the
        // loop body remove it, or the next pass would call it with variables that no longer exist.
        auto token = box->OnEnd.Add([&] {
            ++ended;
            blockedAtEnd = input->GlobalBlocked;
            scaleAtEnd = engine::Time::timeScale();
        });
        Open();
        Wait(0.6);
        Press();
        Wait(0.3);
        EXPECT_TRUE(boxObject->ActiveSelf()) << "still fading out";
        Wait(0.3);
        EXPECT_FALSE(boxObject->ActiveSelf());
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(blockedAtEnd && scaleAtEnd == 0.0f) << "OnEnd runs before the block and the clock are restored";
        EXPECT_FALSE(input->GlobalBlocked);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(engine::Cursor::visible(), c.cursorAfter);
        E().Step(10);
        EXPECT_FALSE(input->GlobalBlocked) << "the blocker stopped with the box";
        box->OnEnd.Remove(token);
    }
}

TEST_F(SpeechBubbleBigTest, ClosingStopsEverySoundOfTheBoxWhicheverLineIsShown)
{
    Lines(3);
    Open();
    Wait(0.6);
    sounds->OnSoundEvent("line2"); // another line's sound still playing
    ASSERT_TRUE(Playing("line0") && Playing("line2"));
    // No frame is stepped before the checks, so the sounds have to stop within this call.
    boxObject->SetActive(false);
    EXPECT_FALSE(Playing("line0"));
    EXPECT_FALSE(Playing("line2"));
}

TEST_F(SpeechBubbleBigTest, ABoxOpenedWhilePausedLeavesTheClockRunningAndEachOpeningStartsAtTheFirstLine)
{
    Lines(2);
    engine::Time::SetTimeScale(0.0f);
    Open();
    Wait(0.6);
    Press();
    Wait(1.2);
    ASSERT_EQ(box->CurrentText(), 1);
    boxObject->SetActive(false);
    // The scale was 0 when the box opened, yet closing sets it to 1: the earlier value is not
    // kept. Code that opens a box during a pause has to pause again afterwards.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    Open();
    EXPECT_EQ(box->CurrentText(), 0);
    EXPECT_TRUE(TextOf(0)->IsEnabled());
    EXPECT_FALSE(TextOf(1)->IsEnabled());
}

TEST_F(SpeechBubbleBigTest, LinesWithoutSoundOrWithAnInactiveCharacterStillPlay)
{
    Lines(2, 1);
    // Switched off before the box opens. The box then skips this skeleton altogether, which is why
    // it has not even been initialised when IsValid() is read.
    right->GetGameObject()->SetActive(false);
    Open();
    EXPECT_FALSE(right->IsValid()) << "an inactive character is left untouched";
    Wait(0.6);
    Press();
    Wait(1.2);
    EXPECT_EQ(box->CurrentText(), 1);
    EXPECT_TRUE(Playing("line0")) << "only a line with a sound of its own stops the one before";
    EXPECT_EQ(Looping(left), "idle");
    // A short sound list is an accepted setup, so it must not be reported in the log.
    EXPECT_FALSE(Logs().ContainsSubstring("shorter than"));
}

} // namespace

/*
 * Plays a scripted click-through of a four-line dialogue and checks that the box closes and
 * control returns to the player. SetUp wires the speech bubble by hand, as scene data otherwise
 * would, on the canvas of the base fixture. The test then activates the box, runs the script
 * through Play and looks at the result, the input block and the number of frames used.
 */
#include <gtest/gtest.h>

#include "core/audio/SoundHelperObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Text.h"
#include "frontend/cutscenes/SpeechBubbleBig.h"
#include "frontend/cutscenes/SpeechBubbleBigShapeListener.h"
#include "tests/app/PlaythroughFixture.h"

namespace playthrough_test
{
namespace
{

using engine::GameObject;
using engine::Image;

// A dialogue box of four lines on the fixture's canvas, two speakers and a full-screen shape.
class PlaythroughDialogueTest : public PlaythroughFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because it provides the canvas that the box is attached to.
        PlaythroughFixture::SetUp();
        boxObject = Child("Bubble", canvas);
        // Kept inactive while it is wired, so the box first becomes active in the test, with all
        // its fields filled.
        boxObject->SetActive(false);
        auto* sounds = boxObject->AddComponent<SoundHelperObject>();
        box = boxObject->AddComponent<SpeechBubbleBig>();
        box->Sound = sounds;
        GameObject* shape = Child("Shape", boxObject);
        shape->AddComponent<Image>();
        shape->AddComponent<SpeechBubbleBigShapeListener>()->SpeechBubbleBig = box;
        box->LeftParts = engine::Array<engine::Handle<Image>>::Of({Child("LeftTail", boxObject)->AddComponent<Image>()});
        box->RightParts = engine::Array<engine::Handle<Image>>::Of({Child("RightTail", boxObject)->AddComponent<Image>()});
        // Goes over the addresses of the two animator fields, so each gets a character object of
        // its own.
        for (auto* animator : {&box->LeftAnimator, &box->RightAnimator})
        {
            auto* character = Child("Character", boxObject)->AddComponent<engine::SkeletonGraphic>();
            character->DataAsset = engine::SkeletonDataAsset::Load("example_rig");
            *animator = character;
        }
        const size_t lines = 4;
        box->Texts = engine::Array<engine::Handle<engine::Text>>::New(lines);
        box->Images = engine::Array<engine::Handle<Image>>::New(lines);
        box->BackImages = engine::Array<engine::Handle<Image>>::New(lines);
        box->IsLeftSpeaking = engine::Array<bool>::New(lines);
        box->LeftCharacterAnimations = engine::Array<std::string>::New(lines);
        box->RightCharacterAnimations = engine::Array<std::string>::New(lines);
        // Deliberately of length 0, unlike the arrays with one entry per line, so these lines name
        // no sounds.
        box->SoundId = engine::Array<std::string>::New(0);
        for (size_t i = 0; i < lines; ++i)
        {
            box->Texts[i] = Child("Text", boxObject)->AddComponent<engine::Text>();
            box->Images[i] = Child("Picture", boxObject)->AddComponent<Image>();
            box->BackImages[i] = Child("Balloon", boxObject)->AddComponent<Image>();
            box->IsLeftSpeaking[i] = i % 2 == 0;
            box->LeftCharacterAnimations[i] = "idle";
            box->RightCharacterAnimations[i] = "idle";
        }
    }
    GameObject* Child(const std::string& name, GameObject* parent)
    {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetParent(parent->GetTransform(), false);
        o->AddComponent<engine::RectTransform>()->sizeDelta = {0, 0};
        return o;
    }

    GameObject* boxObject = nullptr;
    SpeechBubbleBig* box = nullptr;
};

TEST_F(PlaythroughDialogueTest, ClickingThroughADialoguePressesTheBackKeyUntilTheBoxCloses)
{
    boxObject->SetActive(true);
    // One frame passes with the box active before the script looks for it.
    E().Step();
    auto r = Play("click through dialogue\nexpect \"Bubble\" inactive\nexpect player state PlayerIdle");
    EXPECT_TRUE(r.ok) << out.str();
    // The open dialogue must not leave input blocked behind it.
    EXPECT_FALSE(input->GlobalBlocked);
    // Without a box open the step does nothing.
    long frames = r.frames;
    r = Play("click through dialogue");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.frames, 0);
    // The first run's count was saved before r was reused; more than four frames shows that the
    // four lines were really played, in contrast to the zero of the second run.
    EXPECT_GT(frames, 4);
}

} // namespace
} // namespace playthrough_test

/*
 * Plays speech bubbles on simulated time and checks what they show, how long they last and which
 * events they raise. The fixture wires an inactive bubble to six balloon skeletons and two text
 * fields; a test sets the speeches, and enabling the bubble's object starts the show. Time passes
 * only when a test steps or advances the engine, so the expected durations are sums of the
 * animation lengths given in SetUp. The journal records event callbacks in the order they arrive.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/input/InputController.h"
#include "core/speech/SpeechBubble.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/localization/Localize.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/widgets/Text.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;

namespace
{

// A bubble with balloons of all three sizes: opening 0.5 s, closing 0.4 s, lines of 1.2 s and 0.6 s.
class SpeechBubbleTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::string content = testing_support::TempDir("content");
        // The English texts differ from their terms, so a test can tell a localised line from a
        // raw one.
        testing_support::WriteFile(content + "/localization/texts.json", R"({
            "languages": [{"name": "English", "code": "en"}],
            "terms": {"Hello": {"en": "Hello there"}, "Bye": {"en": "Good bye"}}})");
        UseContent(content);
        E().Scenes().CreateScene("Talk");
        input = GameObject::Create("Input")->AddComponent<InputController>();
        // The skeleton data holds nothing but animation names and durations, which is enough to
        // time a bubble; all six balloons share it.
        data = engine::SkeletonDataAsset::FromData(engine::SkeletonJson::Read(nlohmann::json::parse(R"({
            "animations": [{"name": "(old)Apperence", "duration": 0.5}, {"name": "(old)Destroy", "duration": 0.4},
                           {"name": "talk", "duration": 1.2}, {"name": "nod", "duration": 0.6}]})"),
                                                                        "balloon", "test"));
        bubbleObject = GameObject::Create("Bubble");
        // Switched off before the component is added, so that the show begins only when a test
        // enables the object, after balloons, texts and speeches are in place.
        bubbleObject->SetActive(false);
        bubble = bubbleObject->AddComponent<SpeechBubble>();
        bubble->AnimatorBackS = Skeleton("BackS");
        bubble->AnimatorBackL = Skeleton("BackL");
        bubble->AnimatorBackXL = Skeleton("BackXL");
        bubble->AnimatorFrontS = Skeleton("FrontS");
        bubble->AnimatorFrontL = Skeleton("FrontL");
        bubble->AnimatorFrontXL = Skeleton("FrontXL");
        bubble->TextS = TextField("TextS");
        bubble->TextL = TextField("TextL");
        bubble->OnGoingToEnd.Add([this] { journal.push_back("end"); });
        E().Step();
    }
    engine::SkeletonAnimation* Skeleton(const std::string& name)
    {
        GameObject* o = GameObject::Create(name);
        // Balloons begin hidden, so Shown is true only once the bubble has switched one on.
        o->SetActive(false);
        auto* s = o->AddComponent<engine::SkeletonAnimation>();
        s->DataAsset = data;
        return s;
    }
    engine::Text* TextField(const std::string& name)
    {
        auto* t = GameObject::Create(name)->AddComponent<engine::Text>();
        // Fully transparent at first, so any alpha seen later comes from the bubble's own fade.
        t->SetColor({0, 0, 0, 0});
        return t;
    }
    static std::shared_ptr<Speech> Say(SpeechType size, std::vector<std::string> animations,
                                       std::vector<std::string> texts = {})
    {
        auto s = std::make_shared<Speech>();
        s->SpeechType = size;
        s->Animations = engine::Array<std::string>::New(animations.size());
        for (size_t i = 0; i < animations.size(); ++i)
            s->Animations[i] = animations[i];
        s->Texts = engine::Array<std::string>::New(texts.size());
        for (size_t i = 0; i < texts.size(); ++i)
            s->Texts[i] = texts[i];
        return s;
    }
    void SetSpeeches(std::initializer_list<std::shared_ptr<Speech>> speeches)
    {
        bubble->Speeches = engine::Array<std::shared_ptr<Speech>>::Of(speeches);
    }
    // Enables the bubble and steps until it has switched itself off; the seconds it showed.
    double Run()
    {
        double start = engine::Time::timeAsDouble();
        bubbleObject->SetActive(true);
        // The limit makes a bubble that never ends fail the test instead of stepping forever.
        EXPECT_TRUE(E().StepUntil([&] { return !bubbleObject->ActiveSelf(); }, 2000));
        return engine::Time::timeAsDouble() - start;
    }
    // Only enables the bubble and lets the time pass; the skip itself is left to the caller, which
    // can use a double click, Escape or a direct call.
    void SkipAfter(double seconds)
    {
        bubbleObject->SetActive(true);
        E().AdvanceTime(seconds);
    }
    bool Shown(engine::Handle<engine::SkeletonAnimation>& s) const { return s->GetGameObject()->ActiveSelf(); }

    InputController* input = nullptr;
    engine::SkeletonDataAsset data;
    GameObject* bubbleObject = nullptr;
    SpeechBubble* bubble = nullptr;
    std::vector<std::string> journal;
};

TEST_F(SpeechBubbleTest, EachSpeechOpensShowsItsLinesAndClosesAndTheBubbleEndsItself)
{
    SetSpeeches({Say(SpeechType::S, {"talk", "nod"}, {"Hello", "Bye"}), Say(SpeechType::L, {"nod"})});
    bubbleObject->SetActive(true);
    E().Step();
    EXPECT_TRUE(Shown(bubble->AnimatorBackS));
    EXPECT_FALSE(Shown(bubble->AnimatorBackL));
    EXPECT_EQ(bubble->AnimatorBackS->GetAnimationState()->GetCurrent(0)->AnimationName(), "(old)Apperence");
    // Goes past the 0.5 s opening and about 0.1 s into the first line.
    E().AdvanceTime(0.5 + 0.1);
    EXPECT_TRUE(Shown(bubble->AnimatorFrontS));
    EXPECT_EQ(bubble->TextS->text(), "Hello");
    // The 1.2 s line fades in over 1.2 / 6 = 0.2 s, so 0.1 s into it the alpha is near one half.
    float alpha = bubble->TextS->color().a;
    EXPECT_GT(alpha, 0.3f);
    EXPECT_LT(alpha, 0.7f) << "fading in over a sixth of the line";

    journal.push_back("start");
    // The bubble is already active here, so Run just waits for the rest; the 0.6 s advanced above
    // are added back to get the whole show, about 2.7 + 1.5 = 4.2 s.
    double seconds = Run() + 0.6;
    // Per speech: opening, its lines, closing (fades end on whole frames).
    EXPECT_NEAR(seconds, (0.5 + 1.2 + 0.6 + 0.4) + (0.5 + 0.6 + 0.4), 0.15);
    // OnGoingToEnd comes once per speech, not once per bubble, and neither had come before the
    // "start" mark.
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "end", "end"}));
    EXPECT_FALSE(Shown(bubble->AnimatorBackS));
    EXPECT_FALSE(Shown(bubble->AnimatorBackL));
    // After the last speech the index stands one past the end, here at 2 for two speeches.
    EXPECT_EQ(bubble->CurrentSpeech(), 2);
}

TEST_F(SpeechBubbleTest, ABubbleWithoutSpeechesEndsInTheFrameItWasEnabled)
{
    bubbleObject->SetActive(true);
    E().Step();
    EXPECT_FALSE(bubbleObject->ActiveSelf());
    // With no speech to close, OnGoingToEnd is not raised either.
    EXPECT_TRUE(journal.empty());
}

TEST_F(SpeechBubbleTest, ASpeechWithoutLinesOpensAndClosesAtOnce)
{
    SetSpeeches({Say(SpeechType::XL, {})});
    // Nothing is waited for between opening and closing, so the show takes 0.9 s, and it still
    // raises its one end event.
    EXPECT_NEAR(Run(), 0.5 + 0.4, 0.05);
    EXPECT_EQ(journal, (std::vector<std::string>{"end"}));
}

TEST_F(SpeechBubbleTest, TheLineTextIsLocalisedWhereTheFieldHasALocaliser)
{
    // The localiser sits on the text's own object. Without one the field shows the term itself, as
    // the first test expects with "Hello".
    bubble->TextS->GetGameObject()->AddComponent<engine::Localize>();
    SetSpeeches({Say(SpeechType::S, {"talk"}, {"Hello"})});
    bubbleObject->SetActive(true);
    E().AdvanceTime(0.7);
    EXPECT_EQ(bubble->TextS->text(), "Hello there");
}

TEST_F(SpeechBubbleTest, ASkipRaisesOnlyOnSkipWhenItHasListenersAndOnGoingToEndOtherwise)
{
    // The second speech is there to show that a skip ends the whole dialogue and doesn't just move
    // on to the next speech.
    SetSpeeches({Say(SpeechType::S, {"talk"}, {"Hello"}), Say(SpeechType::S, {"talk"})});
    bubble->Skippable = true;
    bubble->OnSkip.Add([this] { journal.push_back("skip"); });
    // At 0.8 s the opening is over and the 1.2 s line has run for about 0.3 s, so the skip lands
    // in the middle of a line.
    SkipAfter(0.8);
    input->OnDoubleClick.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"skip"}));
    EXPECT_EQ(bubble->AnimatorBackS->GetAnimationState()->GetCurrent(0)->AnimationName(), "(old)Destroy");
    // A skipped bubble still plays its 0.4 s closing before it switches itself off; 0.45 s leaves
    // a small margin for whole frames.
    E().AdvanceTime(0.45);
    EXPECT_FALSE(bubbleObject->ActiveSelf());
    EXPECT_FALSE(Shown(bubble->AnimatorBackS));
    EXPECT_EQ(journal, (std::vector<std::string>{"skip"})) << "the dialogue was stopped";
    // The finished bubble has removed its double-click listener, so none pile up when it is
    // enabled again.
    EXPECT_EQ(input->OnDoubleClick.Count(), 0u);

    journal.clear();
    // With no OnSkip listener left, the same kind of skip has to report through OnGoingToEnd
    // instead.
    bubble->OnSkip.Clear();
    SkipAfter(0.8);
    engine::InputSystem::Get().Scripted().TapKey(engine::KeyCode::Escape);
    // The tapped key is only noticed when a frame runs, unlike the double click above, which is
    // invoked directly.
    E().Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"end"}));
}

TEST_F(SpeechBubbleTest, SkippingHidesTheTextOfLargeBalloonsOnly)
{
    bubble->Skippable = true;
    const std::pair<SpeechType, bool> cases[] = {{SpeechType::S, true}, {SpeechType::L, false}};
    for (auto [size, visible] : cases)
    {
        SCOPED_TRACE(static_cast<int>(size));
        SetSpeeches({Say(size, {"talk"}, {"Hello"})});
        // At 1.1 s the line is 0.6 s in, half of its 1.2 s and well past the 0.2 s fade-in, so the
        // text is at full strength.
        SkipAfter(0.5 + 0.6);
        engine::Text* text = size == SpeechType::S ? bubble->TextS.Get() : bubble->TextL.Get();
        ASSERT_GT(text->color().a, 0.9f);
        bubble->Skip();
        // Read without a step in between, so a large balloon has to hide its text within the Skip
        // call itself.
        EXPECT_EQ(text->color().a > 0.9f, visible);
        // Lets the 0.4 s closing run out, so that the next case starts from a bubble that is
        // switched off.
        E().AdvanceTime(0.5);
        ASSERT_FALSE(bubbleObject->ActiveSelf());
    }
}

TEST_F(SpeechBubbleTest, APlayedPlayOnceBubbleShowsNothingWhenEnabledAgain)
{
    SetSpeeches({Say(SpeechType::S, {"nod"})});
    bubble->PlayOnce = true;
    Run();
    journal.clear();
    bubbleObject->SetActive(true);
    // A full show would take 0.5 + 0.6 + 0.4 = 1.5 s, so within 2 s a replay would have left its
    // "end" in the journal.
    E().AdvanceTime(2.0);
    // An already played bubble stays enabled, unlike one without speeches, which switches itself
    // off.
    EXPECT_TRUE(bubbleObject->ActiveSelf());
    EXPECT_FALSE(Shown(bubble->AnimatorBackS));
    EXPECT_TRUE(journal.empty());
}

TEST_F(SpeechBubbleTest, ABubbleThatCannotBeSkippedIgnoresDoubleClicksAndEscape)
{
    // Skippable is left at its default here, and that default has to mean that skips are ignored.
    SetSpeeches({Say(SpeechType::S, {"talk"})});
    SkipAfter(0.6);
    input->OnDoubleClick.Invoke();
    engine::InputSystem::Get().Scripted().TapKey(engine::KeyCode::Escape);
    E().Step(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_NE(bubble->AnimatorBackS->GetAnimationState()->GetCurrent(0)->AnimationName(), "(old)Destroy");
}

TEST_F(SpeechBubbleTest, TheBubbleStandsStillWhileTheGameIsPaused)
{
    SetSpeeches({Say(SpeechType::S, {"talk"})});
    SkipAfter(0.6);
    engine::Time::SetTimeScale(0.0f);
    // Frames keep running at time scale zero. At 1/60 s each, 300 of them would be 5 s, far more
    // than the 2.1 s this show needs.
    E().Step(300);
    EXPECT_TRUE(bubbleObject->ActiveSelf());
    EXPECT_TRUE(journal.empty());
    engine::Time::SetTimeScale(1.0f);
    // The show takes 0.5 + 1.2 + 0.4 = 2.1 s, of which 0.6 s had passed before the pause; 1.7 s
    // covers the remaining 1.5 s.
    E().AdvanceTime(1.7);
    EXPECT_FALSE(bubbleObject->ActiveSelf());
}

} // namespace

/*
 * Checks the timed subtitle lines and the separate caption fade by moving game time on and reading
 * back the text, its colour and the font material. The lines run in list order from the call to
 * StartSubtitles: a line gives way once its end time has passed, and the next waits for its own
 * start if that is still ahead. Both components switch on an underlay keyword on the font material
 * and clear it when their object is deactivated, which the tests see because every text here is
 * given the same material.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Time.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Text.h"
#include "frontend/cutscenes/SubtitleFade.h"
#include "frontend/cutscenes/Subtitles.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;

namespace
{

class SubtitlesTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Cutscene");
        fontMaterial = engine::Material::Create(nullptr, "Subtitle Font");
        text = TextWithFontMaterial("Line");
    }
    // The texts get the material itself as their shared one, so a keyword set through any of them
    // is visible to Underlay.
    engine::Text* TextWithFontMaterial(const std::string& name)
    {
        auto* t = GameObject::Create(name)->AddComponent<engine::Text>();
        t->SetFontSharedMaterial(fontMaterial);
        return t;
    }
    // Fills the component but does not start it. Each entry is key, start and end in seconds after
    // StartSubtitles; a negative start means the line has no start time of its own.
    Subtitles* WithLines(std::initializer_list<std::tuple<const char*, float, float>> lines)
    {
        auto* subtitles = GameObject::Create("Subtitles")->AddComponent<Subtitles>();
        subtitles->Text = text;
        subtitles->SubtitleElements = engine::Array<std::shared_ptr<Subtitles::Subtitle>>::New(lines.size());
        size_t i = 0;
        for (auto [key, start, till] : lines)
        {
            auto line = std::make_shared<Subtitles::Subtitle>();
            line->key = key;
            line->startTime = start;
            line->tillTime = till;
            subtitles->SubtitleElements[i++] = line;
        }
        return subtitles;
    }
    bool Underlay() const { return fontMaterial->IsKeywordEnabled("UNDERLAY_ON"); }
    // The text after `seconds` of game time since the start.
    std::string At(double seconds, double since)
    {
        // Advances only by what is still missing: asking for 2.1 s after 1.9 s moves the clock by
        // 0.2 s. Successive calls must therefore ask for rising times.
        E().AdvanceTime(seconds - (engine::Time::timeAsDouble() - since));
        return text->text();
    }

    std::shared_ptr<engine::Material> fontMaterial;
    engine::Text* text = nullptr;
};

TEST_F(SubtitlesTest, LinesShowBetweenTheirTimesAndTheLastOneStays)
{
    Subtitles* subtitles = WithLines({{"Round", -1.0f, 2.0f}, {"Well done!", 3.0f, 5.0f}});
    // Taken just before the start, so both the subtitles and the samples count from the same
    // moment.
    double started = engine::Time::timeAsDouble();
    subtitles->StartSubtitles();
    EXPECT_EQ(text->text(), "Round") << "a line without a start time shows at once";
    EXPECT_TRUE(Underlay());

    struct Case
    {
        double at;
        const char* shown;
    };
    // The samples keep 0.1 s away from the limits at 2, 3 and 5 s, so a frame more or less does
    // not matter. The one at 6 s lies past the last line's end.
    const Case cases[] = {{1.9, "Round"}, {2.1, ""}, {2.9, ""}, {3.1, "Well done!"}, {6.0, "Well done!"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(At(c.at, started), c.shown);
    }
    // The index has moved past both lines although the text of the last one is still on screen.
    EXPECT_EQ(subtitles->CurrentTitle(), 2);

    subtitles->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Underlay());
}

TEST_F(SubtitlesTest, TheCurrentLanguageGivesTheText)
{
    // The language is chosen before the start, because the key is turned into text when the line
    // is shown.
    engine::LocalizationManager::Get().SetLanguageAndCode("German", "de", false);
    WithLines({{"Round", 0.0f, 1.0f}})->StartSubtitles();
    EXPECT_EQ(text->text(), "Runde");
}

TEST_F(SubtitlesTest, ALateLineShowsAtOnceAndAnOverdueOneForASingleFrame)
{
    // When the first line comes down at 1 s, the second one's start (0.5 s) and end (0.8 s) have
    // passed, and so has the third one's start.
    Subtitles* subtitles = WithLines({{"Round", -1.0f, 1.0f}, {"Well done!", 0.5f, 0.8f}, {"Round", 0.9f, 2.0f}});
    subtitles->StartSubtitles();
    // Only changes are recorded, so an empty text between two lines, even for one frame, would
    // appear as an entry of its own.
    std::vector<std::string> shown{text->text()};
    int overdueFrames = 0;
    // Ninety frames at sixty a second are 1.5 s, enough to pass the change at 1 s and see what
    // follows it.
    for (int frame = 0; frame < 90; ++frame)
    {
        E().Step();
        overdueFrames += text->text() == "Well done!";
        if (text->text() != shown.back())
            shown.push_back(text->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Round", "Well done!", "Round"})) << "never empty in between";
    EXPECT_EQ(overdueFrames, 1);
}

TEST_F(SubtitlesTest, SubtitlesStandStillWhileTheClockDoes)
{
    // The second line has no start time, so it comes on as soon as the first one ends at 1 s.
    Subtitles* subtitles = WithLines({{"Round", -1.0f, 1.0f}, {"Well done!", -1.0f, 2.0f}});
    subtitles->StartSubtitles();
    engine::Time::SetTimeScale(0.0f);
    // If these three seconds counted, the first line would be long over. Only the later 1.1 s do,
    // just enough to pass its end.
    E().AdvanceTime(3.0);
    EXPECT_EQ(text->text(), "Round");
    engine::Time::SetTimeScale(1.0f);
    E().AdvanceTime(1.1);
    EXPECT_EQ(text->text(), "Well done!");
}

TEST_F(SubtitlesTest, AnEmptyListShowsNothing)
{
    // A text set beforehand tells leaving it alone apart from clearing it.
    text->SetText("kept");
    WithLines({})->StartSubtitles();
    E().Step(3);
    EXPECT_EQ(text->text(), "kept");
}

TEST_F(SubtitlesTest, AFadeWaitsFadesInHoldsAndFadesOut)
{
    engine::Text* faded = TextWithFontMaterial("Caption");
    faded->SetColor({1.0f, 0.5f, 0.0f, 0.0f});
    auto* fade = faded->GetGameObject()->AddComponent<SubtitleFade>();
    fade->text = faded;
    // A wait of 1 s, then a rise of 1 / 2 = 0.5 s, a hold of 1 s and a fall of 0.5 s: the caption
    // should be gone about 3 s in.
    fade->start = 1.0f;
    fade->speed = 2.0f;
    fade->time = 1.0f;
    E().Step();
    EXPECT_TRUE(Underlay());

    // Sampled every frame: when it first shows, when it is fully visible, when it has gone again.
    double begin = engine::Time::timeAsDouble(), risen = -1, fullFrom = -1, fullTo = -1, gone = -1;
    // A value of -1 means not seen yet. Each moment needs the one before it, so they fill in
    // order, and the loop ends early once the caption has gone. Five seconds are the limit if it
    // never does.
    for (int frame = 0; frame < 60 * 5 && gone < 0; ++frame)
    {
        E().Step();
        double now = engine::Time::timeAsDouble() - begin;
        float a = faded->color().a;
        if (a > 0.0f && a < 1.0f && risen < 0)
            risen = now;
        if (a == 1.0f && risen >= 0 && fullFrom < 0)
            fullFrom = now;
        if (a < 1.0f && fullFrom >= 0 && fullTo < 0)
            fullTo = now;
        if (a == 0.0f && fullTo >= 0)
            gone = now;
    }
    EXPECT_NEAR(risen, 1.0, 0.05) << "it had kept its own colour until then";
    EXPECT_NEAR(fullFrom - risen, 0.5, 0.05);
    EXPECT_NEAR(fullTo - fullFrom, 1.0, 0.05);
    EXPECT_NEAR(gone - fullTo, 0.5, 0.05);
    // The fade may touch the alpha alone, so red and green must come back exactly.
    EXPECT_EQ(faded->color().r, 1.0f);
    EXPECT_EQ(faded->color().g, 0.5f);

    faded->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Underlay());
}

} // namespace

/*
 * Checks that a Localize component keeps the Text beside it in the current language, that a
 * remembered language is taken up again after a restart, and that gaps in the translations are
 * bridged and reported. The last test writes its own small term files; the ones before it rely on
 * terms such as "Round" being in the content with exactly the translations expected here.
 */
#include <gtest/gtest.h>

#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Text.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class LocalizationTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Hud");
    }
    Text* LocalisedText(const std::string& term)
    {
        GameObject* o = GameObject::Create("RoundText");
        auto* text = o->AddComponent<Text>();
        // Replaced as soon as the term is set, so a test that reads the translation knows that
        // Localize wrote it.
        text->SetText("placeholder");
        o->AddComponent<Localize>()->SetTerm(term);
        return text;
    }
    // Stands in for a new run by loading the content again. Texts made earlier belong to the old
    // run, so callers create new ones afterwards.
    void Restart()
    {
        UseContent(testing_support::SourceDir() + "/content");
        E().Scenes().CreateScene("Hud");
    }
    // Fetches the manager on every call, so no test holds on to one across a Restart.
    LocalizationManager& L() { return LocalizationManager::Get(); }
};

TEST_F(LocalizationTest, ALocalisedTextChangesWhenTheLanguageSwitches)
{
    Text* text = LocalisedText("Round");
    EXPECT_EQ(L().CurrentLanguage(), "English");
    EXPECT_EQ(text->text(), "Round");
    int notices = 0;
    L().OnLocalizeEvent.Add([&] { ++notices; });

    struct Case
    {
        const char* name;
        const char* code;
        bool force;
        const char* language;
        const char* shown;
        // The running total since the listener was added, not the number for this row.
        int notices;
    };
    // The rows build on each other: each starts from the language the previous one left, so their
    // order matters.
    const Case cases[] = {
        {"German", "de", false, "German", "Runde", 1},
        {"German", "de", false, "German", "Runde", 1},    // already current: nothing happens
        {"German", "de", true, "German", "Runde", 2},     // forced: applied again
        {"Russisch", "ru", false, "Russian", "Раунд", 3}, // an unknown name falls back to the code
        {"Klingon", "tlh", false, "Russian", "Раунд", 3}, // unknown: stays
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        L().SetLanguageAndCode(c.name, c.code, false, c.force);
        EXPECT_EQ(L().CurrentLanguage(), c.language);
        EXPECT_EQ(text->text(), c.shown);
        EXPECT_EQ(notices, c.notices);
    }
    EXPECT_TRUE(Logs().ContainsSubstring("no language 'Klingon'"));
}

TEST_F(LocalizationTest, TheRememberedChoiceSurvivesARestart)
{
    L().SetLanguageAndCode("Japanese", "ja", true);
    Restart();
    EXPECT_EQ(L().CurrentLanguage(), "Japanese");
    EXPECT_EQ(L().CurrentLanguageCode(), "ja");
    EXPECT_EQ(LocalisedText("Round")->text(), "ラウンド");

    // A choice made without remembering lasts only for the run.
    L().SetLanguageAndCode("German", "de", false);
    // The unremembered German neither replaces nor clears the stored choice, so Japanese returns
    // and not the default English.
    Restart();
    EXPECT_EQ(L().CurrentLanguage(), "Japanese");
}

TEST_F(LocalizationTest, ADisabledLocalizeWaitsUntilItIsEnabledAgain)
{
    Text* text = LocalisedText("Well done!");
    auto* localize = text->GetComponent<Localize>();
    localize->SetEnabled(false);
    L().SetLanguageAndCode("German", "de", false);
    EXPECT_EQ(text->text(), "Well done!");
    // Enabling applies the language that is current now, which makes up for the switch missed
    // while disabled.
    localize->SetEnabled(true);
    EXPECT_EQ(text->text(), "Gut gemacht!");
}

TEST_F(LocalizationTest, MissingTextsFallBackAndAreReportedOnce)
{
    std::string dir = testing_support::TempDir("content");
    testing_support::WriteFile(dir + "/localization/a.json", R"({
      "languages": [{"name": "English", "code": "en"}, {"name": "German", "code": "de"}],
      "terms": {"Play": {"en": "Play", "de": "Spielen"}, "Quit": {"en": "Quit"}}})");
    // Adds to a term of the first file, brings a new one, and has one entry of the wrong type,
    // which must be dropped without losing its neighbours.
    testing_support::WriteFile(dir + "/localization/b.json", R"({"terms": {"Quit": {"de": "Beenden"}, "Back": {"en": "Back"}, "Bad": 3}})");
    UseContent(dir);
    E().Scenes().CreateScene("Menu");
    EXPECT_EQ(L().GetAllTerms(), (std::vector<std::string>{"Play", "Quit", "Back"}));
    EXPECT_EQ(L().GetAllLanguagesCode(), (std::vector<std::string>{"en", "de"}));
    EXPECT_TRUE(Logs().ContainsSubstring("term 'Bad' must map language codes to texts"));

    L().SetLanguageAndCode("German", "de", false);
    EXPECT_EQ(L().GetTranslation("Quit"), "Beenden"); // the later file adds to the term
    EXPECT_EQ(L().GetTranslation("Back"), "Back");    // no German text: the first language's
    EXPECT_EQ(L().GetTranslation("Back"), "Back");
    EXPECT_EQ(L().GetTranslation("Nope"), "");
    std::string text;
    // Unlike GetTranslation, this accepts no fallback: the English text alone counts as not found
    // while German is current.
    EXPECT_FALSE(L().TryGetTranslation("Back", text));
    // "Back" has been looked up three times by now, so a warning for each lookup would already
    // exceed this count.
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 2u);
}

} // namespace

/*
 * Runs a component that looks through the localized texts for characters one font lacks and
 * another font has, and writes their codes to a file. The fixture builds a small content folder, a
 * text field with the first font and a finder holding the second. Each test then chooses the
 * output path and steps enough frames for the finder to finish. Results are read back from the
 * file and from the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/visuals/MissFinder.h"
#include "engine/object/GameObject.h"
#include "engine/render/Font.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Text.h"
#include "tests/support/EngineTest.h"

namespace
{

// The text field draws with DejaVu Sans Mono, which lacks the Hebrew alef and the letter DŽ that
// DejaVu Sans has; neither has hiragana.
class MissFinderTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::string content = testing_support::TempDir("content");
        testing_support::WriteFile(content + "/localization/texts.json", R"({
            "languages": [{"name": "English", "code": "en"}, {"name": "Japanese", "code": "ja"}],
            "terms": {"One": {"en": "One", "ja": "A\u05d0"}, "Two": {"en": "Two", "ja": "\u3042\u01c4\u05d0"}}})");
        UseContent(content);
        E().Scenes().CreateScene("Tools");
        auto* field = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
        field->SetFont(std::make_shared<engine::Font>("Mono", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
        finder = engine::GameObject::Create("Finder")->AddComponent<MissFinder>();
        finder->Tm = field;
        finder->Font = std::make_shared<engine::Font>("Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        // The path is only prepared here; the finder gets it in the test that wants a file, so the
        // other can check what happens without one.
        output = testing_support::TempDir("out") + "/missing.txt";
    }
    // A file that does not exist reads as an empty string, just like an empty one.
    std::string Written() const
    {
        std::ifstream in(output);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    MissFinder* finder = nullptr;
    std::string output;
};

TEST_F(MissFinderTest, ListsWhatTheTextFontLacksAndTheOtherFontHasOnePerFrame)
{
    EXPECT_EQ(MissFinder::HexList(U"\u3042\u30a2"), "3042,30A2,");
    finder->OutputPath = output;
    E().Step(8);
    // Codes are upper-case hex without padding, in order of first appearance. The A is in both
    // fonts and hiragana 3042 in neither, so both are left out, and the alef of the second text is
    // not listed again.
    EXPECT_EQ(Written(), "5D0,1C4,");
    EXPECT_TRUE(Logs().Contains("reading..."));
    EXPECT_TRUE(Logs().Contains("2"));
    EXPECT_TRUE(Logs().Contains(" writed "));
}

TEST_F(MissFinderTest, WritesOnlyToAConfiguredPathAndReportsAFailedWriteOnce)
{
    E().Step(8);
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_TRUE(Logs().ContainsSubstring("no OutputPath"));

    auto* second = engine::GameObject::Create("Finder2")->AddComponent<MissFinder>();
    second->Tm = finder->Tm;
    second->Font = finder->Font;
    // The folder in this path is never created, so opening the file for writing fails.
    second->OutputPath = output + ".missing-folder/list.txt";
    // Clearing drops what the first finder logged, so the count below covers only these eight
    // frames and shows that the failed write is not tried again.
    Logs().Clear();
    E().Step(8);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(Logs().ContainsSubstring("could not write"));
}

} // namespace

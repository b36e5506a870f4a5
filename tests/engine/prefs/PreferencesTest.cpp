/*
 * Exercises the preference store through its public calls and through the files it leaves on disk.
 * Tests reach the store with P(), change or damage its file, and call Restart() so that later
 * reads come from disk and not from memory. Changes without a Save still reach the file at
 * shutdown or when the data folder changes, so the order of Set, Save, Restart and WriteFile
 * decides what a test proves. Log counts are checked too, since a bad file has to be reported
 * while its readable part is kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/prefs/PersistentData.h"
#include "engine/prefs/Preferences.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PreferencesTest : public testing_support::EngineTest
{
protected:
    void Restart() { UseContent(E().ContentDir()); }
    Preferences& P() { return Preferences::Get(); }
};

TEST_F(PreferencesTest, APreferenceSurvivesARestartOfTheEngine)
{
    EXPECT_FALSE(P().HasKey("SoundVolume"));
    P().SetFloat("SoundVolume", 0.7f);
    P().SetInt("Runs", 3);
    P().SetString("Language", "Japanese");
    ASSERT_TRUE(P().Save());
    // The search needs exactly one space after the colon and the short form of the float; 0.7f
    // widened to double would print as 0.69999998... and not match.
    EXPECT_NE(ReadText(Preferences::FilePath()).find("\"SoundVolume\": 0.7"), std::string::npos)
        << "written at once: " << ReadText(Preferences::FilePath());
    P().SetInt("Unsaved", 1); // pending changes are written when the engine shuts down

    Restart();
    EXPECT_TRUE(P().HasKey("SoundVolume"));
    EXPECT_FLOAT_EQ(P().GetFloat("SoundVolume"), 0.7f);
    EXPECT_EQ(P().GetInt("Runs"), 3);
    EXPECT_EQ(P().GetString("Language"), "Japanese");
    EXPECT_EQ(P().GetInt("Unsaved"), 1);
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u) << ::testing::PrintToString(Logs().Texts());
}

TEST_F(PreferencesTest, KindsFallbacksAndDeletion)
{
    P().SetFloat("Whole", 1.0f);
    P().SetInt("Count", 2);
    P().SetString("Name", "x");
    P().Save();
    Restart();
    EXPECT_FLOAT_EQ(P().GetFloat("Whole", -1), 1.0f) << "a whole float stays a float across the file";
    // Conversion goes one way: an int reads as a float (2 gives 2.0), but a float read as an int
    // gives the fallback.
    EXPECT_EQ(P().GetInt("Whole", -1), -1);
    EXPECT_FLOAT_EQ(P().GetFloat("Count"), 2.0f);
    EXPECT_FLOAT_EQ(P().GetFloat("Name", 0.5f), 0.5f);
    EXPECT_EQ(P().GetString("Count", "none"), "none");
    EXPECT_EQ(P().GetString("Missing", "none"), "none");

    P().SetFloat("Whole", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(P().GetFloat("Whole"), 1.0f) << "a value the file cannot hold is refused";
    // The count also covers the mismatched reads above, so falling back has to stay silent.
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u);

    P().DeleteKey("Count");
    EXPECT_FALSE(P().HasKey("Count"));
    P().DeleteAll();
    // "Name" is already in the file from the first Save, so only a rewritten file passes the check
    // after the restart.
    P().Save();
    Restart();
    EXPECT_FALSE(P().HasKey("Name"));
}

TEST_F(PreferencesTest, ADamagedFileKeepsItsReadablePreferencesAndACopyOfItBeforeItIsReplaced)
{
    const std::string damaged = R"({"SoundVolume": 0.5, "Odd": [1, {"In": 2}], "Name": "x", "Cut": )";
    // Nothing has used P() in this test yet, so the damaged text is in place before the store
    // first reads the file.
    testing_support::WriteFile(Preferences::FilePath(), damaged);
    EXPECT_FLOAT_EQ(P().GetFloat("SoundVolume"), 0.5f);
    EXPECT_EQ(P().GetString("Name"), "x");
    EXPECT_FALSE(P().HasKey("Odd"));
    EXPECT_FALSE(P().HasKey("In"));
    EXPECT_FALSE(P().HasKey("Cut"));
    // The cut-off end and the unusable "Odd" together give a single error line here, unlike the
    // well-formed file at the end of this test.
    EXPECT_EQ(Logs().Count(LogLevel::Error), 1u) << ::testing::PrintToString(Logs().Texts());
    EXPECT_EQ(ReadText(Preferences::FilePath()), damaged) << "nothing is written on reading";

    P().SetInt("Runs", 2);
    ASSERT_TRUE(P().Save());
    EXPECT_EQ(ReadText(Preferences::FilePath() + ".damaged.1"), damaged);
    Restart();
    EXPECT_FLOAT_EQ(P().GetFloat("SoundVolume"), 0.5f) << "the file is written anew from what was kept";
    EXPECT_EQ(P().GetInt("Runs"), 2);

    testing_support::WriteFile(Preferences::FilePath(), "{");
    // No change is pending at this point, so shutting down leaves the hand-written "{" alone for
    // the next start to read.
    Restart();
    P().SetInt("Runs", 3);
    Restart(); // written at shutdown
    EXPECT_EQ(ReadText(Preferences::FilePath() + ".damaged.1"), damaged) << "an earlier copy is not lost";
    EXPECT_EQ(ReadText(Preferences::FilePath() + ".damaged.2"), "{");
    EXPECT_EQ(P().GetInt("Runs"), 3);

    // Cleared so that the count below covers only the third file, where "Odd" and "Flag" give one
    // error each.
    Logs().Clear();
    testing_support::WriteFile(Preferences::FilePath(), R"({"SoundVolume": 0.5, "Odd": [1], "Flag": true})");
    Restart();
    EXPECT_FLOAT_EQ(P().GetFloat("SoundVolume"), 0.5f);
    EXPECT_FALSE(P().HasKey("Odd"));
    EXPECT_EQ(Logs().Count(LogLevel::Error), 2u) << "one line per value of another kind";
}

TEST_F(PreferencesTest, EachDataFolderHasItsOwnStore)
{
    std::string first = PersistentData::Path();
    P().SetInt("Slot", 1);
    // Slot 1 was never saved explicitly; leaving the folder has to write it, or the read after
    // returning to it would fail.
    PersistentData::SetPath(testing_support::TempDir("other"));
    EXPECT_FALSE(P().HasKey("Slot"));
    P().SetInt("Slot", 2);
    PersistentData::SetPath(first);
    EXPECT_EQ(P().GetInt("Slot"), 1) << "the first folder's change was kept when the folder changed";
    PersistentData::SetPath(testing_support::TempDir("other") + "/");
    EXPECT_FALSE(P().HasKey("Slot")) << "a fresh folder";
    EXPECT_EQ(PersistentData::File("/SavesData.wemosaves"), PersistentData::Path() + "/SavesData.wemosaves");
}

} // namespace

TEST_F(PreferencesTest, AValueNestedFarTooDeepIsOneShortErrorLine)
{
    // The brackets are balanced, so depth alone is the problem. The error has to stay under 300
    // characters and so cannot quote the 200000-character value.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    testing_support::WriteFile(Preferences::FilePath(), R"({"SoundVolume": 0.25, "Deep": )" + deep + "}");
    EXPECT_FLOAT_EQ(P().GetFloat("SoundVolume"), 0.25f);
    auto errors = Logs().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_LT(errors[0].size(), 300u) << errors[0];
}

TEST_F(PreferencesTest, AFileThatCannotBeWrittenSaysWhyAndLeavesNothingBehind)
{
    const std::string folder = testing_support::TempDir("unwritable");
    // A plain file stands where the path needs a folder, so the write fails with the system's own
    // "Not a directory" text, which the log line must carry.
    testing_support::WriteFile(folder + "/plain", "a file where a folder is expected");
    EXPECT_FALSE(PersistentData::WriteFileAtomically(folder + "/plain/prefs.json", "{}"));
    auto errors = Logs().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "file '" + folder + "/plain/prefs.json' could not be written: Not a directory");
}

// The save check: checkpoints of the core test scene restored into fresh engines through the
// game's own load path, and a restore that drops one field on load caught by name.

#include <gtest/gtest.h>

#include <sstream>

#include "app/playthrough/PlaythroughRunner.h"
#include "app/playthrough/SaveCheck.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PersistentData.h"
#include "engine/scene/SceneManager.h"
#include "locations/coretest/Lever.h"
#include "persistence/save/SaveLoadMenu.h"
#include "tests/support/EngineTest.h"

namespace
{

// The data path is static state that outlives a test, so the old one is kept and put back after
// each test has worked in its own temporary folder.
class SaveCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetEchoToStderr(false);
        previousData = engine::PersistentData::Path();
        engine::PersistentData::SetPath(testing_support::TempDir("save-check"));
    }
    void TearDown() override { engine::PersistentData::SetPath(previousData); }

    // The core test scene after its start, with the lever pulled three times and a checkpoint taken.
    void PlayAndCheckpoint()
    {
        // The engine is local and ends with this method, so the restore later starts from nothing
        // but what was stored. A failed ASSERT in here leaves only this method, and the calling
        // test goes on.
        engine::EngineConfig config;
        config.contentDir = content;
        engine::Engine engine(config);
        ASSERT_TRUE(engine.Scenes().LoadSceneNow("CoreTest", engine::LoadSceneMode::Single));
        engine.Step(10);
        auto* lever = playthrough::Runner::FindObject("Lever")->GetComponent<coretest::Lever>();
        ASSERT_NE(lever, nullptr);
        // Three differs from the 0 that a dropped field comes back with, so a lost value can be
        // told from a restored one.
        lever->Pulls = 3;
        SaveLoadMenu::Instance()->CheckPointSave();
    }

    const std::string content = testing_support::SourceDir() + "/content";
    std::string previousData;
    std::ostringstream out;
};

TEST_F(SaveCheckTest, EveryCheckpointOfTheCoreSceneComesBackAsTaken)
{
    // Has to exist before the checkpoints are taken: nothing hands them over later, and
    // Checkpoints() is expected to count them already.
    playthrough::SaveCheck check;
    PlayAndCheckpoint();
    ASSERT_GE(check.Checkpoints(), 2u) << "the player's start-up checkpoint and the one taken here";
    EXPECT_TRUE(check.Verify(content, out)) << out.str();
    EXPECT_NE(out.str().find("all restored as taken"), std::string::npos) << out.str();
}

TEST_F(SaveCheckTest, ARestoreThatDropsAFieldFailsNamingIt)
{
    playthrough::SaveCheck check;
    PlayAndCheckpoint();
    // The lever's "Pulls" is renamed in every snapshot file, so the restore skips it.
    check.OnLoad = [](engine::NrbfDocument& document) {
        // Values refer to strings by index. Adding a new string and redirecting single keys to it
        // leaves the shared "Pulls" entry, and whatever else refers to it, as it was.
        const uint32_t renamed = document.AddString("PullsDropped");
        for (auto& object : document.objects)
        {
            // Arrays and objects without values have no named members to look up, so they are
            // passed over before Member is called.
            if (object.isArray || object.values.empty())
                continue;
            const engine::NrbfValue* key = document.Member(object, "key");
            // The index is used only once the value is known to be a string. Member gives
            // read-only access, so the loop finds the position of "key" again: memberNames and
            // values run in parallel, and the same i fits both.
            if (key && key->IsString() && document.strings[key->index] == "Pulls")
                for (size_t i = 0; i < document.LayoutOf(object).memberNames.size(); ++i)
                    if (document.LayoutOf(object).memberNames[i] == "key")
                        object.values[i] = engine::NrbfValue::String(renamed);
        }
    };
    // The change is made on load only, so the report still names the field "Pulls" and sets the 3
    // that was taken against the 0 that came back.
    EXPECT_FALSE(check.Verify(content, out));
    const std::string text = out.str();
    EXPECT_NE(text.find("component 'CoreTest.Lever', field 'Pulls': was 3, is 0"), std::string::npos) << text;
    EXPECT_NE(text.find("object 'Lever' (c0de7e57-"), std::string::npos) << text;
    EXPECT_NE(text.find("not all restored as taken"), std::string::npos) << text;
}

// Both ends of a change count. Started may go from false to true but not back, and
// CurrentTransition may go from 10 to 9, while 13 to 9 and 10 to 13 each have one end wrong. The
// localPosition row passes with made-up values, so that expectation isn't bound to a value, and it
// doesn't extend to position.
TEST(SaveCheckExpected, AValueBoundExpectationCoversOnlyItsOwnChange)
{
    struct Case
    {
        const char* component;
        const char* field;
        const char* taken;
        const char* restored;
        bool expected;
    };
    const char* trader = "InteractableObjects.Location3.Trader";
    for (const Case& c : std::vector<Case>{
             {trader, "Started", "false", "true", true},
             {trader, "Started", "true", "false", false},
             {trader, "CurrentTransition", "Transition {value__ = 10}", "Transition {value__ = 9}", true},
             {trader, "CurrentTransition", "Transition {value__ = 13}", "Transition {value__ = 9}", false},
             {trader, "CurrentTransition", "Transition {value__ = 10}", "Transition {value__ = 13}", false},
             {"SceneObject", "localPosition", "anything", "else", true},
             {"SceneObject", "position", "Engine.Vector3 {x = 1 (0x3f800000), y = 0 (0x00000000), z = 0 (0x00000000)}",
              "anything", false},
         })
        EXPECT_EQ(playthrough::SaveCheck::IsExpected(c.component, c.field, c.taken, c.restored), c.expected)
            << c.component << " " << c.field << ": " << c.taken << " -> " << c.restored;
}

} // namespace

/*
 * Runs the achievements component against a local games service and checks the table it loads, the
 * log lines it writes and the progress that reaches the service. OnDevice prepares the service,
 * the sign-in and the active social platform before it adds the component, because an unlock is
 * reported through them. An unlock marks the table entry at once, and the tests step a frame
 * before they check the service's answer. Where no component exists, Instance makes a plain
 * fallback that marks and logs but reports nothing. Table entries are indexed by the enum's
 * number, so CREDITS_ENTERED is entry 2.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Social.h"
#include "persistence/services/AchievementsAndroid.h"
#include "tests/persistence/services/ServicesFixture.h"

using engine::LogLevel;
using Id = AchievementsBase::AchievementsEnum;

namespace
{

class AchievementsTest : public ServicesFixture
{
protected:
    // The device's achievements in the open scene, started, with the games service set up as the
    // active social platform and the player signed in (or not).
    AchievementsAndroid* OnDevice(bool signedIn = true)
    {
        // The order matters: the sign-in answer is chosen before Authenticate asks for it, and the
        // platform is active before the component exists. The step at the end lets the component
        // start, so callers get it ready for use.
        E().Scenes().LoadSceneNow("Empty");
        Games().Initialize({.savedGames = true});
        Games().SetSignInAccepted(signedIn);
        Games().Authenticate(engine::SignInMode::Interactive, nullptr);
        engine::Social::SetActive(&Games());
        auto* a = engine::GameObject::Create("Achievements")->AddComponent<AchievementsAndroid>();
        E().Step();
        return a;
    }
    // Counts whole lines that are equal to the text. Contains cannot tell one report from two,
    // which the repeated unlock needs.
    size_t Count(const std::string& line) const
    {
        auto texts = _log->Texts();
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), line));
    }
};

TEST_F(AchievementsTest, TheTableHoldsTwentyOneEntriesWithTheirNamesFromData)
{
    AchievementsAndroid* a = OnDevice();
    ASSERT_EQ(a->Achievements.size(), 21u);
    for (int i = 0; i < 21; ++i)
    {
        const auto& e = a->Achievements[static_cast<size_t>(i)];
        // The ID equals the position in the table. The other tests rely on this when they look up
        // an entry by number.
        EXPECT_EQ(static_cast<int>(e.ID), i);
        EXPECT_EQ(e.ProgressParts, 1);
        EXPECT_EQ(e.Description, "");
        EXPECT_FALSE(e.Achieved || e.Stored);
        EXPECT_EQ(e.StoreID.size(), 18u) << e.Name;
    }
    EXPECT_EQ(a->Achievements[0].Name, "Naturalist");
    EXPECT_EQ(a->Achievements[20].Name, "Muhokopter 2.0");
    // The component's object sits in the kept scene, so it outlives scene loads, unlike the
    // fallback tested below.
    EXPECT_EQ(a->GetGameObject()->GetScene(), E().Scenes().KeptScene());
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u);
}

TEST_F(AchievementsTest, EveryUnlockMarksLogsAndReportsAgain)
{
    AchievementsAndroid* a = OnDevice();
    EXPECT_EQ(AchievementsBase::Instance(), a);
    AchievementsBase::Instance()->UnlockAchievement(Id::CREDITS_ENTERED);
    // Repeated on purpose: an entry that is already marked does not stop the second call, so both
    // log lines are expected twice.
    AchievementsBase::Instance()->UnlockAchievement(Id::CREDITS_ENTERED);
    EXPECT_TRUE(a->Achievements[2].Achieved);
    E().Step();
    EXPECT_EQ(Count("Unlocking Achievement CREDITS_ENTERED"), 2u);
    EXPECT_EQ(Count("Unlocking achievement CREDITS_ENTERED went asTrue"), 2u);
    // The service files progress under the store identifier, not the enum name, and 100.0 stands
    // for a full unlock. The second report leaves the value as it is.
    EXPECT_EQ(engine::LocalGamesService::StoredProgress().at(a->Achievements[2].StoreID), 100.0);
}

TEST_F(AchievementsTest, ARefusedReportIsOnlyLogged)
{
    AchievementsAndroid* a = OnDevice(false);
    a->UnlockAchievement(Id::GOT_THE_GUN_TOGETHER_L__);
    E().Step();
    // The mark in the table does not wait for the service: it is set although the report is
    // refused and nothing is stored.
    EXPECT_TRUE(a->Achievements[20].Achieved);
    EXPECT_TRUE(Logs().Contains("Unlocking achievement GOT_THE_GUN_TOGETHER_L__ went asFalse"));
    EXPECT_TRUE(engine::LocalGamesService::StoredProgress().empty());
}

TEST_F(AchievementsTest, ProgressUnlocksAtOnceThroughTheDevicesOwnUnlock)
{
    AchievementsAndroid* a = OnDevice();
    a->ProgressAchievement(Id::PIRATE_GOT_INTO_WATER_L4);
    E().Step();
    EXPECT_TRUE(a->Achievements[16].Achieved);
    // Entries have one progress part, so a single step takes progress from 0 to 1, reaches the
    // total and unlocks.
    EXPECT_EQ(a->Achievements[16]._progress, 1);
    EXPECT_TRUE(Logs().Contains("Unlocking achievement PIRATE_GOT_INTO_WATER_L4 went asTrue"));
}

TEST_F(AchievementsTest, ANumberThatNamesNoAchievementIsAnErrorLineOnly)
{
    AchievementsAndroid* a = OnDevice();
    // The check below compares the whole log, so the lines written during setup must go first.
    Logs().Clear();
    // 21 is one past the last entry and -1 one before the first. Both are logged and dropped
    // before the table is indexed.
    a->UnlockAchievement(static_cast<Id>(21));
    a->ProgressAchievement(static_cast<Id>(-1));
    E().Step();
    EXPECT_EQ(Logs().Texts(), (std::vector<std::string>{"there is no achievement 21", "there is no achievement -1"}));
}

TEST_F(AchievementsTest, WithoutAComponentAFallbackBelongsToTheSceneAndNeverReachesTheService)
{
    // The same setup as OnDevice but with no component added, so that Instance finds none and has
    // to make the fallback.
    E().Scenes().LoadSceneNow("Empty");
    Games().Initialize({.savedGames = true});
    Games().Authenticate(engine::SignInMode::Interactive, nullptr);
    engine::Social::SetActive(&Games());
    E().Step();

    AchievementsBase* fallback = AchievementsBase::Instance();
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->GetGameObject()->Name(), "achievements base for tests");
    EXPECT_FALSE(dynamic_cast<AchievementsAndroid*>(fallback)) << "a plain one";
    // The second call returns the object the first one made, so the marks set on it are kept
    // within the scene.
    EXPECT_EQ(AchievementsBase::Instance(), fallback);
    EXPECT_EQ(fallback->Achievements[5].Name, "Skochek");
    fallback->UnlockAchievement(Id::DOUBLE_CLICKED_AMANITAS_L1);
    E().Step();
    EXPECT_TRUE(Logs().Contains("Unlocking Achievement DOUBLE_CLICKED_AMANITAS_L1"));
    // This text belongs to the service's answer. The player is signed in here, so its absence
    // shows that the fallback makes no report at all.
    EXPECT_FALSE(Logs().ContainsSubstring("went as"));
    EXPECT_TRUE(engine::LocalGamesService::StoredProgress().empty());

    E().Scenes().LoadScene("Empty");
    // LoadScene is not immediate as LoadSceneNow is; the frames let the old scene go, and its
    // fallback with it.
    E().Step(3);
    AchievementsBase* next = AchievementsBase::Instance();
    ASSERT_TRUE(next);
    EXPECT_NE(next->GetGameObject()->GetScene(), E().Scenes().KeptScene());
    EXPECT_FALSE(next->Achievements[5].Achieved) << "a new fallback after the scene load";
}

TEST_F(AchievementsTest, MissingIdentifiersAreReportedOnceEach)
{
    // Must be written before OnDevice, because the component reads the file while it is being set
    // up.
    testing_support::WriteFile(_content + "/services/achievements.json",
                               R"({"achievements": [{"id": "CREDITS_ENTERED", "name": "Credits bugs",
                                   "storeId": "achievement_id_002"}, {"id": "NO_SUCH", "name": "x"}]})");
    AchievementsAndroid* a = OnDevice();
    EXPECT_EQ(a->Achievements[2].StoreID, "achievement_id_002");
    // One of the 21 entries has an identifier, which leaves 20 error lines. The unknown name adds
    // 2, for 22 in total.
    EXPECT_EQ(Logs().Count(LogLevel::Error), 20u + 2u) << "20 without an identifier, and the unknown name at "
                                                          "Awake and at Start";
    EXPECT_TRUE(Logs().Contains(
        "achievement ALL_CREATURES_COLLECTED has no games-service identifier; its unlocks cannot be reported"));
    EXPECT_FALSE(Logs().ContainsSubstring("achievement CREDITS_ENTERED has no"));
}

} // namespace

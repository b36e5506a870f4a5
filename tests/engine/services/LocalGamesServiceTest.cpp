#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PersistentData.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/Social.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// Copies the whole view, zero bytes included, so binary data passes through unchanged.
std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

class LocalGamesServiceTest : public testing_support::EngineTest
{
protected:
    LocalGamesService& S() { return LocalGamesService::Get(); }

    // Initialises the service with saved games and signs the player in.
    void SignedIn()
    {
        // Setting up comes before signing in, and the step delivers the answer that makes the
        // player count as signed in.
        S().Initialize({.savedGames = true});
        S().Authenticate(SignInMode::Interactive, nullptr);
        E().Step();
        // A failed ASSERT leaves this helper but not the test that called it, which carries on
        // without a signed-in player.
        ASSERT_TRUE(S().IsAuthenticated());
    }

    // Opens a saved game and returns the status with the handle that Read and Commit need. On
    // failure the status is the part to look at.
    std::pair<SavedGameStatus, SavedGame> Open(const std::string& name)
    {
        std::optional<std::pair<SavedGameStatus, SavedGame>> got;
        S().OpenSavedGame(name, SavedGameSource::ReadCacheOrNetwork, SavedGameConflict::UseMostRecentlySaved,
                          [&](SavedGameStatus s, const SavedGame& g) { got.emplace(s, g); });
        EXPECT_FALSE(got) << "answers come in a later frame, never inside the call";
        E().Step();
        EXPECT_TRUE(got);
        return got.value_or(std::pair{SavedGameStatus::InternalError, SavedGame{}});
    }
    // Returns InternalError when no answer came within one step, so a lost answer shows up as a
    // wrong status in the caller's check.
    SavedGameStatus Commit(const SavedGame& g, std::string_view data, const std::string& description = "d")
    {
        std::optional<SavedGameStatus> got;
        S().CommitSavedGame(g, description, Bytes(data), [&](SavedGameStatus s, const SavedGame&) { got = s; });
        E().Step();
        return got.value_or(SavedGameStatus::InternalError);
    }
    std::pair<SavedGameStatus, std::vector<uint8_t>> Read(const SavedGame& g)
    {
        std::optional<std::pair<SavedGameStatus, std::vector<uint8_t>>> got;
        S().ReadSavedGame(g, [&](SavedGameStatus s, const std::vector<uint8_t>& d) { got.emplace(s, d); });
        E().Step();
        return got.value_or(std::pair{SavedGameStatus::InternalError, std::vector<uint8_t>{}});
    }
    // Goes through Social and not the service itself, so the result also depends on which platform
    // is active.
    bool Report(const std::string& id, double percent)
    {
        std::optional<bool> got;
        Social::ReportProgress(id, percent, [&](bool ok) { got = ok; });
        E().Step();
        EXPECT_TRUE(got);
        return got.value_or(false);
    }
};

TEST_F(LocalGamesServiceTest, SignInFollowsThePlayersAnswerAndASilentOneNeedsAnEarlierSignIn)
{
    std::vector<std::pair<bool, std::string>> answers;
    auto note = [&](bool ok, const std::string& status) { answers.emplace_back(ok, status); };
    S().Initialize({.savedGames = true});

    // The player's answer is set before the request it applies to, and changed again after the
    // step that delivers the first answer.
    S().SetSignInAccepted(false);
    S().Authenticate(SignInMode::Interactive, note);
    EXPECT_TRUE(answers.empty());
    E().Step();
    S().SetSignInAccepted(true);
    // Accepting is allowed by now, but nobody has signed in before, so the silent attempt is
    // cancelled.
    S().Authenticate(SignInMode::Silent, note);
    E().Step();
    S().Authenticate(SignInMode::Interactive, note);
    E().Step();
    EXPECT_TRUE(S().IsAuthenticated());
    S().SignOut();
    // Signing out doesn't erase the fact of the earlier sign-in, so this silent attempt succeeds.
    S().Authenticate(SignInMode::Silent, note);
    E().Step();

    std::vector<std::pair<bool, std::string>> expected{
        {false, "Canceled"}, {false, "Canceled"}, {true, "Success"}, {true, "Success"}};
    EXPECT_EQ(answers, expected);
    EXPECT_TRUE(S().IsAuthenticated());
    // Refused and silent attempts count as well: two cancelled and two successful.
    EXPECT_EQ(S().SignInAttempts(), 4);
}

TEST_F(LocalGamesServiceTest, SignInStateBelongsToTheRunningEngine)
{
    SignedIn();
    // Restarts the engine on the same content folder; both the sign-in and the initialisation must
    // be gone.
    UseContent(E().ContentDir());
    EXPECT_FALSE(S().IsAuthenticated());
    EXPECT_FALSE(S().Initialized());
}

TEST_F(LocalGamesServiceTest, ASavedGameIsWrittenAndReadBackWithItsDescription)
{
    SignedIn();
    auto [opened, fresh] = Open("wemosaves");
    ASSERT_EQ(opened, SavedGameStatus::Success);
    EXPECT_EQ(Read(fresh), std::pair(SavedGameStatus::Success, std::vector<uint8_t>{})) << "never written: no bytes";
    // The length is given because the data starts with a zero byte, which would otherwise end the
    // string at once. Three escaped bytes and "slot" make 7.
    std::string data("\x00\x01\xffslot", 7);
    EXPECT_EQ(Commit(fresh, data, "Saved game at 01/02/2024 10:00:00"), SavedGameStatus::Success);
    // The handle is spent after one commit, so the test opens the game again before it goes on.
    EXPECT_EQ(Commit(fresh, "again"), SavedGameStatus::BadInputError) << "a commit closes the saved game";

    auto [reopened, game] = Open("wemosaves");
    ASSERT_EQ(reopened, SavedGameStatus::Success);
    EXPECT_EQ(game.description, "Saved game at 01/02/2024 10:00:00");
    EXPECT_EQ(Read(game).second, Bytes(data));
    EXPECT_EQ(Commit(game, "second", ""), SavedGameStatus::Success);
    // The data is replaced by the second commit while the description stays from the first.
    EXPECT_EQ(LocalGamesService::StoredDescription("wemosaves"), "Saved game at 01/02/2024 10:00:00")
        << "an empty description keeps the stored one";
    EXPECT_EQ(LocalGamesService::StoredData("wemosaves"), Bytes("second"));
}

TEST_F(LocalGamesServiceTest, SavedGamesNeedTheServiceSetUpAndASignedInPlayer)
{
    // The three refusals are tried in the order the conditions are met: no set-up, saved games
    // switched off, and then no player signed in.
    EXPECT_EQ(Open("0").first, SavedGameStatus::InternalError) << "not initialised";
    S().Initialize({.savedGames = false});
    EXPECT_EQ(Open("0").first, SavedGameStatus::InternalError) << "saved games not enabled";
    S().Initialize({.savedGames = true});
    EXPECT_EQ(Open("0").first, SavedGameStatus::AuthenticationError);
    // Refused opens must leave nothing on disk, not even the folder.
    EXPECT_FALSE(std::filesystem::exists(LocalGamesService::Folder()));
}

TEST_F(LocalGamesServiceTest, NamesThatCouldLeaveTheFolderAreRefused)
{
    SignedIn();
    // Covers the edges of the rule: 101 characters are too many while 100 pass further down, and
    // the explicit length 5 keeps the zero byte inside "nul\0x".
    for (std::string name : std::vector<std::string>{"", "../escape", "a/b", "a\\b", ".hidden", "..", "name with space", "tab\t",
                             std::string(101, 'a'), std::string("nul\0x", 5)})
    {
        EXPECT_FALSE(LocalGamesService::IsValidSavedGameName(name)) << name;
        // The name check is tested directly and again through Open, which must apply it before
        // doing anything with the name.
        EXPECT_EQ(Open(name).first, SavedGameStatus::BadInputError) << name;
    }
    for (std::string name : std::vector<std::string>{"0", "17", "wemosaves", "Screen_4", "a-b.c~d", std::string(100, 'z')})
        EXPECT_TRUE(LocalGamesService::IsValidSavedGameName(name)) << name;
    // This is where "../escape" would have ended up if it had been joined to the folder.
    EXPECT_FALSE(std::filesystem::exists(PersistentData::Path() + "/escape.data"));
    EXPECT_FALSE(Logs().ContainsSubstring("escape")) << "a refused name is not echoed into the log";
}

TEST_F(LocalGamesServiceTest, AFaultMakesThatStepFailUntilCleared)
{
    SignedIn();
    auto [opened, game] = Open("3");
    // The fault replaces the outcome of one step with the given status. Open ran before it was
    // set, so the handle is good and the commit alone fails.
    S().SetFault(LocalGamesService::Step::Commit, SavedGameStatus::TimeoutError);
    EXPECT_EQ(Commit(game, "x"), SavedGameStatus::TimeoutError);
    // A commit that fails this way must not have stored its data.
    EXPECT_FALSE(LocalGamesService::StoredData("3"));
    // Setting Success takes the fault away again; faults are kept per step, so the next one
    // affects opening.
    S().SetFault(LocalGamesService::Step::Commit, SavedGameStatus::Success);
    S().SetFault(LocalGamesService::Step::Open, SavedGameStatus::InternalError);
    EXPECT_EQ(Open("3").first, SavedGameStatus::InternalError);
}

TEST_F(LocalGamesServiceTest, ProgressReachesTheServiceOnlyOnceItIsTheActiveSocialPlatform)
{
    SignedIn();
    EXPECT_FALSE(Report("achievement_id_002", 100)) << "no active platform";
    Social::SetActive(&S());
    EXPECT_TRUE(Report("achievement_id_002", 100));
    // The lower report is answered with true, yet the stored value stays at 100, as the map below
    // shows.
    EXPECT_TRUE(Report("achievement_id_002", 30)) << "progress never goes back";
    EXPECT_TRUE(Report("achievement_id_005", 40));
    EXPECT_FALSE(Report("", 100));
    std::map<std::string, double> expected{{"achievement_id_002", 100.0}, {"achievement_id_005", 40.0}};
    EXPECT_EQ(LocalGamesService::StoredProgress(), expected);
    S().SignOut();
    // The service is still the active platform here; it is the missing player that makes the
    // report fail, and nothing is stored for it.
    EXPECT_FALSE(Report("achievement_id_006", 100));
    EXPECT_EQ(LocalGamesService::StoredProgress().count("achievement_id_006"), 0u);
}

TEST_F(LocalGamesServiceTest, TheDebugLogNamesOperationsButNeverTheirData)
{
    SignedIn();
    S().SetDebugLog(true);
    auto [opened, game] = Open("5");
    // The result is ignored, since the log line checked next already contains the status.
    Commit(game, "secret-bytes");
    EXPECT_TRUE(Logs().Contains("games service: commit '5': Success")) << ::testing::PrintToString(Logs().Texts());
    EXPECT_FALSE(Logs().ContainsSubstring("secret-bytes"));
}

TEST_F(LocalGamesServiceTest, AnswersStillPendingWhenTheEngineEndsAreDropped)
{
    bool called = false;
    S().Authenticate(SignInMode::Interactive, [&](bool, const std::string&) { called = true; });
    // No frame has passed since the call, so its answer is still waiting in the queue.
    EXPECT_EQ(PlatformServices::Get().PendingCompletions(), 1u);
    UseContent(E().ContentDir());
    // This frame would have delivered the answer if it had survived the restart above.
    E().Step();
    EXPECT_FALSE(called);
}

} // namespace

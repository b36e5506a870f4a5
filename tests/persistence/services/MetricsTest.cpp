/*
 * Drives Metrics by changing the active scene and raising PlaySessionEvents, then checks the XML
 * log it writes. Entering Location_1 opens a session; going to a scene of another name closes it
 * and writes the whole list to the file. Started() creates Metrics, which reads a log already
 * there, so tests that need one write it first. Logged() parses the file again with Metrics::Read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PersistentData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "persistence/services/Metrics.h"
#include "persistence/services/PlaySessionEvents.h"
#include "tests/persistence/services/ServicesFixture.h"

using engine::LogLevel;
using Session = Metrics::Sessions::Session;

namespace
{

// Binary mode keeps line ends as they are for the exact comparisons; a missing file gives an empty
// string.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class MetricsTest : public ServicesFixture
{
protected:
    // The start-up scene with a started Metrics.
    Metrics* Started()
    {
        engine::Scene* boot = E().Scenes().CreateScene("Splash");
        E().Scenes().SetActiveScene(boot);
        auto* m = engine::GameObject::Create("Metrics")->AddComponent<Metrics>();
        E().Step();
        return m;
    }
    // `name` becomes the active scene.
    void Enter(const std::string& name)
    {
        // A scene of that name is used again if there is one, so going back to Loader makes no
        // second Loader.
        engine::Scene* s = E().Scenes().GetSceneByName(name);
        if (!s)
            s = E().Scenes().CreateScene(name);
        E().Scenes().SetActiveScene(s);
    }
    // A missing or unreadable log gives an empty list, so the tests assert the size before they
    // index.
    std::vector<Session> Logged() const
    {
        auto read = Metrics::Read(ReadText(Metrics::FilePath()));
        return read ? read->SessionsList : std::vector<Session>{};
    }
    // Inside a session one round adds an animal and a tip and sets the three completed flags.
    static void RaiseAll()
    {
        PlaySessionEvents::AddedToCollection().Invoke();
        PlaySessionEvents::KeyGameSolved().Invoke();
        PlaySessionEvents::ConveyerCompleted().Invoke();
        PlaySessionEvents::PultCompleted().Invoke();
        PlaySessionEvents::CopterCompleted().Invoke();
    }
};

TEST_F(MetricsTest, TheFirstSessionLeavingLocation1WritesTheLog)
{
    Metrics* m = Started();
    EXPECT_EQ(m->GetGameObject()->GetScene(), E().Scenes().KeptScene());
    EXPECT_FALSE(std::filesystem::exists(Metrics::FilePath()));
    Enter("Location_1");
    ASSERT_TRUE(m->CurrentSession);
    // Time is logged in minutes at 60 frames a second: 90 frames are 1.5 seconds, and 1.5 / 60
    // gives the 0.025 below.
    E().Step(90);
    PlaySessionEvents::AddedToCollection().Invoke();
    PlaySessionEvents::AddedToCollection().Invoke();
    PlaySessionEvents::ConveyerCompleted().Invoke();
    Enter("Loader");
    EXPECT_FALSE(m->CurrentSession);

    // The text is compared whole, so attribute order, indentation and the absence of a final
    // newline are fixed too.
    EXPECT_EQ(ReadText(Metrics::FilePath()),
              "<?xml version=\"1.0\"?>\n"
              "<All_sessions xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
              "  <Sessions>\n"
              "    <Session Session_number=\"0\" Time_played=\"0.025\" Animals_collected=\"2\" Tips_used=\"0\" "
              "Window_1_completed=\"true\" Window_2_completed=\"false\" Game_completed=\"false\" />\n"
              "  </Sessions>\n"
              "</All_sessions>");
}

TEST_F(MetricsTest, NoticesCountOnlyInsideASessionAndSessionsAreNumberedOn)
{
    Metrics* m = Started();
    RaiseAll();
    Enter("Location_1");
    RaiseAll();
    // The extra notice makes tips 2 and animals 1, so mixed-up counters would show.
    PlaySessionEvents::KeyGameSolved().Invoke();
    Enter("Loader");
    RaiseAll();
    // Location_2 opens no session, so the next visit to Location_1 is number 1.
    Enter("Location_2");
    Enter("Location_1");
    Enter("Loader");

    std::vector<Session> expected{{0, 0.0f, 1, 2, true, true, true}, {1, 0.0f, 0, 0, false, false, false}};
    EXPECT_EQ(Logged(), expected);
    EXPECT_EQ(m->SessionsObject.SessionsList, expected);
}

TEST_F(MetricsTest, EnteringLocation1AgainDropsTheOpenSession)
{
    Metrics* m = Started();
    Enter("Location_1");
    PlaySessionEvents::AddedToCollection().Invoke();
    // Enter would pick the existing Location_1, which is active already, so a second scene of that
    // name is made by hand.
    engine::Scene* again = E().Scenes().CreateScene("Location_1");
    E().Scenes().SetActiveScene(again);
    EXPECT_EQ(m->CurrentSession->AnimalsCollected, 0);
    Enter("Loader");
    ASSERT_EQ(Logged().size(), 1u);
    // The dropped session was not logged, and its number is used again.
    EXPECT_EQ(Logged()[0].SessionNumber, 0);
}

TEST_F(MetricsTest, PausedTimeDoesNotCount)
{
    Started();
    Enter("Location_1");
    E().Step(60);
    engine::Time::SetTimeScale(0.0f);
    // Were these ten seconds counted, the result would be 12 / 60 = 0.2 instead of 2 / 60, about
    // 0.033.
    E().Step(600);
    engine::Time::SetTimeScale(1.0f);
    E().Step(60);
    Enter("Loader");
    ASSERT_EQ(Logged().size(), 1u);
    EXPECT_NEAR(Logged()[0].TimePlayed, 2.0f / 60.0f, 1e-4f);
}

TEST_F(MetricsTest, AnExistingLogIsContinued)
{
    // Mixes forms the reader must accept: CRLF, an exponent, spaces round a number, 1 for true and
    // an unknown attribute. Attributes left out become 0 or false.
    testing_support::WriteFile(Metrics::FilePath(),
                               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<All_sessions><Sessions>"
                               "<Session Session_number=\"0\" Time_played=\"2.0\" Animals_collected=\"3\"/>"
                               "<Session Session_number=\"1\" Time_played=\"1E-05\" Tips_used=\" 4 \" "
                               "Game_completed=\"1\" Extra=\"ignored\"/>"
                               "</Sessions></All_sessions>");
    Metrics* m = Started();
    ASSERT_EQ(m->SessionsObject.SessionsList.size(), 2u);
    EXPECT_EQ(m->SessionsObject.SessionsList[1], (Session{1, 1e-5f, 0, 4, false, false, true}));
    Enter("Location_1");
    EXPECT_EQ(m->CurrentSession->SessionNumber, 2);
    Enter("Loader");
    ASSERT_EQ(Logged().size(), 3u);
    EXPECT_EQ(Logged()[0], (Session{0, 2.0f, 3, 0, false, false, false}));
    EXPECT_EQ(Logged()[2].SessionNumber, 2);
}

struct Unreadable
{
    const char* name;
    const char* file;
    // True when the file cannot be read as a log: that gives one warning and a copy under
    // .damaged.1.
    bool warns;
};

class UnreadableLogs : public MetricsTest, public ::testing::WithParamInterface<Unreadable>
{
};

TEST_P(UnreadableLogs, StartANewLogNumberedFromZero)
{
    testing_support::WriteFile(Metrics::FilePath(), GetParam().file);
    Metrics* m = Started();
    EXPECT_TRUE(m->SessionsObject.SessionsList.empty());
    EXPECT_EQ(Logs().Count(LogLevel::Warning), GetParam().warns ? 1u : 0u) << ::testing::PrintToString(Logs().Texts());
    Enter("Location_1");
    Enter("Loader");
    ASSERT_EQ(Logged().size(), 1u) << "the file is replaced";
    EXPECT_EQ(Logged()[0].SessionNumber, 0);
    if (GetParam().warns)
        EXPECT_EQ(ReadText(Metrics::FilePath() + ".damaged.1"), GetParam().file) << "kept aside before the write";
    else
        EXPECT_FALSE(std::filesystem::exists(Metrics::FilePath() + ".damaged.1")) << "a readable log without sessions";
}

// The first two are valid logs without sessions. The rest are refused whole: one bad attribute
// such as Game_completed="yes" is enough, though "1" is accepted for true.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableLogs,
    ::testing::Values(Unreadable{"EmptySessions", "<All_sessions><Sessions /></All_sessions>", false},
                      Unreadable{"NoSessionsElement", "<All_sessions/>", false},
                      Unreadable{"EmptyFile", "", true}, Unreadable{"Garbage", "\x01\x02 not xml", true},
                      Unreadable{"OtherRoot", "<Sessions><Session Session_number=\"0\"/></Sessions>", true},
                      Unreadable{"BadNumber",
                                 "<All_sessions><Sessions><Session Session_number=\"zero\"/></Sessions></All_sessions>",
                                 true},
                      Unreadable{"BadFlag",
                                 "<All_sessions><Sessions><Session Game_completed=\"yes\"/></Sessions></All_sessions>",
                                 true},
                      Unreadable{"Truncated", "<All_sessions><Sessions><Session Session_number=\"0\"", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MetricsTest, ALaterMetricsDestroysItsOwnObject)
{
    Metrics* first = Started();
    auto* second = engine::GameObject::Create("Metrics again")->AddComponent<Metrics>();
    // The handle turns empty when its component is destroyed, which the raw pointer cannot show.
    engine::Handle<Metrics> secondHandle(second);
    E().Step(2);
    EXPECT_FALSE(secondHandle);
    Enter("Location_1");
    PlaySessionEvents::KeyGameSolved().Invoke();
    Enter("Loader");
    ASSERT_EQ(Logged().size(), 1u);
    EXPECT_EQ(Logged()[0].TipsUsed, 1) << "counted once";
    EXPECT_EQ(first->SessionsObject.SessionsList.size(), 1u);
}

TEST_F(MetricsTest, NoticesOutliveTheRunWithoutReachingItsMetrics)
{
    Started();
    Enter("Location_1");
    // Replaces the engine, and Metrics with it, while the events live on; a handler left behind
    // would be called on a destroyed object.
    UseContent(E().ContentDir());
    RaiseAll(); // the old run's handlers are gone
    EXPECT_EQ(PlaySessionEvents::AddedToCollection().Count(), 0u);
}

TEST_F(MetricsTest, AFailedWriteKeepsTheSessionForTheNextOne)
{
    Metrics* m = Started();
    // A folder in the place of the temporary file makes the write fail.
    std::filesystem::create_directories(Metrics::FilePath() + ".tmp");
    Enter("Location_1");
    Enter("Loader");
    EXPECT_EQ(Logs().Count(LogLevel::Error), 1u);
    std::filesystem::remove_all(Metrics::FilePath() + ".tmp");
    Enter("Location_1");
    Enter("Loader");
    // The unsaved session stayed in the list, so the next write stores both.
    EXPECT_EQ(Logged().size(), 2u);
    EXPECT_EQ(m->SessionsObject.SessionsList.size(), 2u);
}

} // namespace

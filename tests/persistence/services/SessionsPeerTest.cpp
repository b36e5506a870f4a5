// The play-session log's peer check: .NET's own XmlSerializer (the Mono program in peer/) reads the
// log the game writes, and the game reads the log .NET writes and writes the very same bytes.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "persistence/services/Metrics.h"
#include "tests/support/CommandOutput.h"

namespace
{
using Session = Metrics::Sessions::Session;

#ifdef SESSIONS_PEER_COMMAND
constexpr const char* kPeer = SESSIONS_PEER_COMMAND;
#else
constexpr const char* kPeer = nullptr;
#endif

// The log the peer writes, and how .NET prints it back.
const std::vector<Session> kLog = {{0, 2.0f, 3, 0, true, false, false},
                                   {1, 1.0f / 60.0f, 0, 4, false, true, false},
                                   {2, 16777216.0f, 1, 1, true, true, true},
                                   {3, 10000000.0f, 0, 0, false, false, false}};
constexpr const char* kPrinted = "0 2 3 0 True False False\n"
                                 "1 0.0166666675 0 4 False True False\n"
                                 "2 16777216 1 1 True True True\n"
                                 "3 1E+07 0 0 False False False\n";

// The peer's standard output, or its complaint.
std::string Peer(const std::string& mode, const std::string& path)
{
    return testing_support::CommandOutput(std::string(kPeer) + " " + mode + " '" + path + "' 2>&1");
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SessionsPeer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!kPeer)
            GTEST_SKIP() << "Mono is not installed: the .NET peer check cannot run";
    }
    Metrics::Sessions Log() const
    {
        Metrics::Sessions log;
        log.SessionsList = kLog;
        return log;
    }
};

TEST_F(SessionsPeer, DotNetReadsTheGamesLog)
{
    const std::string path = testing::TempDir() + "/sessions-by-game.xml";
    std::ofstream(path, std::ios::binary) << Metrics::Write(Log());
    EXPECT_EQ(Peer("read", path), kPrinted);
}

TEST_F(SessionsPeer, TheGameReadsDotNetsLogAndWritesItByteForByte)
{
    const std::string path = testing::TempDir() + "/sessions-by-dotnet.xml";
    ASSERT_EQ(Peer("write", path), "");
    const std::string written = ReadText(path);
    std::string error;
    auto read = Metrics::Read(written, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->SessionsList, kLog);
    EXPECT_EQ(Metrics::Write(*read), written);
}

} // namespace

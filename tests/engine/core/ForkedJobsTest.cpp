// Jobs spread over forked worker processes: every answer comes back in job order, including the
// answers of a worker that dies, which this process then makes itself.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/core/ForkedJobs.h"
#include "engine/log/Log.h"

namespace
{

TEST(ForkedJobs, AnswersComeBackInJobOrderForAnyWorkerCount)
{
    const pid_t self = ::getpid();
    for (unsigned workers : {0u, 1u, 3u, 8u, 40u})
    {
        auto answers = engine::ForkedJobs::Run(17, workers, [&](size_t i) {
            // A large answer crosses the pipe in many reads.
            return std::to_string(i) + std::string(i == 5 ? 200000 : 3, 'x');
        });
        ASSERT_EQ(answers.size(), 17u) << workers;
        for (size_t i = 0; i < answers.size(); ++i)
            EXPECT_EQ(answers[i], std::to_string(i) + std::string(i == 5 ? 200000 : 3, 'x')) << workers;
    }
    EXPECT_EQ(::getpid(), self);
    EXPECT_TRUE(engine::ForkedJobs::Run(0, 4, [](size_t) { return std::string("never"); }).empty());
}

TEST(ForkedJobs, TheJobsOfAWorkerThatDiesRunInThisProcess)
{
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture log;
    const pid_t self = ::getpid();
    auto answers = engine::ForkedJobs::Run(9, 3, [&](size_t i) {
        // The worker holding job 4 (jobs 1, 4, 7) dies there, after answering job 1.
        if (i == 4 && ::getpid() != self)
            ::_exit(3);
        return std::string(::getpid() == self ? "here " : "worker ") + std::to_string(i);
    });
    ASSERT_EQ(answers.size(), 9u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_NE(answers[i].find(" " + std::to_string(i)), std::string::npos) << answers[i];
    EXPECT_EQ(answers[1], "worker 1");
    EXPECT_EQ(answers[4], "here 4");
    EXPECT_EQ(answers[7], "here 7");
    EXPECT_EQ(answers[0], "worker 0");
    bool warned = false;
    for (const auto& line : log.Lines())
        warned = warned || line.text.find("ended abnormally") != std::string::npos;
    EXPECT_TRUE(warned);
}

} // namespace

/*
 * Spreads numbered jobs over forked processes and gathers their text answers through one pipe per
 * worker. Run forks the workers; each goes through its share in WorkAndExit and writes records,
 * while the parent polls the pipes and Worker::Take cuts the arriving bytes into records that fill
 * the answer slots. Slots still empty once the workers are reaped are filled by calling the job in
 * this process, which is also the whole path where forking is unavailable or would gain nothing.
 */
#include "engine/core/ForkedJobs.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <thread>

#include "engine/log/Log.h"

#if defined(__unix__) || defined(__APPLE__)
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#define GAME_CAN_FORK 1
#endif

namespace engine
{

// hardware_concurrency may return 0 when the count is unknown.
unsigned ForkedJobs::DefaultWorkers() { return std::max(1u, std::thread::hardware_concurrency()); }

#ifdef GAME_CAN_FORK
namespace
{

bool WriteAll(int fd, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0)
    {
        // A pipe may accept only part of the data, so the loop goes on from the first unwritten
        // byte.
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// One worker's answers as they arrive on its pipe: records of job index, length and text.
struct Worker
{
    pid_t pid = -1;
    int fd = -1;
    std::string pending;

    void Take(std::vector<std::optional<std::string>>& answers)
    {
        constexpr size_t header = 2 * sizeof(uint64_t);
        while (pending.size() >= header)
        {
            uint64_t index = 0, length = 0;
            std::memcpy(&index, pending.data(), sizeof index);
            std::memcpy(&length, pending.data() + sizeof index, sizeof length);
            // A read can end inside a record, so an incomplete one stays in pending for the next
            // call: 20 bytes whose 16-byte header announces a length of 10 hold just 4 bytes of
            // text.
            if (pending.size() - header < length)
                return;
            if (index < answers.size())
                answers[index] = pending.substr(header, length);
            pending.erase(0, header + length);
        }
    }
};

// The worker's life: its share of the jobs, each answer written as soon as it is made, then an
// exit that runs no destructors or exit handlers of the copied process.
[[noreturn]] void WorkAndExit(int fd, size_t first, size_t step, size_t count,
                              const std::function<std::string(size_t)>& job)
{
    // Shares are interleaved: of 10 jobs and 4 workers, worker 1 takes jobs 1, 5 and 9.
    for (size_t i = first; i < count; i += step)
    {
        std::string answer = job(i);
        const uint64_t header[2] = {i, answer.size()};
        if (!WriteAll(fd, header, sizeof header) || !WriteAll(fd, answer.data(), answer.size()))
            ::_exit(1);
    }
    ::close(fd);
    ::_exit(0);
}

} // namespace
#endif

std::vector<std::string> ForkedJobs::Run(size_t count, unsigned workers, const std::function<std::string(size_t)>& job)
{
    std::vector<std::optional<std::string>> answers(count);
#ifdef GAME_CAN_FORK
    // Capped so that no worker starts without a job; with zero or one job nothing is forked.
    workers = static_cast<unsigned>(std::min<size_t>(workers, count));
    if (workers > 1)
    {
        // Nothing buffered may be written twice, once by the parent and once by a copy.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        std::vector<Worker> pool;
        for (unsigned w = 0; w < workers; ++w)
        {
            int ends[2];
            if (::pipe(ends) != 0)
                break;
            // The parent closes its write end before the next fork, so the worker holds the only
            // copy and its exit reaches the parent as end of file.
            pid_t pid = ::fork();
            if (pid == 0)
            {
                ::close(ends[0]);
                for (const Worker& other : pool)
                    ::close(other.fd);
                WorkAndExit(ends[1], w, workers, count, job);
            }
            ::close(ends[1]);
            if (pid < 0)
            {
                ::close(ends[0]);
                break;
            }
            pool.push_back({pid, ends[0], {}});
        }
        // A worker that could not start leaves its share to the loop below.
        std::vector<pollfd> open;
        for (const Worker& w : pool)
            open.push_back({w.fd, POLLIN, 0});
        while (std::any_of(open.begin(), open.end(), [](const pollfd& p) { return p.fd >= 0; }))
        {
            if (::poll(open.data(), open.size(), -1) < 0)
            {
                if (errno == EINTR)
                    continue;
                break;
            }
            for (size_t k = 0; k < open.size(); ++k)
            {
                if (open[k].fd < 0 || !(open[k].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                char buffer[65536];
                ssize_t n = ::read(open[k].fd, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR)
                    continue;
                // End of file or a failed read retires the pipe: poll skips negative descriptors,
                // and the outer loop ends when all are -1.
                if (n <= 0)
                {
                    ::close(open[k].fd);
                    open[k].fd = -1;
                    continue;
                }
                pool[k].pending.append(buffer, static_cast<size_t>(n));
                pool[k].Take(answers);
            }
        }
        // Reaping follows the reading, because a worker blocked on a full pipe would not exit.
        for (Worker& w : pool)
        {
            int status = 0;
            while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR)
            {
            }
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                Log::Warning(Str("ForkedJobs: worker process ", w.pid, " ended abnormally (status ", status,
                                 "); its unanswered jobs run in this process"));
        }
    }
#else
    (void)workers;
#endif
    std::vector<std::string> result(count);
    // If the third of four forks fails, workers 2 and 3 are missing, so jobs 2, 3, 6, 7 and so on
    // run here.
    for (size_t i = 0; i < count; ++i)
        result[i] = answers[i] ? std::move(*answers[i]) : job(i);
    return result;
}

} // namespace engine

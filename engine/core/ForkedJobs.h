#pragma once
// Independent jobs run in worker processes forked from this one, so that a long batch of
// self-contained work (each job builds and tears down its own engine) uses every core instead of
// one. Each job answers with text; the answers come back in job order, whichever worker made them.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine
{

class ForkedJobs
{
public:
    // Runs job(0) .. job(count - 1), spread over up to `workers` forked processes (each worker
    // starts from a copy of this process as it is now). Where processes cannot be forked, with one
    // worker, or for the jobs of a worker that died before answering them, the jobs run here, one
    // after another, so every job is answered in any case.
    static std::vector<std::string> Run(size_t count, unsigned workers,
                                        const std::function<std::string(size_t)>& job);

    // The processor count, at least 1.
    static unsigned DefaultWorkers();
};

} // namespace engine

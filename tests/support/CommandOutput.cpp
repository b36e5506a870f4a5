/*
 * Collects a shell command's output through a pipe, reading to the end before pclose waits for its
 * status; a failed popen gives an empty string.
 */
#include "tests/support/CommandOutput.h"

#include <cstdio>

namespace testing_support
{

std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buf[4096];
        size_t n = 0;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
            output.append(buf, n);
        if (int status = pclose(pipe); status != 0)
            output = "peer failed (" + std::to_string(status) + "): " + output;
    }
    return output;
}

} // namespace testing_support

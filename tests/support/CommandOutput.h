#pragma once
// Runs a shell command (for the peer checks' Mono programs) and gives what it printed on standard
// output; a command that fails gives "peer failed (<status>): " before its output.

#include <string>

namespace testing_support
{

std::string CommandOutput(const std::string& command);

} // namespace testing_support

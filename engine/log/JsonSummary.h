#pragma once
// A short, depth-limited rendering of a JSON value for log lines: a hostile file may hold values
// nested far deeper than a recursive printer's stack allows, or megabytes of text.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace engine
{

// At most about maxChars characters; containers below maxDepth levels show as [...] / {...}.
std::string JsonSummary(const nlohmann::json& value, std::size_t maxChars = 120, int maxDepth = 3);

} // namespace engine

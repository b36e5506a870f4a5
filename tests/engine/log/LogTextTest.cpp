/*
 * Checks two ways a value is made fit for a log line: bytes that are not valid UTF-8 turn into
 * visible \xNN escapes, and a JSON value, however deep or long, shrinks to a short summary.
 */
#include <gtest/gtest.h>

#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"

using namespace engine;

TEST(LogTextTest, BytesThatAreNotUtf8AreWrittenAsEscapes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a\xFF" "b", "a\\xFFb"},
        {"cut \xC3", "cut \\xC3"},                 // a sequence that ends too soon
        {"\xC0\xAF", "\\xC0\\xAF"},                // an overlong form
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},       // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}, // past U+10FFFF
        {std::string("nul\0in", 6), std::string("nul\0in", 6)},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Log::EscapeInvalidUtf8(in), out) << in;

    // Log::Error applies the same escape by itself, so the captured line holds the four characters
    // \xFE in place of the one raw byte.
    LogCapture capture;
    Log::Error("name '\xFE'");
    EXPECT_TRUE(capture.Contains("name '\\xFE'"));
}

TEST(LogTextTest, AJsonSummaryIsShortWhateverTheValue)
{
    EXPECT_EQ(JsonSummary(nlohmann::json::parse(R"([1, "two", {"three": [3, [4, [5]]]}])")),
              R"([1, "two", {"three": [3, [...]]}])");
    // Three levels are written out and the fourth becomes [...], so 50000 nested arrays give the
    // same four brackets a side as four would.
    const nlohmann::json deep = nlohmann::json::parse(std::string(50000, '[') + std::string(50000, ']'));
    EXPECT_EQ(JsonSummary(deep), "[[[[...]]]]");
    const std::string longText = JsonSummary(std::string(10000, 'x'));
    EXPECT_LE(longText.size(), 130u);
    EXPECT_LE(JsonSummary(nlohmann::json(std::vector<int>(10000, 7))).size(), 130u);
}

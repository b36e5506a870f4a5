#pragma once
// The engine's log: three levels, written to standard error and to any number of sinks.
// Tests attach a LogCapture and read the lines back one by one.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class LogLevel
{
    Info,
    Warning,
    Error,
};

const char* LogLevelName(LogLevel level);

struct LogLine
{
    LogLevel level;
    std::string text;
};

class Log
{
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // The text with every byte that is not part of well-formed UTF-8 written as \xNN.
    static std::string EscapeInvalidUtf8(std::string_view text);

    // Returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);

    // Standard error output is on by default; headless tools and tests may turn it off.
    static void SetEchoToStderr(bool on);
    static bool EchoToStderr();
};

// Concatenates any streamable values into one string: Str("loading scene ", name, " / ", 3).
template <class... Args>
std::string Str(const Args&... args)
{
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

// Collects every log line written while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view text) const;
    bool ContainsSubstring(std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    int _token;
};

} // namespace engine

#include "engine/log/Log.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace engine
{
namespace
{
struct SinkEntry
{
    int token;
    Log::Sink sink;
};

struct LogState
{
    std::vector<SinkEntry> sinks;
    int nextToken = 1;
    bool echo = true;
};

LogState& State()
{
    static LogState state;
    return state;
}
} // namespace

const char* LogLevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text)
{
    LogState& state = State();
    LogLine line{level, std::string(text)};
    if (state.echo)
        std::cerr << '[' << LogLevelName(level) << "] " << line.text << '\n';
    // A sink may add or remove sinks; call the ones present when the line was written.
    std::vector<SinkEntry> sinks = state.sinks;
    for (const SinkEntry& entry : sinks)
        entry.sink(line);
}

int Log::AddSink(Sink sink)
{
    LogState& state = State();
    int token = state.nextToken++;
    state.sinks.push_back({token, std::move(sink)});
    return token;
}

void Log::RemoveSink(int token)
{
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [&](const SinkEntry& e) { return e.token == token; }),
                sinks.end());
}

void Log::SetEchoToStderr(bool on) { State().echo = on; }
bool Log::EchoToStderr() { return State().echo; }

LogCapture::LogCapture()
{
    _token = Log::AddSink([this](const LogLine& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(_token); }

std::vector<std::string> LogCapture::Texts() const
{
    std::vector<std::string> out;
    for (const LogLine& line : _lines)
        out.push_back(line.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const
{
    std::vector<std::string> out;
    for (const LogLine& line : _lines)
        if (line.level == level)
            out.push_back(line.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const
{
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.text == text; });
}

bool LogCapture::ContainsSubstring(std::string_view text) const
{
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const
{
    return std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.level == level; });
}

} // namespace engine

/*
 * Sends each log line to standard error and to the registered sinks, all held in one process-wide
 * state. Info, Warning and Error go through Write, which escapes the text first, so the echo and
 * the sinks see the same line. LogCapture is itself a sink: it registers when constructed,
 * unregisters when destroyed, and answers its queries from the lines it collected.
 */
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

// The local static is built at first use, so logging also works from the initialisers of other
// static objects.
LogState& State()
{
    static LogState state;
    return state;
}

// Length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there are not one.
size_t Utf8SequenceLength(std::string_view s, size_t i)
{
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    if (b < 0x80)
        return 1;
    // The lead byte fixes the length, for example 0xE2 gives 3. Continuation bytes (80..BF) and
    // C0, C1 and F5..FF cannot start a sequence and give 0.
    size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size())
        return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    // Single bytes have returned already, so n is at least 2 and this byte exists.
    unsigned char b1 = byte(i + 1);
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
    if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 > 0x9F) || (b == 0xF0 && b1 < 0x90) || (b == 0xF4 && b1 > 0x8F))
        return 0;
    return n;
}
} // namespace

std::string Log::EscapeInvalidUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    static const char* hex = "0123456789ABCDEF";
    for (size_t i = 0; i < text.size();)
    {
        if (size_t n = Utf8SequenceLength(text, i))
        {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        // Only one bad byte is consumed before decoding resumes, so a good character after it
        // survives: the bytes C3 41 become \xC3 followed by A.
        unsigned char b = static_cast<unsigned char>(text[i++]);
        out += "\\x";
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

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
    // Reached only by a value outside the enumerators.
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text)
{
    LogState& state = State();
    // Lines quote names and text from save and scene files; they stay valid UTF-8 whatever those hold.
    LogLine line{level, EscapeInvalidUtf8(text)};
    if (state.echo)
        std::cerr << '[' << LogLevelName(level) << "] " << line.text << '\n';
    // A sink may add or remove sinks; call the ones present when the line was written.
    std::vector<SinkEntry> sinks = state.sinks;
    // A sink removed by an earlier one still gets this line, and one added meanwhile starts with
    // the next Write.
    for (const SinkEntry& entry : sinks)
        entry.sink(line);
}

int Log::AddSink(Sink sink)
{
    LogState& state = State();
    // Tokens count up from 1 and are not handed out again, so removing a stale token matches
    // nothing.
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
    // The sink holds this object's address, so the object must not be copied and has to unregister
    // before it dies.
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
    // An empty text is found in any line, so the result is then true once something was captured.
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const
{
    return std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.level == level; });
}

} // namespace engine

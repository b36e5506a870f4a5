#pragma once
// A private X display for window tests: starts Debian's Xvfb on a free display number and points
// DISPLAY at it; stops it again when destroyed. Available() is false (with the reason) when Xvfb
// is not installed or does not start; only the first is a reason for a test to skip (Installed()).
// A busy machine can be slow to start the server, so the wait is long. Header only: suites of
// several layers use it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support
{

class VirtualDisplay
{
public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Installed() const { return _installed; }
    bool Available() const { return _pid > 0; }
    const std::string& Why() const { return _why; }
    const std::string& Name() const { return _name; } // ":N"

private:
    pid_t _pid = -1;
    bool _installed = false;
    std::string _name;
    std::string _why;
    std::string _oldDisplay;
    bool _hadDisplay = false;
};

namespace virtual_display
{
constexpr int kStartMillis = 60000;

inline bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size())
    {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}
} // namespace virtual_display

inline VirtualDisplay::VirtualDisplay(int width, int height)
{
    if (!virtual_display::OnPath("Xvfb"))
    {
        _why = "Xvfb is not installed (Debian package xvfb)";
        return;
    }
    _installed = true;
    int fds[2];
    if (::pipe(fds) != 0)
    {
        _why = "no pipe for Xvfb";
        return;
    }
    // Xvfb picks a free display and writes its number to the pipe once it accepts clients.
    std::string fd = std::to_string(fds[1]);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args{"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0)
    {
        ::close(fds[0]);
        _why = "Xvfb did not start";
        return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, virtual_display::kStartMillis) > 0)
    {
        char c;
        if (::read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number.push_back(c);
    }
    ::close(fds[0]);
    if (number.empty())
    {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        _why = "Xvfb started but gave no display";
        return;
    }
    _pid = pid;
    _name = ":" + number;
    if (const char* old = std::getenv("DISPLAY"))
    {
        _hadDisplay = true;
        _oldDisplay = old;
    }
    ::setenv("DISPLAY", _name.c_str(), 1);
    // No desktop bus goes with the display: libdbus would keep a connection buffer past exit,
    // which leak checks report.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

inline VirtualDisplay::~VirtualDisplay()
{
    if (_pid <= 0)
        return;
    ::kill(_pid, SIGTERM);
    ::waitpid(_pid, nullptr, 0);
    if (_hadDisplay)
        ::setenv("DISPLAY", _oldDisplay.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

} // namespace testing_support

#pragma once
// A private X display for window tests: starts Debian's Xvfb on a free display number and points
// DISPLAY at it; stops it again when destroyed. Available() is false (with the reason) when Xvfb
// is not installed or does not start, so tests can skip.

#include <string>
#include <sys/types.h>

namespace testing_support
{

class VirtualDisplay
{
public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Available() const { return _pid > 0; }
    const std::string& Why() const { return _why; }
    const std::string& Name() const { return _name; } // ":N"

private:
    pid_t _pid = -1;
    std::string _name;
    std::string _why;
    std::string _oldDisplay;
    bool _hadDisplay = false;
};

} // namespace testing_support

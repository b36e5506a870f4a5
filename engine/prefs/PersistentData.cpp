#include "engine/prefs/PersistentData.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/log/Log.h"

namespace engine
{

namespace
{

std::string& ConfiguredPath()
{
    static std::string path;
    return path;
}

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string();
}

std::string WithoutTrailingSlash(std::string p)
{
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

} // namespace

std::string PersistentData::Path()
{
    if (!ConfiguredPath().empty())
        return ConfiguredPath();
    if (std::string env = Env("GAME_DATA_DIR"); !env.empty())
        return WithoutTrailingSlash(env);
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty())
        return WithoutTrailingSlash(xdg) + "/game";
    if (std::string home = Env("HOME"); !home.empty())
        return WithoutTrailingSlash(home) + "/.local/share/game";
    return "userdata";
}

void PersistentData::SetPath(std::string folder) { ConfiguredPath() = WithoutTrailingSlash(std::move(folder)); }

std::string PersistentData::File(std::string_view name)
{
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    return Path() + "/" + std::string(name);
}

bool PersistentData::EnsureFolder()
{
    std::error_code ec;
    std::filesystem::create_directories(Path(), ec);
    if (ec)
    {
        Log::Error(Str("the persistent data folder '", Path(), "' cannot be created: ", ec.message()));
        return false;
    }
    return true;
}

bool PersistentData::WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    std::string temp = path + ".tmp";
    // The new bytes reach the disk before they replace the old file, and the replacement itself is
    // made durable, so a crash or a power loss leaves either the old file or the new one.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    size_t done = 0;
    while (written && done < bytes.size())
    {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        if (written)
            done += static_cast<size_t>(n);
    }
    written = written && ::fsync(fd) == 0;
    if (fd >= 0)
        written = ::close(fd) == 0 && written;
    if (!written)
    {
        Log::Error(Str("file '", path, "' could not be written"));
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec)
    {
        Log::Error(Str("file '", path, "' could not be replaced: ", ec.message()));
        fs::remove(temp, ec);
        return false;
    }
    std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace engine

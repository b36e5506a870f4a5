#include "engine/prefs/PersistentData.h"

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
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out)
        {
            Log::Error(Str("file '", path, "' could not be written"));
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec)
    {
        Log::Error(Str("file '", path, "' could not be replaced: ", ec.message()));
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace engine

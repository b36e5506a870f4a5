#include "engine/prefs/PersistentData.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/EngineSystem.h"
#include "engine/log/Log.h"

namespace engine
{

namespace
{

// The rollback names of files replaced together, removed in a later frame: removing the last name
// of a replaced file frees its blocks, which can take as long as the rest of the write.
std::vector<std::string>& Leftovers()
{
    static std::vector<std::string> leftovers;
    return leftovers;
}

class LeftoverRemoval : public EngineSystem
{
public:
    ~LeftoverRemoval() override { PersistentData::RemoveLeftovers(); }
    void OnFrameBegin() override { PersistentData::RemoveLeftovers(); }
};

const bool kRegistered = EngineSystem::Register("persistent data", 60, [](Engine&) {
    return std::make_unique<LeftoverRemoval>();
});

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

namespace
{
namespace fs = std::filesystem;

std::string FolderOf(const fs::path& target)
{
    return target.has_parent_path() ? target.parent_path().string() : std::string(".");
}

// A temporary file being written beside the file it is to replace.
struct Temporary
{
    std::string path; // of the file to replace
    int fd = -1;
    bool written = true;
    int reason = 0; // the system's reason of the first step that failed, for the log line

    bool Failed(bool ok)
    {
        if (!ok && reason == 0)
            reason = errno != 0 ? errno : EIO;
        if (!ok)
            written = false;
        return !ok;
    }
};

// Starts `path` + ".tmp" with `bytes`, not yet synced.
Temporary StartTemporary(const std::string& path, std::string_view bytes)
{
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    Temporary t{path};
    std::string temp = path + ".tmp";
    errno = 0;
    t.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    t.Failed(t.fd >= 0);
    size_t done = 0;
    while (t.written && done < bytes.size())
    {
        errno = 0;
        ssize_t n = ::write(t.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (!t.Failed(n > 0))
            done += static_cast<size_t>(n);
    }
    return t;
}

// The temporary file on the disk before anything is replaced; false (with one error line) when that
// fails, and no temporary file is left.
bool FinishTemporary(Temporary& t)
{
    if (t.written)
        t.Failed(::fsync(t.fd) == 0);
    if (t.fd >= 0)
        t.Failed(::close(t.fd) == 0);
    t.fd = -1;
    if (!t.written)
    {
        Log::Error(Str("file '", t.path, "' could not be written: ", std::strerror(t.reason)));
        std::error_code ec;
        fs::remove(t.path + ".tmp", ec);
    }
    return t.written;
}

bool WriteTemporary(const std::string& path, std::string_view bytes)
{
    Temporary t = StartTemporary(path, bytes);
    return FinishTemporary(t);
}

// The replacement itself made durable, so a power loss keeps it.
void SyncFolder(const std::string& folder)
{
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
}

bool ReplaceWithTemporary(const std::string& path)
{
    std::error_code ec;
    fs::rename(path + ".tmp", path, ec);
    if (ec)
    {
        Log::Error(Str("file '", path, "' could not be replaced: ", ec.message()));
        fs::remove(path + ".tmp", ec);
        return false;
    }
    return true;
}
} // namespace

bool PersistentData::WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    // A crash or a power loss leaves either the old file or the new one.
    if (!WriteTemporary(path, bytes) || !ReplaceWithTemporary(path))
        return false;
    SyncFolder(FolderOf(path));
    return true;
}

bool PersistentData::WriteFilesTogether(const std::vector<std::pair<std::string, std::string_view>>& files)
{
    std::error_code ec;
    // All are written before any is synced: the first sync then takes the others' data to the disk
    // with its own, and theirs have little left to wait for.
    std::vector<Temporary> temporaries;
    temporaries.reserve(files.size());
    for (const auto& [path, bytes] : files)
        temporaries.push_back(StartTemporary(path, bytes));
    bool allWritten = true;
    for (Temporary& t : temporaries)
        allWritten = FinishTemporary(t) && allWritten;
    if (!allWritten)
    {
        for (const auto& file : files)
            fs::remove(file.first + ".tmp", ec);
        return false;
    }
    // Each old file stays reachable under a second name until every new one is in place, so a
    // failed replacement can put the earlier ones back.
    std::vector<bool> hadOld(files.size(), false);
    for (size_t i = 0; i < files.size(); ++i)
    {
        const std::string& path = files[i].first;
        const std::string old = path + ".old";
        fs::remove(old, ec);
        hadOld[i] = fs::is_regular_file(path, ec);
        std::error_code kept;
        if (hadOld[i])
        {
            fs::create_hard_link(path, old, kept);
            if (kept)
                fs::copy_file(path, old, fs::copy_options::overwrite_existing, kept);
        }
        if (kept || !ReplaceWithTemporary(path))
        {
            if (kept)
                Log::Error(Str("file '", path, "' could not be kept aside before its replacement: ", kept.message()));
            for (size_t j = i; j < files.size(); ++j)
                fs::remove(files[j].first + ".tmp", ec);
            fs::remove(old, ec);
            for (size_t j = 0; j < i; ++j)
            {
                const std::string& earlier = files[j].first;
                if (hadOld[j])
                    fs::rename(earlier + ".old", earlier, ec);
                else
                    fs::remove(earlier, ec);
                if (ec)
                    Log::Error(Str("file '", earlier, "' could not be put back: ", ec.message()));
            }
            return false;
        }
    }
    // Each folder's renames are made durable with one sync of that folder.
    std::vector<std::string> folders;
    for (size_t i = 0; i < files.size(); ++i)
    {
        if (hadOld[i])
            if (std::string old = files[i].first + ".old";
                std::find(Leftovers().begin(), Leftovers().end(), old) == Leftovers().end())
                Leftovers().push_back(std::move(old));
        std::string folder = FolderOf(files[i].first);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    }
    for (const std::string& folder : folders)
        SyncFolder(folder);
    return true;
}

void PersistentData::RemoveLeftovers()
{
    std::error_code ec;
    for (const std::string& old : Leftovers())
        fs::remove(old, ec);
    Leftovers().clear();
}

std::optional<std::string> PersistentData::KeepDamagedCopy(const std::string& path)
{
    constexpr int kMaxCopies = 999;
    std::error_code ec;
    for (int n = 1; n <= kMaxCopies; ++n)
    {
        std::string copy = Str(path, ".damaged.", n);
        if (fs::exists(copy, ec))
            continue;
        fs::copy_file(path, copy, ec);
        if (ec)
        {
            Log::Error(Str("the damaged file '", path, "' could not be kept as '", copy, "': ", ec.message()));
            return std::nullopt;
        }
        return copy;
    }
    Log::Error(Str("the damaged file '", path, "' is not kept: ", kMaxCopies, " damaged copies are there already"));
    return std::nullopt;
}

} // namespace engine

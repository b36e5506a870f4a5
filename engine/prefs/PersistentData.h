#pragma once
// The application's persistent data folder: where preferences, save slots and the session log live.
//
// The folder is, in this order: the one given to SetPath (by the program, or by each test for its
// own temporary folder), $GAME_DATA_DIR, $XDG_DATA_HOME/game, $HOME/.local/share/game, and last
// "userdata" in the working directory. Giving each run its own folder keeps tests and parallel runs
// from sharing state. The folder is created when something is first written to it.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

class PersistentData
{
public:
    // The folder, without a trailing slash. Files are addressed as Path() + "/" + name.
    static std::string Path();
    // Sets the folder for the rest of the run; an empty text goes back to the default.
    static void SetPath(std::string folder);

    // Path() + "/" + name (a leading slash in `name` is accepted: "/SavesData.wemosaves").
    static std::string File(std::string_view name);
    // Creates the folder if needed; false (with one error line) when that fails.
    static bool EnsureFolder();
    // Replaces a file of the folder (or any path) in one step, so a crash during the write leaves the
    // previous contents; false with one error line on failure.
    static bool WriteFileAtomically(const std::string& path, std::string_view bytes);
    // Replaces several files (paths, bytes) as one change: all are written beside their targets
    // first, then replaced in order; when a replacement fails, the files already replaced get their
    // old contents back (or are removed when they were new). False, with error lines, on failure.
    // After a success the old contents' second names (path + ".old") are left for RemoveLeftovers.
    static bool WriteFilesTogether(const std::vector<std::pair<std::string, std::string_view>>& files);
    // Removes what earlier writes left for later; the engine does it as each frame begins and when
    // it stops, so a save's frame does not also pay for freeing the files it replaced.
    static void RemoveLeftovers();
    // A copy of a damaged file beside it, numbered so that no earlier copy is lost:
    // path + ".damaged.1", ".damaged.2"... The copy's path; nothing (with one error line) on failure.
    static std::optional<std::string> KeepDamagedCopy(const std::string& path);
};

} // namespace engine

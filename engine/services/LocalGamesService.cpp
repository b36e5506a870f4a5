/*
 * Answers sign-in, saved-game and achievement calls from files on the device. An asynchronous call
 * decides its outcome and does any file work at once, then posts a completion that hands the
 * result to the caller's callback. Saved games go by token: an open issues one, reads may use it
 * repeatedly, and a commit uses it up. Initialize with saved games enabled and a completed sign-in
 * must come before the first open, or Precondition turns it down.
 */
#include "engine/services/LocalGamesService.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/prefs/PersistentData.h"
#include "engine/services/PlatformServices.h"

namespace engine
{

namespace
{
constexpr size_t kMaxNameLength = 100;

std::string SavedGamesFolder() { return LocalGamesService::Folder() + "/saved-games"; }
std::string DataFile(const std::string& name) { return SavedGamesFolder() + "/" + name + ".data"; }
std::string DescriptionFile(const std::string& name) { return SavedGamesFolder() + "/" + name + ".json"; }
std::string AchievementsFile() { return LocalGamesService::Folder() + "/achievements.json"; }
// A name for the debug lines: a refused one may hold anything, so it is not written out.
std::string Shown(const std::string& name)
{
    return LocalGamesService::IsValidSavedGameName(name) ? "'" + name + "'" : std::string("(refused name)");
}

// Gives nullopt only when the file cannot be opened; an empty file gives an empty string. Binary
// mode keeps saved bytes free of newline translation.
std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A JSON object file of the service; an empty object when absent or unreadable.
nlohmann::json ReadJsonObject(const std::string& path)
{
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text)
        return nlohmann::json::object();
    // With exceptions turned off, bad JSON comes back as a discarded value, which is no object and
    // so takes the damaged path, as does an empty file.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object())
    {
        Log::Error(Str("games service: '", path, "' is damaged and is read as empty"));
        return nlohmann::json::object();
    }
    return doc;
}
} // namespace

LocalGamesService& LocalGamesService::Get() { return PlatformServices::Get().Games(); }

// Success is erased rather than stored, so an entry in _faults is always a failure and
// ReportProgress can test for mere presence.
void LocalGamesService::SetFault(Step step, SavedGameStatus status)
{
    if (status == SavedGameStatus::Success)
        _faults.erase(step);
    else
        _faults[step] = status;
}

// Neither a slash nor a leading dot passes, so a name stays a single file inside the folder:
// "slot-1" is accepted, "../slot" is refused.
bool LocalGamesService::IsValidSavedGameName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.')
        return false;
    for (char c : name)
    {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '.' || c == '_' || c == '~';
        if (!ok)
            return false;
    }
    return true;
}

std::string LocalGamesService::Folder() { return PersistentData::File("games-service"); }

// Nullopt covers both a refused name and a file that cannot be opened; a file of zero bytes gives
// an empty vector.
std::optional<std::vector<uint8_t>> LocalGamesService::StoredData(const std::string& name)
{
    if (!IsValidSavedGameName(name))
        return std::nullopt;
    std::optional<std::string> bytes = ReadWholeFile(DataFile(name));
    if (!bytes)
        return std::nullopt;
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

std::string LocalGamesService::StoredDescription(const std::string& name)
{
    if (!IsValidSavedGameName(name))
        return {};
    nlohmann::json doc = ReadJsonObject(DescriptionFile(name));
    auto it = doc.find("description");
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::map<std::string, double> LocalGamesService::StoredProgress()
{
    std::map<std::string, double> out;
    nlohmann::json doc = ReadJsonObject(AchievementsFile());
    for (const auto& [id, value] : doc.items())
        if (value.is_number())
            out[id] = value.get<double>();
    return out;
}

void LocalGamesService::Initialize(const GamesServiceConfig& config)
{
    _config = config;
    _initialized = true;
    Debug(Str("initialised, saved games ", config.savedGames ? "on" : "off"));
}

void LocalGamesService::Debug(std::string_view text) const
{
    if (_debugLog)
        Log::Info(Str("games service: ", text));
}

void LocalGamesService::Authenticate(SignInMode mode, SignInDone done)
{
    ++_signInAttempts;
    // A sign-in while already signed in succeeds without using up a refusal. After
    // RefuseSignIns(2), two signed-out calls fail and the third is judged by the other conditions.
    bool refused = _refusedSignIns > 0 && !_signedIn;
    if (refused)
        --_refusedSignIns;
    bool ok = _signedIn || (!refused && _initialized && _signInAccepted &&
                            (mode == SignInMode::Interactive || _signedInBefore));
    std::string status = ok ? "Success" : (!_initialized ? "DeveloperError" : "Canceled");
    _services.Post([this, ok, status, done = std::move(done)] {
        // The outcome was fixed during the call, but the signed-in state changes here, so
        // IsAuthenticated keeps its old answer until the completion runs.
        _signedIn = ok;
        _signedInBefore = _signedInBefore || ok;
        Debug(Str("sign-in ", status));
        if (done)
            done(ok, status);
    });
}

SavedGameStatus LocalGamesService::Precondition(Step step, const std::string& name) const
{
    // An injected fault wins over the other checks, so an open can be made to fail with it even
    // before Initialize.
    if (auto it = _faults.find(step); it != _faults.end())
        return it->second;
    if (!_initialized || !_config.savedGames)
    {
        Log::Error("games service: saved games are used without being enabled");
        return SavedGameStatus::InternalError;
    }
    if (!_signedIn)
        return SavedGameStatus::AuthenticationError;
    if (!IsValidSavedGameName(name))
    {
        Log::Error(Str("games service: a saved game name must be 1 to ", kMaxNameLength,
                       " letters, digits, '-', '.', '_' or '~', not beginning with '.'; refused"));
        return SavedGameStatus::BadInputError;
    }
    return SavedGameStatus::Success;
}

void LocalGamesService::OpenSavedGame(const std::string& name, SavedGameSource source, SavedGameConflict conflict,
                                      OpenDone done)
{
    SavedGameStatus status = Precondition(Step::Open, name);
    SavedGame game;
    game.name = name;
    if (status == SavedGameStatus::Success)
    {
        // One device holds one version, so there is never a conflict to resolve.
        game.description = StoredDescription(name);
        // Tokens start at 1, so the 0 in a refused open's SavedGame matches no entry, and a commit
        // or read with it answers BadInputError.
        game.openToken = _nextToken++;
        _open[game.openToken] = name;
    }
    _services.Post([this, status, game, done = std::move(done)] {
        Debug(Str("open ", Shown(game.name), ": ", SavedGameStatusName(status)));
        if (done)
            done(status, game);
    });
}

void LocalGamesService::CommitSavedGame(const SavedGame& game, const std::string& description,
                                        std::vector<uint8_t> data, CommitDone done)
{
    // The caller holds a plain struct, so both token and name must match what was opened; a name
    // changed after the open is refused.
    auto open = _open.find(game.openToken);
    SavedGameStatus status = open == _open.end() || open->second != game.name ? SavedGameStatus::BadInputError
                                                                              : Precondition(Step::Commit, game.name);
    // The token is used up even when the commit fails, so a retry needs a new open. Erasing waits
    // until the status is worked out because that reads through the iterator.
    if (open != _open.end())
        _open.erase(open);
    SavedGame result = game;
    result.openToken = 0;
    if (status == SavedGameStatus::Success)
    {
        if (!description.empty())
            result.description = description;
        nlohmann::json meta = {{"description", result.description}};
        std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
        // The data is written first, and the description only if that succeeded; either failure
        // answers InternalError.
        if (!PersistentData::WriteFileAtomically(DataFile(game.name), bytes) ||
            !PersistentData::WriteFileAtomically(DescriptionFile(game.name), meta.dump(2)))
            status = SavedGameStatus::InternalError;
    }
    _services.Post([this, status, result, done = std::move(done)] {
        Debug(Str("commit ", Shown(result.name), ": ", SavedGameStatusName(status)));
        if (done)
            done(status, result);
    });
}

void LocalGamesService::ReadSavedGame(const SavedGame& game, ReadDone done)
{
    // The token is left in _open, so the same game can be read again and then committed.
    auto open = _open.find(game.openToken);
    SavedGameStatus status = open == _open.end() || open->second != game.name ? SavedGameStatus::BadInputError
                                                                              : Precondition(Step::Read, game.name);
    std::vector<uint8_t> data;
    if (status == SavedGameStatus::Success)
        data = StoredData(game.name).value_or(std::vector<uint8_t>{});
    // The bytes were taken during the call, so a commit made later in the same frame does not
    // change what this read delivers.
    _services.Post([this, status, name = game.name, data = std::move(data), done = std::move(done)] {
        Debug(Str("read ", Shown(name), ": ", SavedGameStatusName(status)));
        if (done)
            done(status, data);
    });
}

void LocalGamesService::ReportProgress(const std::string& id, double percent, ReportDone done)
{
    // Reports skip Precondition: they need a sign-in but not enabled saved games, and a Report
    // fault of any status simply answers false.
    bool ok = _signedIn && !id.empty() && _faults.find(Step::Report) == _faults.end();
    if (ok)
    {
        nlohmann::json doc = ReadJsonObject(AchievementsFile());
        // An absent or non-numeric entry counts as 0. With 40 stored, a report of 25 leaves 40,
        // and one of 150 is clamped to 100.
        double before = doc.contains(id) && doc[id].is_number() ? doc[id].get<double>() : 0.0;
        // Progress never goes back, and an unlock stays.
        doc[id] = std::max(before, std::clamp(percent, 0.0, 100.0));
        ok = PersistentData::WriteFileAtomically(AchievementsFile(), doc.dump(2));
    }
    _services.Post([this, ok, done = std::move(done)] {
        Debug(Str("achievement progress: ", ok ? "stored" : "refused"));
        if (done)
            done(ok);
    });
}

} // namespace engine

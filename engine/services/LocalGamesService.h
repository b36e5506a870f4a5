#pragma once
// The games service of this build: a local stand-in that keeps the player's cloud saved games and
// achievement progress in the persistent data folder, under "games-service/":
//
//   saved-games/<name>.data     the bytes of a saved game
//   saved-games/<name>.json     its description
//   achievements.json           {"<achievement id>": percent, ...}, the highest progress reported
//
// Saved-game names become file names, so only names of 1 to 100 letters, digits, '-', '.', '_' and
// '~' that do not begin with '.' are accepted (as the platform's service accepts); others get
// BadInputError. A saved game that was opened but never written reads as no bytes.
//
// Sign-in succeeds while the player accepts it (the default; tests turn it off), with the status
// "Success", and otherwise fails with "Canceled"; a silent sign-in also needs an earlier successful
// one in this run. The state of sign-in belongs to the running engine. Tests can make one step fail
// with a status of their choice.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/GamesService.h"

namespace engine
{

class PlatformServices;

class LocalGamesService final : public GamesService
{
public:
    explicit LocalGamesService(PlatformServices& services) : _services(services) {}

    // The current engine's local service.
    static LocalGamesService& Get();

    // ---- set-up and inspection (tests, the program's options) ----
    void SetSignInAccepted(bool accepted) { _signInAccepted = accepted; }
    // The next `attempts` sign-ins fail as cancelled (a player who turns the first ones down).
    void RefuseSignIns(int attempts) { _refusedSignIns = attempts > 0 ? attempts : 0; }
    void SignOut() { _signedIn = false; }
    int SignInAttempts() const { return _signInAttempts; }
    bool SavedGamesEnabled() const { return _config.savedGames; }
    bool Initialized() const { return _initialized; }
    bool DebugLog() const { return _debugLog; }

    enum class Step
    {
        Open,
        Commit,
        Read,
        Report,
    };
    // Every later call of that step fails with `status` (Success removes the fault).
    void SetFault(Step step, SavedGameStatus status);

    static bool IsValidSavedGameName(std::string_view name);
    // The folder of the service's files.
    static std::string Folder();
    // What the service holds: the bytes and the description of a saved game, and the progress of
    // each achievement that was reported.
    static std::optional<std::vector<uint8_t>> StoredData(const std::string& name);
    static std::string StoredDescription(const std::string& name);
    static std::map<std::string, double> StoredProgress();

    // ---- GamesService ----
    void Initialize(const GamesServiceConfig& config) override;
    void SetDebugLog(bool on) override { _debugLog = on; }
    void Authenticate(SignInMode mode, SignInDone done) override;
    bool IsAuthenticated() const override { return _signedIn; }
    void OpenSavedGame(const std::string& name, SavedGameSource source, SavedGameConflict conflict,
                       OpenDone done) override;
    void CommitSavedGame(const SavedGame& game, const std::string& description, std::vector<uint8_t> data,
                         CommitDone done) override;
    void ReadSavedGame(const SavedGame& game, ReadDone done) override;
    void ReportProgress(const std::string& id, double percent, ReportDone done) override;

private:
    // The status a saved-game step answers before touching any file.
    SavedGameStatus Precondition(Step step, const std::string& name) const;
    void Debug(std::string_view text) const;

    PlatformServices& _services;
    GamesServiceConfig _config;
    bool _initialized = false;
    bool _debugLog = false;
    bool _signInAccepted = true;
    int _refusedSignIns = 0;
    bool _signedIn = false;
    bool _signedInBefore = false;
    int _signInAttempts = 0;
    uint64_t _nextToken = 1;
    // Open saved games: token -> name.
    std::map<uint64_t, std::string> _open;
    std::map<Step, SavedGameStatus> _faults;
};

} // namespace engine

#pragma once
// The platform's games service as the game sees it: player sign-in, cloud saved games by name and
// achievement progress. Every operation answers through its callback on the main thread, at the
// start of a later frame, never inside the call. Current() is the engine's service; this build
// ships the local one (LocalGamesService.h), which keeps everything in the persistent data folder.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine
{

enum class SignInMode
{
    // May show the service's own screens.
    Interactive,
    // Succeeds only for a player who is known to the service already.
    Silent,
};

enum class SavedGameStatus
{
    Success,
    AuthenticationError,
    BadInputError,
    TimeoutError,
    InternalError,
};
// The service's name of a status ("Success", "AuthenticationError", ...).
const char* SavedGameStatusName(SavedGameStatus status);

// Where an open reads the saved game from.
enum class SavedGameSource
{
    ReadCacheOrNetwork,
    ReadNetworkOnly,
};

// Which version an open keeps when the service holds diverging ones.
enum class SavedGameConflict
{
    UseMostRecentlySaved,
    UseLongestPlaytime,
};

// An opened saved game. Only the service makes them; a commit closes it.
struct SavedGame
{
    std::string name;
    std::string description;
    uint64_t openToken = 0;
};

struct GamesServiceConfig
{
    bool savedGames = false;
};

class GamesService
{
public:
    using SignInDone = std::function<void(bool signedIn, const std::string& status)>;
    using OpenDone = std::function<void(SavedGameStatus, const SavedGame&)>;
    using CommitDone = std::function<void(SavedGameStatus, const SavedGame&)>;
    using ReadDone = std::function<void(SavedGameStatus, const std::vector<uint8_t>&)>;
    using ReportDone = std::function<void(bool success)>;

    virtual ~GamesService() = default;

    // The engine's service.
    static GamesService& Current();

    virtual void Initialize(const GamesServiceConfig& config) = 0;
    // Extra information lines for each operation (never any saved data).
    virtual void SetDebugLog(bool on) = 0;

    virtual void Authenticate(SignInMode mode, SignInDone done) = 0;
    virtual bool IsAuthenticated() const = 0;

    virtual void OpenSavedGame(const std::string& name, SavedGameSource source, SavedGameConflict conflict,
                               OpenDone done) = 0;
    // Writes `data` and closes the saved game. An empty `description` keeps the stored one.
    virtual void CommitSavedGame(const SavedGame& game, const std::string& description, std::vector<uint8_t> data,
                                 CommitDone done) = 0;
    virtual void ReadSavedGame(const SavedGame& game, ReadDone done) = 0;

    // Progress in percent of the achievement with the service's identifier `id`; 100 unlocks it.
    virtual void ReportProgress(const std::string& id, double percent, ReportDone done) = 0;
};

} // namespace engine

#pragma once
// Once per run, after sign-in, the save manager brings the device's save slots up to date with the
// player's cloud copies: it downloads the cloud slot index ("wemosaves", kept as
// "/SavesDataTemp.wemosaves"), downloads every slot whose cloud stamp is later than the local one and
// writes it over the local slot file, and after the last download uploads the queued slots and the
// rewritten local index. Nothing waits for it; failures are log lines only.
//
// A slot is queued for upload when its cloud stamp is positive (written by another writer; this
// game's stamps are negative) and not later than the local one. When nothing is newer in the cloud
// the merge ends after the comparison, with nothing written or uploaded.
//
// Cloud data is outside input: a cloud index that is short, long or holds empty entries compares
// only the 18 slots, missing entries reading as empty; a downloaded slot replaces the local file,
// and its index entry, only when the bytes are a snapshot and the file was written, so a damaged
// or missing cloud copy never costs a local slot. The save manager owns one merge; answers that
// arrive after it is gone are dropped.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "persistence/save/DeviceClock.h"

class SavesData;

class CloudSaveMerge
{
public:
    // `clock` dates the stamps in the log lines and compares them; it must outlive the merge.
    explicit CloudSaveMerge(const DeviceClock& clock = DeviceClock::System());

    // Starts the merge with the cloud index's download.
    void StartLoading();

    // The answers of the games-service bridge: the cloud index, and one cloud slot (`name` is the
    // slot number in decimal).
    void OnSavesInfoLoadedFromCloud(const std::string& name, const std::vector<uint8_t>& bytes);
    void OnSaveLoadedFromCloud(const std::string& name, const std::vector<uint8_t>& bytes);

    const std::shared_ptr<SavesData>& LoadedData() const { return _state->loadedData; }
    int CounterLoad() const { return _state->counterLoad; }
    const std::vector<int>& ToPush() const { return _state->toPush; }

private:
    struct State
    {
        std::shared_ptr<SavesData> loadedData;
        int counterLoad = 0;
        std::vector<int> toPush;
    };
    // The last download arrived: uploads the queue and the local index.
    void Finish();
    // The bridge's callback for one of this merge's steps; inert once the merge is gone.
    template <class Step>
    auto Answer(Step step);

    const DeviceClock& _clock;
    std::shared_ptr<State> _state;
};

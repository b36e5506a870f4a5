/*
 * Merges the cloud's save slots into the local ones in steps driven by callbacks. StartLoading
 * asks for the cloud's slot index; its answer compares stamps slot by slot and requests the
 * snapshots that are newer in the cloud. Each snapshot's answer can replace one local file and its
 * entry, and the last one runs Finish, which writes the merged index locally and uploads it. The
 * shared state carries the cloud index, the push list and the count of awaited answers between the
 * steps.
 */
#include "persistence/services/CloudSaveMerge.h"

#include "engine/log/Log.h"
#include "persistence/save/DataManager.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "persistence/save/SaveFileNames.h"
#include "persistence/save/SaveFiles.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SaveStamp.h"
#include "persistence/save/SavesData.h"
#include "persistence/services/DeviceDateText.h"
#include "persistence/services/GamesServiceHelper.h"

using engine::Log;
using engine::Str;

namespace
{
// A missing index, slot or entry counts as 0, the earliest moment, so a dated slot on the other
// side wins over it.
int64_t StampOf(const SavesData* index, int slot)
{
    const GameSave* entry = index ? index->Slot(slot) : nullptr;
    return entry ? entry->ID : 0;
}
} // namespace

CloudSaveMerge::CloudSaveMerge(const DeviceClock& clock) : _clock(clock), _state(std::make_shared<State>()) {}

// Wraps a member step as a callback. It holds the state only weakly: once this object is gone the
// lock fails, and a late answer is dropped rather than run through a dangling this.
template <class Step>
auto CloudSaveMerge::Answer(Step step)
{
    std::weak_ptr<State> alive = _state;
    return [this, alive, step](const std::string& name, const std::vector<uint8_t>& bytes) {
        if (alive.lock())
            (this->*step)(name, bytes);
    };
}

void CloudSaveMerge::StartLoading()
{
    GamesServiceHelper* bridge = GamesServiceHelper::Instance();
    if (!bridge)
    {
        Log::Warning("the cloud saves cannot be merged: there is no games-service bridge");
        return;
    }
    bridge->LoadBytes(std::string(SaveFileNames::kCloudSlotIndex), Answer(&CloudSaveMerge::OnSavesInfoLoadedFromCloud));
}

void CloudSaveMerge::OnSavesInfoLoadedFromCloud(const std::string&, const std::vector<uint8_t>& bytes)
{
    Log::Info(" Save info loaded");
    std::shared_ptr<SavesData> cloud;
    // The index goes to its own download file and is read back from there, so the local index
    // stays untouched if the bytes are unreadable.
    if (SaveFiles::WriteBytes(SaveFileNames::kDownloadedSlotIndex, bytes))
        cloud = SaveFiles::Read<SavesData>(SaveFileNames::kDownloadedSlotIndex, NrbfSaveFormat::ForSlotIndex());
    if (!cloud)
    {
        Log::Error("Something goes wrong with loaded WEMOSAVES");
        return;
    }
    _state->loadedData = cloud;
    Log::Info(" Loaded data is correct..? ");
    const SavesData* local = DataManager::GetOrCreate()->Saves().get();
    for (size_t i = 0; i < cloud->Saves.Length(); ++i)
        Log::Info(Str("loaded save : ", i, " time ",
                      DeviceDateText::Of(SaveStamp::ToLocalTicks(StampOf(cloud.get(), static_cast<int>(i)), _clock))));

    // Starts at the full slot count and drops by one for each slot not downloaded, leaving the
    // number of snapshot answers to wait for.
    _state->counterLoad = SaveFileNames::kSlotCount;
    Log::Info(" Saves are not equal ");
    std::vector<int> downloads;
    for (int i = 0; i < SaveFileNames::kSlotCount; ++i)
    {
        Log::Info(Str(" Checking save ", i));
        Log::Info("-loaded save is not equal to local save ");
        int64_t cloudStamp = StampOf(cloud.get(), i);
        int64_t localStamp = StampOf(local, i);
        Log::Info(Str(" loaded time: ", DeviceDateText::Of(SaveStamp::ToLocalTicks(cloudStamp, _clock)),
                      " and local time: ", DeviceDateText::Of(SaveStamp::ToLocalTicks(localStamp, _clock))));
        // Strictly later, so equal stamps keep the local save and cause no download.
        if (SaveStamp::IsLater(cloudStamp, localStamp, _clock))
        {
            Log::Info(" loaded save preferred");
            downloads.push_back(i);
            continue;
        }
        --_state->counterLoad;
        if (cloudStamp > 0)
        {
            _state->toPush.push_back(i);
            Log::Info(Str(" must push ", i));
        }
    }
    GamesServiceHelper* bridge = GamesServiceHelper::Instance();
    // Requested only after the loop, so the count is final even if an answer comes back during the
    // call. If one slot is downloaded, the count is 1 here and its answer brings it to 0.
    for (int i : downloads)
        if (bridge)
            bridge->LoadBytes(SaveFileNames::CloudSnapshot(i), Answer(&CloudSaveMerge::OnSaveLoadedFromCloud));
}

void CloudSaveMerge::OnSaveLoadedFromCloud(const std::string& name, const std::vector<uint8_t>& bytes)
{
    Log::Info(" got save file " + name);
    // One handler serves all the downloads, so the slot is recovered from the file name.
    std::optional<int> slot = SaveFileNames::SlotOfCloudSnapshot(name);
    const GameSave* cloudEntry = slot && _state->loadedData ? _state->loadedData->Slot(*slot) : nullptr;
    const std::shared_ptr<SavesData>& local = DataManager::GetOrCreate()->Saves();
    bool written = false;
    if (cloudEntry && local && local->Slot(*slot))
    {
        std::string file = SaveFileNames::Snapshot(*slot);
        // Decoded only to check that the bytes hold a SaveGame; the file receives the downloaded
        // bytes unchanged.
        engine::Value snapshot = NrbfSaveFormat::Decode(NrbfSaveFormat::ForSnapshots(), bytes,
                                                        engine::TypeOf<std::shared_ptr<SaveGame>>(), file);
        // The entry changes only with its file, so the index never dates a slot it does not hold.
        if (snapshot.Get<std::shared_ptr<SaveGame>>() && SaveFiles::WriteBytes(file, bytes))
        {
            local->Saves[static_cast<size_t>(*slot)] = std::make_shared<GameSave>(*cloudEntry);
            written = true;
        }
    }
    if (!written)
        Log::Error(" Something goes wrong with writing loaded SAVE");
    // Failed downloads count too, so one bad snapshot does not keep Finish from running.
    if (--_state->counterLoad > 0)
        return;
    Finish();
}

void CloudSaveMerge::Finish()
{
    GamesServiceHelper* bridge = GamesServiceHelper::Instance();
    auto upload = [&](const std::string& file, const std::string& cloudName) {
        if (!SaveFiles::Exists(file))
            return false;
        std::optional<std::vector<uint8_t>> bytes = SaveFiles::ReadBytes(file);
        if (!bytes || !bridge)
            return false;
        bridge->SaveBytes(cloudName, *bytes);
        // Means only that the bytes were handed to the bridge, not that the service stored them.
        return true;
    };
    for (int n : _state->toPush)
        if (!upload(SaveFileNames::Snapshot(n), SaveFileNames::CloudSnapshot(n)) ||
            !upload(SaveFileNames::Picture(n), SaveFileNames::CloudPicture(n)))
            Log::Error(" Something goes wrong with pushing local SAVE");

    const std::shared_ptr<SavesData>& local = DataManager::GetOrCreate()->Saves();
    std::optional<std::vector<uint8_t>> index =
        NrbfSaveFormat::Encode(NrbfSaveFormat::ForSlotIndex(), engine::Value::From(local), SaveFileNames::kSlotIndex);
    // The local file comes first because upload reads its bytes from disk; a failed write
    // therefore skips the upload.
    if (!index || !SaveFiles::WriteBytes(SaveFileNames::kSlotIndex, *index) ||
        !upload(std::string(SaveFileNames::kSlotIndex), std::string(SaveFileNames::kCloudSlotIndex)))
        Log::Error(" Something goes wrong with pushing local WEMOSAVE");
    _state->toPush.clear();
}

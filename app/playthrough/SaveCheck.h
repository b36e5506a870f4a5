#pragma once
// The save check of a playthrough ("game play SCRIPT --check-saves"): every checkpoint is encoded
// as it is taken, before play changes the values it shares with the game. After the run each one is
// restored into a fresh engine through the game's own load path (the save manager's LoadGame, the
// loader scene, the texture streamer), a checkpoint is taken straight after the restore ends, and
// the two are compared field by field. Every difference that is not one of the few expected ones
// (SaveCheck::Expected) fails the check, naming the object, the component and the field.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfDocument.h"

namespace playthrough
{

struct SaveDifference
{
    // "object 'Lever' (id), component 'CoreTest.Lever', field 'Pulls'", or a member of the snapshot.
    std::string where;
    std::string taken;
    std::string restored;
};

class SaveCheck
{
public:
    // Records every checkpoint of the process from now on.
    SaveCheck();
    ~SaveCheck();
    SaveCheck(const SaveCheck&) = delete;
    SaveCheck& operator=(const SaveCheck&) = delete;

    size_t Checkpoints() const { return _taken.size(); }

    // Restores and compares every recorded checkpoint, one fresh engine each (none may be running),
    // with its saves in a folder of its own under the persistent data folder. Prints one line per
    // checkpoint and each unexpected difference; true when all held.
    bool Verify(const std::string& contentDir, std::ostream& out);

    // A change made to each snapshot file on its way into the restore; tests break restores with it.
    std::function<void(engine::NrbfDocument&)> OnLoad;
    // How many worker processes restore the checkpoints side by side; 0 for one per processor.
    unsigned Workers = 0;

    // The differences between two snapshots, expected ones left out.
    static std::vector<SaveDifference> Compare(const engine::NrbfDocument& taken, const engine::NrbfDocument& restored);

    // What a restore does not bring back, by design: (component class, field) pairs, "*" for any
    // class; with `taken` (and `restored`) set, only a change from that value (to that one), as the
    // check writes values. Documented in docs/playthrough-format.md.
    struct ExpectedDifference
    {
        const char* component;
        const char* field;
        const char* why;
        const char* taken = nullptr;
        const char* restored = nullptr;
    };
    static const std::vector<ExpectedDifference>& Expected();
    // Whether that difference of that field is one of the expected ones.
    static bool IsExpected(std::string_view component, std::string_view field, std::string_view taken,
                           std::string_view restored);

private:
    // The restore of one checkpoint; false with `why` when it cannot be made or compared.
    bool RestoreOne(size_t index, const std::string& contentDir, std::vector<uint8_t>& restoredBytes,
                    std::string& why) const;

    // One checkpoint's report lines, starting "ok    " when it held.
    std::string CheckOne(size_t index, const std::string& contentDir) const;
    std::vector<std::vector<uint8_t>> _taken;
    bool _recording = true;
};

} // namespace playthrough

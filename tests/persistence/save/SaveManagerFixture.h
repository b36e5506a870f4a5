#pragma once
// The core's small gameplay scene with a save manager: its walk map carries an identity, and the
// save services record what the manager asks of the front end and the cloud.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "persistence/save/ObjectIdentifier.h"
#include "persistence/save/SaveLoadMenu.h"
#include "tests/core/support/GameplayFixture.h"

// The calls the save manager and the layers around it install (some when the program starts), as
// they were when it was made; destroying it puts them back, so a test's own calls do not outlive it.
class SaveHooksGuard
{
public:
    SaveHooksGuard();
    ~SaveHooksGuard();

private:
    struct Saved;
    std::unique_ptr<Saved> _saved;
};

class SaveManagerFixture : public GameplayFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new root object with an identity (and a parent, when given).
    static engine::GameObject* Identified(const std::string& name, const std::string& id,
                                          engine::GameObject* parent = nullptr);

    std::unique_ptr<SaveHooksGuard> hooks;
    SaveLoadMenu* saves = nullptr;
    std::vector<std::string> collected;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> uploads;
    std::vector<int> refreshed;
};

#pragma once
// The core's small gameplay scene with a save manager: its walk map carries an identity, and the
// save services record what the manager asks of the front end and the cloud.

#include <string>
#include <utility>
#include <vector>

#include "persistence/save/ObjectIdentifier.h"
#include "persistence/save/SaveLoadMenu.h"
#include "tests/core/support/GameplayFixture.h"

// Clears every call the save manager and the test fixtures install.
void ResetSaveHooks();

class SaveManagerFixture : public GameplayFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new root object with an identity (and a parent, when given).
    static engine::GameObject* Identified(const std::string& name, const std::string& id,
                                          engine::GameObject* parent = nullptr);

    SaveLoadMenu* saves = nullptr;
    std::vector<std::string> collected;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> uploads;
    std::vector<int> refreshed;
};

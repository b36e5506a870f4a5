#pragma once
// A location's table of what a checkpoint takes of each of its classes, by the names save files
// carry: a renamed or newly saved field changes every stored save, so the tables pin them.

#include <string>
#include <vector>

namespace location_tests
{

struct SavedFields
{
    const char* cls;                 // the class's saved name, less the location's prefix
    std::vector<std::string> fields; // its own checkpointed fields, in any order
    bool interactable;               // also takes the interactable object's saved fields
};

// Expects the class saved as `prefix` + `row.cls` to be a taken component whose checkpointed
// fields are exactly the row's.
void ExpectCheckpointTakes(const std::string& prefix, const SavedFields& row);

} // namespace location_tests

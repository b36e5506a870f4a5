/*
 * Checks which fields a checkpoint takes for the classes met in location 4. One parameterised test
 * runs once per table row and hands the row unchanged to ExpectCheckpointTakes, so the comparison
 * lives in the shared helper and the table here is plain data. A row holds a registered class
 * name, its list of field names and a flag. The names are strings, so renaming a class or field in
 * the game code still compiles here and shows up when the tests run.
 */
#include <gtest/gtest.h>

#include "tests/locations/support/SavedFields.h"

namespace
{

using location_tests::SavedFields;

class Location4SavedFields : public ::testing::TestWithParam<SavedFields>
{
};

// The fixture holds no state, so a row passes or fails by itself and one wrong class does not stop
// the others from being checked.
TEST_P(Location4SavedFields, ACheckpointTakesExactlyTheseFields) { location_tests::ExpectCheckpointTakes("", GetParam()); }

// A macro, because the compiler joins neighbouring string literals: L4 "Lock" becomes
// "InteractableObjects.Location4.Lock". A variable could not be joined this way. Rows from the
// LockMinigame and HypnosisMinigame namespaces spell out their whole name instead.
#define L4 "InteractableObjects.Location4."

// No name generator is given, so the cases are numbered from 0 in table order. A row put in the
// middle shifts the numbers after it, and a test filter by number then picks another class. An
// empty list, as for Bloodworm, is still a case of its own.
INSTANTIATE_TEST_SUITE_P(
    Location4, Location4SavedFields,
    ::testing::Values(
        SavedFields{L4 "ClockHandles", {"CurrentTime", "_prevT", "_sinceTravel"}, false},
        SavedFields{L4 "Lock", {"Opened", "Solved"}, true},
        SavedFields{"LockMinigame.LockMinigame",
                    {"_sizeX", "_sizeY", "InAnimTime", "InOutAnimTime", "AnimationFrontOffK", "_on", "_started",
                     "_clicked", "_currentTakenSnake", "_currentTakenPart"},
                    false},
        SavedFields{"HypnosisMinigame.Pendulum",
                    {"CorrentAngleDelta", "_down", "FirstStageAddMultiplier", "FirstStageMinus",
                     "FirstStageRotationTarget", "FirstStageRotationTargetDelta", "FirstStageRotationTargetTime",
                     "SecondStageRotationDelta", "SecondStageTargetTime", "_lastRotation", "_currentProgress",
                     "_progressDirection", "_currentDirection", "_firstCompleted", "_firstStageCurrentRotation",
                     "_firstStageTime", "_secondCorrectTime", "_closing"},
                    false},
        SavedFields{"HypnosisMinigame.TripRotator", {"_rotateSpeed"}, false},
        SavedFields{L4 "SaveHelperTime", {"Active", "Active2"}, false},
        SavedFields{L4 "PastTube", {"Fixed"}, true}, SavedFields{L4 "Stalagmite", {"_broken"}, true},
        SavedFields{L4 "MusicVolume", {"BgMusic"}, false}, SavedFields{L4 "Vase", {"_flowerCollected"}, true},
        SavedFields{L4 "Pipe", {"_collected"}, true},
        SavedFields{L4 "Ship", {"CurrentlyRight", "_dropped", "_away"}, true},
        SavedFields{L4 "Medalion", {"_taken", "_appear"}, true},
        SavedFields{L4 "Cockroach", {"_gone", "_solved"}, true}, SavedFields{L4 "Forkman", {"_gone"}, true},
        SavedFields{L4 "Sharkman", {"_gone", "_secondClick"}, true},
        SavedFields{L4 "Location4Intro", {"PlayOnStart"}, false},
        SavedFields{L4 "Magpie",
                    {"_t", "_RandomlyActivate", "_RandomlyActivateTime", "RandomlyActivateMin", "RandomlyActivateMax",
                     "ToAdd", "_hasMedalion"},
                    true},
        SavedFields{L4 "ChestTree", {"Opened", "Taken"}, true}, SavedFields{L4 "Bloodworm", {}, true},
        SavedFields{L4 "Portal",
                    {"EdgeTToSet", "InAnimation", "OutAnimation", "CubeInAnimation", "CubeOutAnimation", "PortalIn",
                     "PortalOut", "Idle", "Turn"},
                    true},
        SavedFields{L4 "Seagulls", {"BirdsLeft", "SpoonTaken"}, true},
        SavedFields{L4 "MonsterHead1", {"Interacted"}, true},
        SavedFields{L4 "MonsterHead2", {"FreedFromGirl", "FreedFromBandage"}, true},
        SavedFields{L4 "MonsterHead3", {"Bandaged"}, true}, SavedFields{L4 "GirlNpc", {"Freed"}, true},
        SavedFields{L4 "Fridge", {"ObjectToAdd", "_clicks"}, true},
        SavedFields{L4 "Monster", {"_partsFreed", "ObjectToAdd"}, false}));

} // namespace

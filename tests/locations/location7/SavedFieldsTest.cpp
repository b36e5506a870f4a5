/*
 * Pins down which fields of the fair's classes a checkpoint stores, and checks that the minigame
 * classes can be found by their full names. One parameterised test runs once for each row of the
 * table, and a plain test looks names up in the class registry. Adding, renaming or dropping a
 * saved field means changing its row here.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/Component.h"
#include "engine/reflect/ClassRegistry.h"
#include "tests/locations/support/SavedFields.h"

namespace
{

using location_tests::SavedFields;

class Location7SavedFieldsTest : public ::testing::TestWithParam<SavedFields>
{
};

// Puts the namespace in front, so the rows below give short class names.
TEST_P(Location7SavedFieldsTest, ACheckpointTakesExactlyTheseFields) { location_tests::ExpectCheckpointTakes("InteractableObjects.Location7.", GetParam()); }

// A row holds the class name and the fields expected for it; an empty list means that the class
// stores none. The function at the end names each test after its class, so a class may appear in
// only one row, because googletest needs unique names.
INSTANTIATE_TEST_SUITE_P(
    Location7, Location7SavedFieldsTest,
    ::testing::Values(SavedFields{"CutsceneIntro", {"Play"}, false}, SavedFields{"CutsceneOutro", {}, false},
                      SavedFields{"SoftLight", {"_speed", "_delay"}, false}, SavedFields{"Lights", {}, false},
                      SavedFields{"Illusionist", {"_t", "RandomlyActivateMin", "RandomlyActivateMax"}, true},
                      SavedFields{"MoleBoard", {"_solved", "State"}, true},
                      SavedFields{"SpiritualBoard", {"_solved", "Stage"}, true},
                      SavedFields{"PuzzleBoard", {"_solved"}, true},
                      SavedFields{"CombinationLock",
                                  {"_partsCompleted", "_enabledColliders", "_t", "_RandomlyActivate",
                                   "_RandomlyActivateTime"},
                                  true},
                      SavedFields{"CombinationLockPart", {"Correct", "_currentSymbol"}, true},
                      SavedFields{"Prikoluha1", {"_collected"}, true}, SavedFields{"Prikoluha2", {}, true},
                      SavedFields{"Prikoluha3", {}, true},
                      SavedFields{"Storyteller",
                                  {"RandomlyActivateMin", "RandomlyActivateMax", "_t", "_RandomlyActivateTime",
                                   "_RandomlyActivate"},
                                  true}),
    [](const ::testing::TestParamInfo<SavedFields>& info) { return std::string(info.param.cls); });

TEST(Location7SavedFieldsTest, TheMinigamesRegisterUnderTheirOwnNamespaces)
{
    // Find returns null for an unknown name. The stream at the end prints the class, since the
    // loop would otherwise not show which one failed.
    for (const char* cls :
         {"MoleMinigame.MoleGame", "MoleMinigame.MoleHole", "MoleMinigame.TopCurtains", "ModalParticles",
          "SpiritualMinigame.SpiritualGame", "SpiritualMinigame.SpiritualPointer", "SpiritualMinigame.SpiritualSign",
          "PuzzleMinigame.PuzzleGame", "PuzzleMinigame.PuzzleGamePart", "Cannon", "BackPipeHide"})
        EXPECT_NE(engine::ClassRegistry::Find(std::string("InteractableObjects.Location7.") + cls), nullptr) << cls;
}

} // namespace

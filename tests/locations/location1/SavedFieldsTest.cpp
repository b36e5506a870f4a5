/*
 * Pins down which fields a checkpoint takes from the component classes under
 * "InteractableObjects.Location1.". One parameterized test runs once per SavedFields row and hands
 * the row to ExpectCheckpointTakes, while a plain test looks two further classes up in the
 * registry and expects FieldCapture to decline them. The tests share no state, so their order does
 * not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/Component.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/ClassRegistry.h"
#include "persistence/save/FieldCapture.h"
#include "tests/locations/support/SavedFields.h"

namespace
{

using location_tests::SavedFields;

// Adds nothing to the gtest base; TEST_P needs a fixture that names the parameter type, and
// GetParam then returns the row as a SavedFields.
class SavedFieldsTest : public ::testing::TestWithParam<SavedFields>
{
};

TEST_P(SavedFieldsTest, ACheckpointTakesExactlyTheseFields) { location_tests::ExpectCheckpointTakes("InteractableObjects.Location1.", GetParam()); }

// The field names are plain strings, so the compiler cannot notice when a field is renamed in a
// component. An empty list, as for HitEffect, still makes a test of its own. The lambda at the end
// names each case after its class, and gtest wants such names unique and free of punctuation, so a
// class can have one row here.
INSTANTIATE_TEST_SUITE_P(
    Location1, SavedFieldsTest,
    ::testing::Values(
        SavedFields{"Leaf",
                    {"RorationSign", "AngleDelta", "RotationSpeed", "_lastAngle", "Unlocked", "Index", "DeltaToSound",
                     "InitialLockTime", "_lastSoundD", "_dragging", "_initialRot", "_toBackSign", "_jumping"},
                    true},
        SavedFields{"LeavesMachine", {"Active", "AllLeavesOpened", "LeavesOpened"}, false},
        SavedFields{"Hose", {"StartOnPlay", "AnimationName"}, false},
        SavedFields{"Monument",
                    {"RotationSpeed", "MinPower", "MaxPower", "CurrentState", "AnimationsCompleted", "_angling"}, true},
        SavedFields{"MonumentFakedAnimation", {"AnimationTime", "Offset", "Moving", "_first"}, false},
        SavedFields{"HitEffect", {}, false},
        SavedFields{"MonumentArrowAngle", {"_pointerOn", "_lastAngle"}, false},
        SavedFields{"MonumentSliderPower", {"_pointerOn", "_position"}, false},
        SavedFields{"MonumentButton", {"LightTime", "_pointerOn", "_lighted"}, false},
        SavedFields{"BubbleMachine", {"GotEnergy"}, true}, SavedFields{"Bubble", {"_appeared"}, true},
        SavedFields{"FlyDriver", {"Index", "Arrive"}, true}, SavedFields{"Drawer", {"_opened"}, true},
        SavedFields{"FlyDriverBox", {"_animating", "WasActivated"}, true},
        SavedFields{"FlyDriverColliderHitHelper", {"WasHitted"}, false},
        SavedFields{"ManyEyedMonster", {"Animations", "BlinkWide", "SpreadSpeed", "MaxRad"}, true},
        SavedFields{"ManyEyedMonsterMouse", {"DriverFlew"}, true},
        SavedFields{"Muchocopter", {"FlyOn", "_used", "CurrentState"}, true},
        SavedFields{"GirlHelpSet", {}, false},
        SavedFields{"Spider", {"RunSpeed", "ReactRange", "ComeBackRange", "CurrentI", "Idle"}, false},
        SavedFields{"Raven", {"_curActive", "_activeAnims", "CollectionPrefab", "_collected"}, true},
        SavedFields{"Flyfork", {"_collected"}, true}, SavedFields{"SmallBushCrab", {"_collected"}, true},
        SavedFields{"Suckers", {"_animating", "CollectionPrefab", "_collected"}, true},
        SavedFields{"Snail", {"_animations", "_currentAction", "_hinted"}, true},
        SavedFields{"Screwfly", {"_animating"}, true}, SavedFields{"Claw", {}, true},
        SavedFields{"RatW1", {"_currState"}, true},
        SavedFields{"FlyW1", {"IdleRandMin", "IdleRandMax", "_lastCountFrom", "_nextTime"}, true},
        SavedFields{"OnClickAnimations", {}, true}, SavedFields{"MushroomsAchievementListener", {}, false},
        SavedFields{"EmptyBox", {"_opened", "_timeSinceLastOpen"}, true}, SavedFields{"Flies", {"_enumStarted"}, true},
        SavedFields{"Slug", {}, true}, SavedFields{"ToHandsObject", {"InventoryObject"}, true},
        SavedFields{"FrontCrab", {}, false},
        SavedFields{"HiddenGrass", {"AnimationDistances", "Hidden", "Animations", "yBorder", "Sounds"}, false},
        SavedFields{"ClosetEyes", {"_t", "_nextT"}, false}, SavedFields{"DecorativeEye", {"k", "_animations"}, false}),
    [](const ::testing::TestParamInfo<SavedFields>& info) { return std::string(info.param.cls); });

// A plain TEST can share the suite name, because gtest registers the parameterized one as
// Location1/SavedFieldsTest.
TEST(SavedFieldsTest, ThePanelsAndTheEyeConstraintAreNotPacked)
{
    for (const char* cls : {"BubbleMachinePuzzle", "ManyeyedEyeConstraint"})
    {
        const engine::ClassInfo* info = engine::ClassRegistry::Find(std::string("InteractableObjects.Location1.") + cls);
        // A class that is merely unknown must not pass as one that is not packed. The fatal check
        // also guards the dereference below, and ends the test without trying the next class.
        ASSERT_NE(info, nullptr) << cls;
        EXPECT_FALSE(FieldCapture::TakesComponent(*info)) << cls;
    }
}

} // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/ClassRegistry.h"
#include "persistence/save/FieldCapture.h"

namespace
{

// Save files carry these names: each class's checkpointed fields, as saves spell them.
struct SavedFields
{
    const char* cls;
    std::vector<std::string> fields;
    bool interactable;
};

std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

class SavedFieldsTest : public ::testing::TestWithParam<SavedFields>
{
};

TEST_P(SavedFieldsTest, ACheckpointTakesExactlyTheseFields)
{
    const SavedFields& p = GetParam();
    const engine::ClassInfo* cls = engine::ClassRegistry::Find(std::string("InteractableObjects.Location1.") + p.cls);
    ASSERT_NE(cls, nullptr) << p.cls;
    ASSERT_TRUE(FieldCapture::TakesComponent(*cls)) << p.cls;
    std::vector<std::string> expected = p.fields;
    if (p.interactable)
        for (const char* f : {"Active", "DropActive", "Usable", "EdgeT", "IgnoreHands", "_mouseOn"})
            expected.emplace_back(f);
    std::vector<std::string> taken;
    for (const engine::FieldInfo* f : FieldCapture::Fields(*cls))
        taken.push_back(f->name);
    EXPECT_EQ(Sorted(taken), Sorted(expected)) << p.cls;
}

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

TEST(SavedFieldsTest, ThePanelsAndTheEyeConstraintAreNotPacked)
{
    for (const char* cls : {"BubbleMachinePuzzle", "ManyeyedEyeConstraint"})
    {
        const engine::ClassInfo* info = engine::ClassRegistry::Find(std::string("InteractableObjects.Location1.") + cls);
        ASSERT_NE(info, nullptr) << cls;
        EXPECT_FALSE(FieldCapture::TakesComponent(*info)) << cls;
    }
}

} // namespace

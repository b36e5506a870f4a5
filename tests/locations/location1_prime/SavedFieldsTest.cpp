/*
 * Pins down which fields a checkpoint stores for the classes of this location. Each table row
 * names a class and its expected fields. The test finds the class in the registry, asks
 * FieldCapture what it takes, removes the fields shared by interactable objects and compares the
 * sorted lists. A field that is added, lost or renamed therefore fails the row of its class.
 */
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

// The fields a checkpoint takes of each class, as save files spell them (the base fields of an
// interactable object aside).
struct SavedFields
{
    // Written without the "Location1_." prefix, which the test adds for the lookup. It also serves
    // as the test's name.
    const char* cls;
    // Order is free, since both sides are sorted before the comparison.
    std::vector<std::string> fields;
};

std::vector<std::string> OwnFields(const engine::ClassInfo& cls)
{
    // These names must match the reflected ones letter for letter, or the shared field shows up as
    // an extra in the rows of interactable classes.
    static const std::vector<std::string> base = {"Active", "DropActive", "Usable", "EdgeT", "IgnoreHands", "_mouseOn",
                                                  "UsesEffects", "NeedsPlayerRotation", "ManyClicks"};
    const engine::ClassInfo* interactable = engine::ClassRegistry::FindLoose("InteractableObject");
    const bool derived = interactable && cls.IsSubclassOf(*interactable);
    std::vector<std::string> taken;
    // Shared names are dropped only for classes derived from InteractableObject. Elsewhere the
    // same name is the class's own field, which is why RunningFly lists "Active".
    for (const engine::FieldInfo* f : FieldCapture::Fields(cls))
        if (!derived || std::find(base.begin(), base.end(), f->name) == base.end())
            taken.push_back(f->name);
    std::sort(taken.begin(), taken.end());
    return taken;
}

class SavedFieldsTest : public ::testing::TestWithParam<SavedFields>
{
};

TEST_P(SavedFieldsTest, ACheckpointTakesExactlyThePuzzleState)
{
    const SavedFields& p = GetParam();
    const engine::ClassInfo* cls = engine::ClassRegistry::Find(std::string("Location1_.") + p.cls);
    // Both checks are fatal ones: the class pointer is dereferenced next, and a field list means
    // nothing for a component that is not taken.
    ASSERT_NE(cls, nullptr) << p.cls;
    ASSERT_TRUE(FieldCapture::TakesComponent(*cls)) << p.cls;
    std::vector<std::string> expected = p.fields;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(OwnFields(*cls), expected) << p.cls;
}

// Spellings such as "FirstReciept" are the saved names and have to stay as the classes register
// them. When a class gains or loses a saved field, its row must change with it. The lambda names
// each test after its class, so a class can have only one row, as gtest requires unique names.
INSTANTIATE_TEST_SUITE_P(
    Prime, SavedFieldsTest,
    ::testing::Values(
        SavedFields{"Cutscene", {"Play"}}, SavedFields{"SaveHelper1_4", {"CutscenePlayed", "_mugTaken"}},
        SavedFields{"Cutscene15", {"_counter", "_runes", "_maze", "_firstAnimationShowed"}},
        SavedFields{"Modal15", {"ClickActive", "CurrentPage"}}, SavedFields{"Maze", {"_buttons", "_completed", "_lastAction"}},
        SavedFields{"Dot", {"Available", "Clicked", "MaxTime", "_going", "_time", "_done"}},
        SavedFields{"Monster", {"SecondsCount", "_closed", "_hidden"}},
        SavedFields{"SaveHelper1_5", {"MonsterSolved", "MonsterActive"}},
        SavedFields{"RotatingMechanism", {"Rotating", "_currentRotatingSpeed", "_stop", "_speedToSet"}},
        SavedFields{"PotAnimal", {"_solved"}}, SavedFields{"ShowerFly", {"_collected"}},
        SavedFields{"Jumper", {"_collected"}}, SavedFields{"GearBug", {"_animating"}},
        SavedFields{"ChemicalLabGame",
                    {"FullTestTubeRepresentation", "EmptyTestTubeRepresentation", "CurrentActives", "StateOfTheMachine",
                     "StateOfTestTube", "FirstReciept", "SecondReciept", "_currentMachineTube", "_animating", "_blockButtons"}},
        SavedFields{"Prisoner", {"_tubeGiven", "_gone"}},
        SavedFields{"Pan", {"_rightIngredients", "_gone", "_mug", "_berry", "_cup"}},
        SavedFields{"SnailTalker", {"_appear"}}, SavedFields{"Water", {"MugsFull", "CurrentState"}},
        SavedFields{"WaveSwitcher", {"_currentState", "_blocked"}}, SavedFields{"Backpipes", {"Started", "Solved"}},
        SavedFields{"BackpipesSlot", {"InsertedObject"}}, SavedFields{"LayerChanger", {"Changed"}},
        SavedFields{"Snail", {"_activated", "_escaped", "_taskSolved"}}, SavedFields{"Hoover", {"_done"}},
        SavedFields{"Frog", {"_clicked"}}, SavedFields{"Flower", {"_leafsTaken", "_leafsCount", "SeedsTaken"}},
        SavedFields{"LotusLeaf", {"Interacted", "index", "AnimationName"}},
        SavedFields{"NewFly", {"_currentStep", "_currentLeaf"}},
        SavedFields{"RunningFly",
                    {"Active", "FlyAcceleration", "FlyMaxSpeed", "FlyOutSpeed", "DistanceForReaction", "MaximumDistance",
                     "_collisions"}},
        SavedFields{"TuningFork", {"_currentChain", "_currentPoint", "_status", "_leftCount", "_rightCount"}},
        SavedFields{"TuningForkPart", {"Index"}}, SavedFields{"Singer", {"_talked", "_hatDropped", "_hatTaken"}}),
    [](const ::testing::TestParamInfo<SavedFields>& info) { return std::string(info.param.cls); });

// A plain TEST can share the suite name because the table's tests run under the "Prime/" prefix.
TEST(SavedFieldsTest, TheSeedsAreAnItemWhoseOwnFieldsAreNotPacked)
{
    const engine::ClassInfo* seeds = engine::ClassRegistry::Find("Location1_.Seeds");
    // Shows that the class is registered, so the refusal below comes from FieldCapture and not
    // from a failed lookup.
    ASSERT_NE(seeds, nullptr);
    EXPECT_FALSE(FieldCapture::TakesComponent(*seeds));
}

} // namespace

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

class Location7SavedFieldsTest : public ::testing::TestWithParam<SavedFields>
{
};

TEST_P(Location7SavedFieldsTest, ACheckpointTakesExactlyTheseFields)
{
    const SavedFields& p = GetParam();
    const engine::ClassInfo* cls = engine::ClassRegistry::Find(std::string("InteractableObjects.Location7.") + p.cls);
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
    for (const char* cls :
         {"MoleMinigame.MoleGame", "MoleMinigame.MoleHole", "MoleMinigame.TopCurtains", "ModalParticles",
          "SpiritualMinigame.SpiritualGame", "SpiritualMinigame.SpiritualPointer", "SpiritualMinigame.SpiritualSign",
          "PuzzleMinigame.PuzzleGame", "PuzzleMinigame.PuzzleGamePart", "Cannon", "BackPipeHide"})
        EXPECT_NE(engine::ClassRegistry::Find(std::string("InteractableObjects.Location7.") + cls), nullptr) << cls;
}

} // namespace

// Checkpoints: what a snapshot records of the scene and of the play state, and what it shares with
// the live game and with earlier snapshots.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "core/character/PlayerServices.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "persistence/save/SaveServices.h"
#include "tests/persistence/save/SaveManagerFixture.h"
#include "tests/persistence/save/SaveTestComponents.h"

namespace
{
using engine::GameObject;

// Lists the recorded objects in their stored order; one without a name shows as "?" and so cannot
// go unnoticed.
std::vector<std::string> Names(const SaveGame& save)
{
    std::vector<std::string> out;
    for (const auto& o : save.sceneObjects)
        out.push_back(o->name.value_or("?"));
    return out;
}

using CheckpointTest = SaveManagerFixture;

TEST_F(CheckpointTest, RecordsTheListedIdentifiedObjectsOfTheScenesAndThePlayState)
{
    GameObject* lever = Identified("Lever", "lever-id");
    lever->AddComponent<save_test::Holder>()->Count = 4;
    Identified("Hidden", "hidden-id")->SetActive(false);
    // Has an identity and is in the scene, but the flag keeps it out of the record.
    Identified("Skipped", "skipped-id")->GetComponent<ObjectIdentifier>()->dontSave = true;
    GameObject* fresh = Identified("Fresh", "");
    GameObject* gone = Identified("Gone", "gone-id");
    GameObject* kept = Identified("Kept", "kept-id");
    // Moved out of the scene and still recorded, so the list does not stop at the active scene.
    kept->DontDestroyOnLoad();
    saves->BuildObjectsList();
    Identified("Late", "late-id"); // made after the list: not recorded until it is built again
    // Destroyed after the list was built, so the checkpoint meets an entry whose object no longer
    // exists and has to pass over it.
    engine::Engine::DestroyImmediate(gone);
    // The repeated "Snail" must end up in the collection once, at its first place.
    collected = {"Snail", "Owl", "Snail"};

    EXPECT_FALSE(saves->SnapshotHasObjects());
    saves->CheckPointSave();
    const SaveGame& save = *saves->_saveGame;
    // The order matters for the checks below, which reach the records by index: 1 is Lever, 2 is
    // Hidden and 3 is Fresh.
    EXPECT_EQ(Names(save), (std::vector<std::string>{"Map", "Lever", "Hidden", "Fresh", "Kept"}));
    EXPECT_TRUE(saves->SnapshotHasObjects());
    EXPECT_EQ(save.Scene, "Gameplay");
    EXPECT_EQ(save.CurrentMapID, "map-id");
    EXPECT_FALSE(save.ObjectInHandsID.has_value()) << "empty hands";
    EXPECT_TRUE(save.InventoryObjects.IsNull()) << "no item was ever held";
    EXPECT_EQ(save.collection.Items(), (std::vector<std::string>{"Snail", "Owl"}));
    EXPECT_FALSE(save.sceneObjects[2]->active);
    // Read only after the checkpoint, because the identity was empty until then.
    const std::string freshId = fresh->GetComponent<ObjectIdentifier>()->id;
    EXPECT_TRUE(std::regex_match(freshId, std::regex("[0-9a-f-]{36}"))) << "an empty identity is given one first";
    EXPECT_EQ(save.sceneObjects[3]->id, freshId);
    // The second component record of Lever is its Holder, and the first field there gives the
    // Count of 4 set above.
    EXPECT_EQ(save.sceneObjects[1]->objectComponents[1]->fields[0].value.Get<int>(), 4);
    // A component's field list is written as the list one Add per field makes, its version too.
    const auto& fields = save.sceneObjects[1]->objectComponents[1]->fields;
    // With a single field, the version check below would say little about one Add per field.
    EXPECT_GT(fields.Count(), 1u);
    EXPECT_EQ(fields.Version(), static_cast<int>(fields.Count()));
}

TEST_F(CheckpointTest, EverySnapshotOfARunSharesTheBookAndTheStorytellers)
{
    saves->BuildObjectsList();
    collected = {"Snail"};
    saves->CheckPointSave();
    auto first = saves->_saveGame;
    // Written to the first snapshot only; that it turns up in the second shows that both use the
    // same list.
    first->TellersForAchieve.Add("Kran");
    collected = {"Snail", "Frog"};
    saves->CheckPointSave();
    auto second = saves->_saveGame;
    // The snapshots are separate objects even though they share these lists, so each checkpoint
    // makes a new SaveGame.
    ASSERT_NE(first, second);
    EXPECT_EQ(second->TellersForAchieve.Items(), std::vector<std::string>{"Kran"});
    EXPECT_EQ(first->collection.Items(), (std::vector<std::string>{"Snail", "Frog"}))
        << "an ID added by a later checkpoint shows in the earlier snapshot";
}

// The array is copied and its items are not: an item added later stays out of the snapshot, while
// a change to an item already in it shows through, as the index 7 does.
TEST_F(CheckpointTest, TheInventoryIsTheArrayOfTheMomentWithItsItemsShared)
{
    auto coin = std::make_shared<InventoryObject>();
    coin->Key = "coin";
    player->PlayerInventory->AddObjectToInventory(coin, true);
    saves->BuildObjectsList();
    saves->CheckPointSave();
    auto snapshot = saves->_saveGame;
    player->PlayerInventory->AddObjectToInventory(std::make_shared<InventoryObject>(), true);
    coin->InventoryIndex = 7;
    ASSERT_EQ(snapshot->InventoryObjects.Length(), 1u) << "later additions do not reach the snapshot";
    EXPECT_EQ(snapshot->InventoryObjects[0], coin);
    EXPECT_EQ(snapshot->InventoryObjects[0]->InventoryIndex, 7);
}

TEST_F(CheckpointTest, AMapOrCarriedObjectWithoutIdentityIsRecordedAsNoneAndReportedOnce)
{
    auto* crate = GameObject::Create("Crate")->AddComponent<InventoryOnFloorObject>();
    player->ObjectInHands = crate;
    saves->BuildObjectsList();
    // Cleared after the list was built, so the count below covers the two checkpoints alone.
    Logs().Clear();
    saves->CheckPointSave();
    saves->CheckPointSave();
    EXPECT_FALSE(saves->_saveGame->ObjectInHandsID.has_value());
    const auto infos = Logs().Texts(engine::LogLevel::Info);
    // Two checkpoints ran with the same unidentified crate, and the message may appear only for
    // the first.
    EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                            [](const std::string& t) { return t.find("has no ObjectIdentifier") != std::string::npos; }),
              1);
    EXPECT_TRUE(Logs().ContainsSubstring("carried object 'Crate' has no ObjectIdentifier"));

    // The identity is added without building the list again, so the carried object's ID is looked
    // up at each checkpoint.
    crate->GetGameObject()->AddComponent<ObjectIdentifier>()->id = "crate-id";
    saves->CheckPointSave();
    EXPECT_EQ(saves->_saveGame->ObjectInHandsID, "crate-id");

    GameObject* other = GameObject::Create("Map2");
    // Replaces the map that had the identity "map-id" with one that has none; its message comes
    // even though the crate was already reported.
    input->CurrentMap = other->AddComponent<VerticeMovementMap>();
    saves->CheckPointSave();
    EXPECT_FALSE(saves->_saveGame->CurrentMapID.has_value());
    EXPECT_TRUE(Logs().ContainsSubstring("walk map 'Map2' has no ObjectIdentifier"));
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning) + Logs().Count(engine::LogLevel::Error), 0u);
}

TEST_F(CheckpointTest, EachCheckpointIsCountedAndLoggedOnce)
{
    saves->BuildObjectsList();
    // The count goes on across tests in the same process, so only the difference from this value
    // is checked.
    const int before = SaveLoadMenu::CheckpointCount();
    // The comparison below is with the complete list of info lines, so anything logged earlier has
    // to go first.
    Logs().Clear();
    saves->CheckPointSave();
    PlayerServices::Call(PlayerServices::CheckPointSave()); // the player's way in counts the same
    EXPECT_EQ(SaveLoadMenu::CheckpointCount(), before + 2);
    EXPECT_EQ(Logs().Texts(engine::LogLevel::Info),
              (std::vector<std::string>{engine::Str("SaveLoadMenu: checkpoint ", before + 1),
                                        engine::Str("SaveLoadMenu: checkpoint ", before + 2)}));
}

TEST_F(CheckpointTest, OnlyCheckpointsOutsideARestoreAreAnnouncedAsTaken)
{
    saves->BuildObjectsList();
    std::vector<std::shared_ptr<SaveGame>> announced;
    // The hook keeps a reference to a local variable, so it must be taken out again before the
    // test ends.
    SaveServices::CheckpointTaken() = [&](const std::shared_ptr<SaveGame>& s) { announced.push_back(s); };
    saves->Loading = true;
    // This checkpoint still builds a snapshot; the Loading flag only keeps it from being
    // announced.
    saves->CheckPointSave(); // a half-restored scene, replaced at the restore's end
    saves->Loading = false;
    saves->CheckPointSave();
    SaveServices::CheckpointTaken() = nullptr;
    ASSERT_EQ(announced.size(), 1u);
    // The hook receives the current snapshot itself, not a copy.
    EXPECT_EQ(announced[0], saves->_saveGame);
}

TEST_F(CheckpointTest, TheManagerInUseIsTheFirstFoundAndIsKeptAcrossSceneLoads)
{
    EXPECT_EQ(SaveLoadMenu::Instance(), saves);
    // Living in the kept scene is what carries the manager over when another scene is loaded.
    EXPECT_EQ(saves->GetGameObject()->GetScene(), E().Scenes().KeptScene());
    GameObject::Create("Second")->AddComponent<SaveLoadMenu>();
    EXPECT_EQ(SaveLoadMenu::Instance(), saves) << "a later manager is never used";
}

} // namespace

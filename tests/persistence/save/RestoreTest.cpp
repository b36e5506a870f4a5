// Restoring a slot over a freshly loaded scene: objects found by identity or re-created from their
// templates, fields, poses, parents, active flags, the walk map, the carried object, the inventory
// and the book; and slot files that cannot be restored.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/NrbfWriter.h"
#include "persistence/save/DataManager.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "persistence/save/SaveFileNames.h"
#include "persistence/save/SaveFiles.h"
#include "persistence/save/SaveLoadMenu.h"
#include "persistence/save/SaveServices.h"
#include "tests/persistence/save/SaveManagerFixture.h"
#include "tests/persistence/save/SaveTestComponents.h"
#include "tests/support/EngineTest.h"

namespace
{
using engine::GameObject;

// A screen with an identified map of two vertices, a lever with a child part that the saved state
// replaces, an object that keeps its scene pose, an interface object, the player and the manager.
constexpr const char* kRoom = R"({"objects": [
  {"name": "Saves", "components": [{"type": "SaveLoadMenu"}]},
  {"name": "Input", "components": [{"type": "InputController", "fields": {"CurrentMap": {"ref": "Map"}}}]},
  {"id": "Map", "name": "Map", "components": [
    {"type": "ObjectIdentifier", "fields": {"id": "map-id"}},
    {"type": "VerticeMovementMap", "fields": {"Vertices": [{"ref": "V0"}, {"ref": "V1"}], "Edges": [{"ref": "E0"}], "ScreenID": 3}}],
   "children": [
    {"id": "V0", "name": "V0", "position": [-2, 0], "components": [{"type": "Vertice", "fields": {"VerticeI": 0, "Edges": [{"ref": "E0"}]}}]},
    {"id": "V1", "name": "V1", "position": [2, 0], "components": [{"type": "Vertice", "fields": {"VerticeI": 1, "Edges": [{"ref": "E0"}]}}]},
    {"id": "E0", "name": "E0", "components": [{"type": "Edge", "fields": {"FirstVertice": {"ref": "V0"}, "SecondVertice": {"ref": "V1"}, "Line": {"ref": "L0"}, "EdgeI": 0}}],
     "children": [{"id": "L0", "name": "L0", "components": [{"type": "BezierSpline", "fields": {"points": [[-2, 0], [-1, 0], [1, 0], [2, 0]], "modes": [0, 0]}}]}]}]},
  {"name": "Window1", "components": [{"type": "ObjectIdentifier", "fields": {"id": "window-id"}}],
   "children": [
    {"name": "Lever", "position": [1, 1], "components": [
      {"type": "ObjectIdentifier", "fields": {"id": "lever-id"}},
      {"type": "SaveTests.Holder", "fields": {"Count": 1}},
      {"type": "SaveTests.Clickable", "fields": {"Active": true}}],
     "children": [{"name": "Spark", "components": [{"type": "ObjectIdentifier"}]}]}]},
  {"name": "Fixed", "position": [5, 5], "components": [{"type": "ObjectIdentifier", "fields": {"id": "fixed-id", "SavePosition": false}}]},
  {"name": "Panel", "position": [7, 7], "components": [{"type": "Engine.RectTransform"}, {"type": "ObjectIdentifier", "fields": {"id": "panel-id"}}]},
  {"template": "Player/Player", "name": "Player", "position": [-2, 0, -1]}
]})";

// The template names itself in prefabName, and SetUp writes it to templates/Props/Crate.json, so a
// restore can find it again from a saved record. It carries no id: a test that saves a crate has
// to give it one first.
constexpr const char* kCrate = R"({"name": "Crate", "components": [
  {"type": "ObjectIdentifier", "fields": {"prefabName": "Props/Crate"}},
  {"type": "SaveTests.Holder"},
  {"type": "InventoryOnFloorObject"}]})";

// Each test runs on its own content directory, with the room already loaded and its manager in
// saves. Tests that load another scene and need that scene's manager have to read it again,
// because saves is a plain pointer set once in SetUp.
class RestoreTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        // Created before the engine starts and dropped after it has shut down (see TearDown), so
        // the guard spans the whole run, including the hook installed below.
        hooks = std::make_unique<SaveHooksGuard>();
        EngineTest::SetUp();
        std::string content = testing_support::TempDir("restore-content");
        // The tests write scenes and templates of their own, so they work on a copy and leave the
        // source tree alone. Without overwrite_existing the copy would fail on a file left in the
        // directory by an earlier run.
        std::filesystem::copy(testing_support::SourceDir() + "/content", content,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        testing_support::WriteFile(content + "/scenes/SaveRoom.json", kRoom);
        testing_support::WriteFile(content + "/templates/Props/Crate.json", kCrate);
        UseContent(content);
        // Stands in for the book: it records accepted IDs in the order they arrive and answers
        // false for "Unknown", so a test can tell a refused ID from an added one.
        SaveServices::AddToCollection() = [this](const std::string& id) {
            if (id == "Unknown")
                return false;
            book.push_back(id);
            return true;
        };
        LoadRoom();
        saves = SaveLoadMenu::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use saves
        // without checking it again.
        ASSERT_NE(saves, nullptr);
    }
    // The reverse of SetUp: the engine goes first, the hook guard last.
    void TearDown() override
    {
        EngineTest::TearDown();
        hooks.reset();
    }
    void LoadRoom()
    {
        E().Scenes().LoadScene("SaveRoom");
        E().Step(3);
    }
    // Restores the slot and steps until the restore is over.
    void Restore(int slot)
    {
        // A refused load leaves Loading false, so this helper also succeeds when nothing was
        // restored. Tests have to prove the restore itself from the scene or the log. The
        // assertion below leaves just this helper, not the calling test.
        saves->LoadGame(slot);
        ASSERT_TRUE(E().StepUntil([this] { return !saves->Loading; }, 600));
    }
    // Null both when no object has the path and when the object lacks the component, so a test
    // asserts once before using the result.
    template <class T>
    static T* On(const std::string& path)
    {
        GameObject* o = GameObject::Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Finds an object by name wherever it hangs, switched-off ones included, as long as it has an
    // ObjectIdentifier. Objects already waiting to be destroyed are passed over, so a part that a
    // restore has just replaced does not count as present.
    static GameObject* Any(const std::string& name)
    {
        for (auto* identity : engine::FindObjectsOfType<ObjectIdentifier>(true))
            if (identity->GetGameObject()->Name() == name && !identity->GetGameObject()->IsDestroyPending())
                return identity->GetGameObject();
        return nullptr;
    }
    GameObject* Crate()
    {
        GameObject* crate = E().Scenes().Instantiate("Props/Crate");
        // The same ID is written to ObjectInHandsID in SaveCarrying; the restore can match the
        // carried object to its record only if the two agree.
        crate->GetComponent<ObjectIdentifier>()->id = "crate-id";
        return crate;
    }
    // A checkpoint of the scene with the crate in the cube head's hands, written to the slot.
    void SaveCarrying(GameObject* crate, int slot)
    {
        // The order matters: the list is built first, the checkpoint makes the snapshot, and the
        // carried object is then entered in that snapshot by hand. Changes made after SaveToSlot
        // would not reach the file.
        saves->BuildObjectsList();
        saves->CheckPointSave();
        saves->_saveGame->ObjectInHandsID = "crate-id";
        saves->_saveGame->sceneObjects.Add(SaveLoadMenu::PackGameObject(crate));
        ASSERT_TRUE(saves->SaveToSlot(slot, false));
    }
    // A checkpoint with the pose-keeping object switched off, written to the slot.
    void SaveWithFixedOff(int slot)
    {
        // The room has this object switched on, so a false flag after a restore can come only from
        // the slot.
        GameObject::Find("Fixed")->SetActive(false);
        saves->BuildObjectsList();
        saves->CheckPointSave();
        ASSERT_TRUE(saves->SaveToSlot(slot, false));
    }
    // Puts a hand-made snapshot straight into the slot's file without going through the manager.
    // This lets a test store states that a checkpoint of the running game would not produce.
    static void WriteSnapshot(int slot, const std::shared_ptr<SaveGame>& save)
    {
        auto bytes = NrbfSaveFormat::Encode(NrbfSaveFormat::ForSnapshots(), engine::Value::From(save), "snapshot");
        ASSERT_TRUE(bytes);
        ASSERT_TRUE(SaveFiles::WriteBytes(SaveFileNames::Snapshot(slot), *bytes));
    }

    std::unique_ptr<SaveHooksGuard> hooks;
    // Not owned: the manager is a component of a scene object.
    SaveLoadMenu* saves = nullptr;
    std::vector<std::string> book;
};

// The broad round trip: one session changes something of each kind the snapshot holds, then the
// restore has to bring back what is saved and leave alone what is not.
TEST_F(RestoreTest, ASavedSlotComesBackOverAFreshCopyOfItsScene)
{
    // Play: the lever is used and moved, an object is switched off, the screen's interface object
    // and the pose-keeping object move, a crate is made from its template, an item is taken.
    auto* holder = On<save_test::Holder>("Window1/Lever");
    holder->Count = 5;
    holder->Seen.Add("Screen_2");
    On<save_test::Clickable>("Window1/Lever")->Active = false;
    GameObject::Find("Window1/Lever")->GetTransform()->SetPosition({4, 2, 0});
    // Moved and switched off together, because the two are treated differently: the pose has to
    // stay at the scene's 5, while the flag has to come back as false.
    GameObject::Find("Fixed")->GetTransform()->SetPosition({9, 9, 0});
    GameObject::Find("Fixed")->SetActive(false);
    GameObject::Find("Panel")->GetTransform()->SetPosition({8, 8, 0});
    GameObject* crate = E().Scenes().Instantiate("Props/Crate");
    crate->GetComponent<ObjectIdentifier>()->id = "crate-id";
    crate->GetComponent<ObjectIdentifier>()->idParent = "window-id"; // as giving it an identity there would
    crate->GetTransform()->SetParent(GameObject::Find("Window1")->GetTransform(), false);
    // Set after the parent, as a world position; the check at the end reads the world position as
    // well, so it holds wherever the window stands.
    crate->GetTransform()->SetPosition({3, -1, 0});
    crate->GetComponent<save_test::Holder>()->Count = 7;
    auto coin = std::make_shared<InventoryObject>();
    coin->Key = "coin";
    PlayerCharacter::Instance()->PlayerInventory->AddObjectToInventory(coin, true);
    // The crate was made after the scene was loaded, so the list of identities is built anew
    // before the checkpoint.
    saves->BuildObjectsList();
    saves->CheckPointSave();
    saves->_saveGame->collection.Add("Snail");
    // The hook from SetUp refuses this one, so the book must end up with the snail alone.
    saves->_saveGame->collection.Add("Unknown");
    ASSERT_TRUE(saves->SaveToSlot(3, false));

    // The scene is left and loaded afresh by the restore: the crate is gone, the lever at rest.
    Logs().Clear();
    Restore(3);
    // The milestones of a restore, in order. The 7 in "map-id / 7" agrees with the number of
    // object records checked at the end of the test.
    const std::vector<std::string> lines = {" trying to load slot", " add surrogates", " trying to open file ",
                                            " serialized correctly", " trying to load scene SaveRoom", "map-id / 7",
                                            " add listener ", " loading started! ", " loading completed! ",
                                            " inventory objects is not null", "No Textures optimizer"};
    // Walks the log once and moves on only when the next expected line turns up, so other lines
    // may stand in between. If " add listener " never came, the index would stop at 6 and the
    // message would name that line.
    size_t at = 0;
    for (const auto& line : Logs().Lines())
        if (at < lines.size() && line.text == lines[at])
            ++at;
    EXPECT_EQ(at, lines.size()) << "missing or out of order: " << (at < lines.size() ? lines[at] : "");

    // Fetched again, since the earlier pointer belongs to the scene that the restore has replaced.
    holder = On<save_test::Holder>("Window1/Lever");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Count, 5);
    EXPECT_EQ(holder->Seen.Items(), std::vector<std::string>{"Screen_2"});
    EXPECT_FALSE(On<save_test::Clickable>("Window1/Lever")->Active);
    EXPECT_EQ(GameObject::Find("Window1/Lever")->GetTransform()->position().x, 4.0f);
    EXPECT_EQ(Any("Spark"), nullptr) << "an identity component without identity marks a replaced part";

    // Searched by identity, because the object is expected to be switched off and that search
    // includes inactive objects.
    GameObject* fixed = Any("Fixed");
    ASSERT_NE(fixed, nullptr);
    EXPECT_FALSE(fixed->ActiveSelf());
    EXPECT_EQ(fixed->GetTransform()->position().x, 5.0f) << "SavePosition off: the scene's pose stays";
    // The panel was moved to 8 before the checkpoint, so 7 can only be the fresh scene's own
    // position. Its RectTransform is what sets it apart from the lever, whose position does come
    // back.
    EXPECT_EQ(GameObject::Find("Panel")->GetTransform()->position().x, 7.0f) << "interface objects are not moved";

    GameObject* newCrate = GameObject::Find("Window1/Crate");
    ASSERT_NE(newCrate, nullptr) << "re-created from its template and put back under its parent";
    EXPECT_EQ(newCrate->GetTransform()->position().x, 3.0f);
    EXPECT_EQ(newCrate->GetComponent<save_test::Holder>()->Count, 7);
    // The crate came from a template and not from the scene, so the restore must not enter it in
    // the list that BuildObjectsList fills.
    for (const auto& identity : saves->ObjectsToSerialize())
        EXPECT_NE(identity.Get(), newCrate->GetComponent<ObjectIdentifier>()) << "not in the scene's identity list";

    // Both sides are looked up after the restore, so this compares with the map of the new scene;
    // a reference still pointing at the old scene's map would fail.
    EXPECT_EQ(InputController::Instance()->CurrentMap.Get(), On<VerticeMovementMap>("Map"));
    auto& inventory = PlayerCharacter::Instance()->PlayerInventory->InventoryObjects;
    ASSERT_EQ(inventory.Length(), 1u);
    EXPECT_EQ(inventory[0]->Key, "coin");
    EXPECT_EQ(book, std::vector<std::string>{"Snail"}) << "IDs without a template are skipped";
    EXPECT_EQ(saves->_saveGame->sceneObjects.Count(), 7u) << "the restored snapshot is the current one";
    EXPECT_FALSE(saves->Loading);
}

TEST_F(RestoreTest, AManagerInsideAFrameObjectCarriesTheRestoreOverTheSceneChange)
{
    // A location scene's manager sits under the frame object; the restore replaces that scene.
    std::string room = kRoom;
    // Hides the fixture's member of the same name; the manager under test here is the nested one
    // below.
    const std::string saves = R"({"name": "Saves", "components": [{"type": "SaveLoadMenu"}]},)";
    room.replace(room.find(saves), saves.size(), R"({"name": "Frame", "children": [{"name": "Saves", "components": [{"type": "SaveLoadMenu"}]}]},)");
    testing_support::WriteFile(E().ContentPath("scenes/FrameRoom.json"), room);
    E().Scenes().LoadScene("FrameRoom");
    E().Step(3);
    SaveLoadMenu* nested = On<SaveLoadMenu>("Frame/Saves");
    ASSERT_NE(nested, nullptr);
    On<save_test::Holder>("Window1/Lever")->Count = 4;
    nested->BuildObjectsList();
    nested->CheckPointSave();
    ASSERT_TRUE(nested->SaveToSlot(2, false));
    // A handle turns empty when its object is destroyed, where a raw pointer would dangle. The
    // wait below therefore ends at once if the manager goes, and the assertion after it tells that
    // case from a restore that never finishes.
    engine::Handle<SaveLoadMenu> manager(nested);
    nested->LoadGame(2);
    ASSERT_TRUE(E().StepUntil([&manager] { return !manager || !manager->Loading; }, 600));
    ASSERT_TRUE(manager) << "the manager went with the old scene";
    // The scene file says 1, so 4 shows that the saved fields were written and not just the scene
    // reloaded.
    EXPECT_EQ(On<save_test::Holder>("Window1/Lever")->Count, 4);
}

// The fresh scene holds no crate, so the restore first has to re-create it from its template and
// then match it to ObjectInHandsID before it can be hung in the hands.
TEST_F(RestoreTest, ACarriedObjectHangsInTheCubeHeadsHandsAgain)
{
    SaveCarrying(Crate(), 4);

    Restore(4);
    PlayerCharacter* player = PlayerCharacter::Instance();
    InventoryOnFloorObject* carried = player->ObjectInHands.Get();
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->GetGameObject()->Name(), "Crate");
    EXPECT_EQ(carried->GetTransform()->parent(), player->CubeHeadShell->InHandsTransform.Get());
    // A local position, so it is measured from the hands and not from the scene's origin.
    EXPECT_NEAR(carried->GetTransform()->localPosition().z, -0.1f, 1e-5);
    EXPECT_TRUE(Logs().Contains(" object in hands is NOT null"));
}


// Runs the unusable slots one after another on the same manager, so a refusal must also leave it
// ready for the next attempt.
TEST_F(RestoreTest, ASlotThatCannotBeRestoredLeavesTheGameAsItIs)
{
    saves->BuildObjectsList();
    saves->CheckPointSave();
    // Kept to compare by pointer: even a snapshot with equal contents would count as a change. The
    // scene below is compared the same way, which rules out a reload of the same scene.
    auto current = saves->_saveGame;
    engine::Scene* scene = E().Scenes().GetActiveScene();

    ASSERT_TRUE(SaveFiles::WriteBytes(SaveFileNames::Snapshot(1), std::vector<uint8_t>{0, 1, 0, 0, 0, 0xff}));
    auto index = NrbfSaveFormat::Encode(NrbfSaveFormat::ForSlotIndex(), engine::Value::From(SavesData::NewEmpty()), "index");
    ASSERT_TRUE(index && SaveFiles::WriteBytes(SaveFileNames::Snapshot(2), *index)); // another root class
    auto elsewhere = std::make_shared<SaveGame>();
    // Seen from the scenes directory this path leads to a file that does exist, the crate template
    // written in SetUp. Refusing it therefore takes more than a check that the file is there.
    elsewhere->Scene = "../templates/Props/Crate";
    WriteSnapshot(5, elsewhere);
    auto unknown = std::make_shared<SaveGame>();
    unknown->Scene = "NoSuchScene";
    WriteSnapshot(6, unknown);
    struct Case
    {
        int slot;
        const char* line;
    };
    const Case cases[] = {
        {1, "slot 1 cannot be restored"},
        {2, "slot 2 cannot be restored"},
        {5, "names the scene '../templates/Props/Crate', which the game does not have"},
        {6, "names the scene 'NoSuchScene'"},
        {9, nullptr}, // no file: nothing happens
    };
    for (const Case& c : cases)
    {
        Logs().Clear();
        saves->LoadGame(c.slot);
        // A load that had been accepted by mistake would get a few steps to show itself before the
        // checks.
        E().Step(3);
        EXPECT_FALSE(saves->Loading) << c.slot;
        EXPECT_EQ(E().Scenes().GetActiveScene(), scene) << c.slot;
        EXPECT_EQ(saves->_saveGame, current) << c.slot;
        if (c.line)
            EXPECT_TRUE(Logs().ContainsSubstring(c.line)) << c.slot;
        else
            EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u);
    }
}

// A snapshot of the room made by hand, and the lever's record without components.
std::shared_ptr<SaveGame> RoomSave(const std::string& mapId)
{
    // The callers fill in the object records; without them the restored scene keeps its own
    // objects.
    auto save = std::make_shared<SaveGame>();
    save->Scene = "SaveRoom";
    save->CurrentMapID = mapId;
    return save;
}

std::shared_ptr<SceneObject> LeverRecord()
{
    // Matched to the room's lever by id. The tests add components or a pose to it as they need.
    auto lever = std::make_shared<SceneObject>();
    lever->name = "Lever";
    lever->id = "lever-id";
    // As a checkpoint writes it under its window.
    lever->idParent = "window-id";
    lever->localScale = {1, 1, 1};
    lever->active = true;
    return lever;
}

TEST_F(RestoreTest, SavedComponentsAndFieldsTheGameCannotTakeAreSkipped)
{
    // No object has this identity, so the restore has to report it and keep the map that the fresh
    // scene set.
    auto save = RoomSave("elsewhere");
    auto lever = LeverRecord();
    // Builds a component record from name and value pairs; componentName is left for the caller to
    // set.
    auto fields = [](std::initializer_list<std::pair<const char*, engine::Value>> pairs) {
        auto c = std::make_shared<ObjectComponent>();
        for (const auto& [k, v] : pairs)
            c->fields.Add({k, v});
        return c;
    };
    // One field per case: Count fits and is taken, Label has the wrong type and keeps its empty
    // text, Gone is a name the test expects the component not to have, and Seen carries a null.
    auto holder = fields({{"Count", engine::Value::From<int>(3)},
                          {"Label", engine::Value::From<int>(4)}, // a number for a text: refused
                          {"Gone", engine::Value::From<int>(1)},
                          {"Seen", engine::Value{}}}); // null: the empty list
    holder->componentName = "SaveTests.Holder";
    auto transform = fields({{"_localPosition", engine::Value::From(engine::Vector3{50, 50, 0})}});
    transform->componentName = "Engine.Transform";
    auto after = fields({{"Active", engine::Value::From(false)}});
    after->componentName = "SaveTests.Clickable";
    // The order is the point of the test. The holder stands before the refused transform and gets
    // its values; the clickable stands after it, so its saved false is not applied and Active
    // stays true.
    lever->objectComponents = engine::Array<std::shared_ptr<ObjectComponent>>::Of({holder, transform, after});
    auto ghost = std::make_shared<SceneObject>();
    ghost->name = "Ghost";
    ghost->id = "ghost-id";
    // The scene has no object with this identity, so the restore turns to the template, and this
    // path leads out of the templates directory. The attempt is logged and the restore still runs
    // to its end.
    ghost->prefabName = "../../outside";
    save->sceneObjects.Add(lever);
    save->sceneObjects.Add(ghost);
    WriteSnapshot(7, save);

    Restore(7);
    auto* restored = On<save_test::Holder>("Window1/Lever");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Count, 3);
    EXPECT_EQ(restored->Label, "");
    EXPECT_TRUE(restored->Seen.IsNull());
    EXPECT_TRUE(On<save_test::Clickable>("Window1/Lever")->Active) << "components after a refused one keep their values";
    EXPECT_TRUE(Logs().ContainsSubstring("cannot take the saved component 'Engine.Transform'"));
    EXPECT_TRUE(Logs().ContainsSubstring("SaveTests.Holder.Label on 'Lever' does not fit"));
    EXPECT_TRUE(Logs().Contains("Tried to load - ../../outside"));
    EXPECT_TRUE(Logs().ContainsSubstring("the saved walk map 'elsewhere' is not among the restored objects"));
    EXPECT_EQ(InputController::Instance()->CurrentMap.Get(), On<VerticeMovementMap>("Map")) << "the scene's own map stays";
}

// Plays the part of a texture streamer through the hooks, with the loaded variable deciding when
// the pictures are ready. The restore has to hold back the active flags until then.
TEST_F(RestoreTest, TheSavedActiveFlagsWaitForTheRestoredScreensPictures)
{
    SaveWithFixedOff(8);

    bool black = false;
    bool loaded = false;
    std::string window;
    SaveServices::TexturesPrepare() = [] { return true; };
    SaveServices::FaderBlack() = [&black] { black = true; };
    // An empty text means the hook has not been called yet. A null window is therefore written as
    // "none", so that the wait below ends in that case too and the check reports it.
    SaveServices::TexturesInitialize() = [&window](GameObject* w) { window = w ? w->Name() : "none"; };
    SaveServices::TexturesLoaded() = [&loaded] { return loaded; };
    saves->LoadGame(8);
    ASSERT_TRUE(E().StepUntil([&window] { return !window.empty(); }, 600));
    EXPECT_TRUE(black);
    EXPECT_EQ(window, "Window1");
    // With the pictures still out, further steps must not end the restore.
    E().Step(5);
    EXPECT_TRUE(saves->Loading);
    EXPECT_TRUE(Any("Fixed")->ActiveSelf()) << "the fresh scene's flag until the pictures are in";
    loaded = true;
    // Ten steps instead of 600: nothing but the wait for the pictures is left at this point.
    ASSERT_TRUE(E().StepUntil([this] { return !saves->Loading; }, 10));
    EXPECT_FALSE(Any("Fixed")->ActiveSelf());
}

// The player comes to rest while the restore still waits for the pictures: a checkpoint then would
// hold the fresh scene's active flags, so none is taken and the restored snapshot becomes current.
TEST_F(RestoreTest, NoCheckpointIsTakenWhileASaveIsBeingRestored)
{
    SaveWithFixedOff(8);

    bool loaded = false;
    bool streaming = false;
    SaveServices::TexturesPrepare() = [] { return true; };
    SaveServices::TexturesInitialize() = [&streaming](GameObject*) { streaming = true; };
    SaveServices::TexturesLoaded() = [&loaded] { return loaded; };
    saves->LoadGame(8);
    ASSERT_TRUE(E().StepUntil([&streaming] { return streaming; }, 600)) << "the fields are written by now";
    ASSERT_TRUE(saves->Loading);
    // The counter is shared by all managers and runs on across tests, so the checks compare with
    // its value at this moment and not with zero.
    const int before = SaveLoadMenu::CheckpointCount();
    saves->CheckPointSave();
    EXPECT_EQ(SaveLoadMenu::CheckpointCount(), before);

    loaded = true;
    ASSERT_TRUE(E().StepUntil([this] { return !saves->Loading; }, 10));
    // Stays empty if the snapshot has no record of the object, which would then fail the check
    // instead of passing for a false flag.
    std::optional<bool> fixedActive;
    for (const auto& record : saves->_saveGame->sceneObjects.Items())
        if (record && record->name == std::optional<std::string>("Fixed"))
            fixedActive = record->active;
    EXPECT_EQ(fixedActive, std::optional<bool>(false));
    saves->CheckPointSave();
    // Exactly one more: a checkpoint taken by the game itself during the last steps of the restore
    // would make it before + 2.
    EXPECT_EQ(SaveLoadMenu::CheckpointCount(), before + 1) << "checkpoints are taken again once it has ended";
}

// The room's scene under another name, with each text replaced by its counterpart.
void WriteVariant(const std::string& name, const std::vector<std::pair<std::string_view, std::string_view>>& changes)
{
    std::string scene = kRoom;
    for (const auto& [from, to] : changes)
        scene.replace(scene.find(from), from.size(), to);
    testing_support::WriteFile(engine::Engine::Current().ContentPath("scenes/" + name + ".json"), scene);
}

// The bodies are not saved objects here: the fresh scene's girl gives way to the saved form's body.
TEST_F(RestoreTest, TheSavedFormsBodyShowsAfterARestore)
{
    // Gives the player an identity, so that a checkpoint records its fields, the current form
    // among them. The plain room has the player without one.
    WriteVariant("SaveRoomPlayer", {{R"("name": "Player",)", R"("name": "Player", "components": [
      {"type": "ObjectIdentifier", "fields": {"id": "player-id"}}],)"}});
    E().Scenes().LoadScene("SaveRoomPlayer");
    E().Step(3);
    PlayerCharacter* player = PlayerCharacter::Instance();
    // The form and the two bodies are set separately, so the saved game has a state and a visible
    // body that agree.
    player->SetCurrentPlayerState(PlayerState::CubeHead);
    player->GirlShell->GetGameObject()->SetActive(false);
    player->CubeHeadShell->GetGameObject()->SetActive(true);
    saves->BuildObjectsList();
    saves->CheckPointSave();
    ASSERT_TRUE(saves->SaveToSlot(4, false));

    Restore(4);
    // The player is fetched again because the earlier pointer belongs to the scene before the
    // restore.
    player = PlayerCharacter::Instance();
    EXPECT_EQ(player->CurrentPlayerState(), PlayerState::CubeHead);
    EXPECT_TRUE(player->CubeHeadShell->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(player->GirlShell->GetGameObject()->ActiveSelf());
}

TEST_F(RestoreTest, AnIdentifiedPlayerComesBackWithExactlyTheSavedInventory)
{
    WriteVariant("SaveRoomPlayer", {{R"("name": "Player",)", R"("name": "Player", "components": [
      {"type": "ObjectIdentifier", "fields": {"id": "player-id"}}],)"}});
    E().Scenes().LoadScene("SaveRoomPlayer");
    E().Step(3);
    auto coin = std::make_shared<InventoryObject>();
    coin->Key = "coin";
    PlayerCharacter::Instance()->PlayerInventory->AddObjectToInventory(coin, true);
    saves->BuildObjectsList();
    saves->CheckPointSave();
    ASSERT_TRUE(saves->SaveToSlot(4, false));

    Restore(4);
    // The second run meets a player who already has the coin; a restore that added to the
    // inventory instead of replacing it would end with two.
    Restore(4); // and again over the restored game
    const auto& inventory = PlayerCharacter::Instance()->PlayerInventory->InventoryObjects;
    ASSERT_EQ(inventory.Length(), 1u) << "the saved item once, not once from the player's fields and once more";
    EXPECT_EQ(inventory[0]->Key, "coin");
    EXPECT_EQ(inventory[0]->InventoryIndex, 0);
}

TEST_F(RestoreTest, AnInventoryEmptiedAfterItsLastItemComesBackEmptyNotNull)
{
    auto coin = std::make_shared<InventoryObject>();
    coin->Key = "coin";
    PlayerCharacter::Instance()->PlayerInventory->AddObjectToInventory(coin, true);
    coin->Destroy();
    // Makes sure the starting point is the intended one: an array of length 0 and not null. Were
    // it null here, the checks after the restore would say nothing about keeping the two apart.
    ASSERT_FALSE(PlayerCharacter::Instance()->PlayerInventory->InventoryObjects.IsNull());
    saves->BuildObjectsList();
    saves->CheckPointSave();
    ASSERT_TRUE(saves->SaveToSlot(4, false));

    Restore(4);
    const auto& inventory = PlayerCharacter::Instance()->PlayerInventory->InventoryObjects;
    EXPECT_FALSE(inventory.IsNull()) << "an inventory that held an item once stays an empty one";
    EXPECT_EQ(inventory.Length(), 0u);
}

TEST_F(RestoreTest, AnEmptySavedInventoryComesBackEmptyWhenThePlayerWasNotRecorded)
{
    // Without the player's own record the restore finds the fresh player before its start, with
    // no inventory record yet; the saved empty list still makes it an empty inventory.
    auto save = std::make_shared<SaveGame>();
    save->Scene = "SaveRoom";
    // An array of length zero, which is not the same as a null one; the difference has to survive
    // the file.
    save->InventoryObjects = engine::Array<InventoryObjectRef>::New(0);
    WriteSnapshot(8, save);
    Restore(8);
    // Lets the new player's start run before the check, so that a start which reset the inventory
    // to null would be noticed.
    E().Step(2);
    const auto& inventory = PlayerCharacter::Instance()->PlayerInventory->InventoryObjects;
    EXPECT_FALSE(inventory.IsNull()) << "an inventory that held an item once stays an empty one";
    EXPECT_EQ(inventory.Length(), 0u);
}

TEST_F(RestoreTest, ARestoreWithAStreamerAndNoWindowRecordEndsAndTheNextIsAccepted)
{
    // Uses a streamer component in the scene instead of the hooks. The window keeps its identity
    // and changes just its name, which is enough for the restore to find no window to load.
    WriteVariant("SaveRoomStreamer",
                 {{R"("name": "Window1",)", R"("name": "Room1",)"},
                  {R"({"name": "Saves",)", R"({"name": "Streamer", "components": [{"type": "MemoryOptimization.TexturesMemoryOptimizer"}]},
  {"name": "Saves",)"}});
    E().Scenes().LoadScene("SaveRoomStreamer");
    E().Step(3);
    saves->BuildObjectsList();
    saves->CheckPointSave();
    ASSERT_TRUE(saves->SaveToSlot(6, false));

    Restore(6);
    EXPECT_TRUE(Logs().Contains(" window to load: none"));
    // Cleared so that the completion line below can only come from the second restore. The helper
    // alone would not notice a refusal, since Loading is false then as well.
    Logs().Clear();
    Restore(6);
    EXPECT_TRUE(Logs().Contains(" loading completed! ")) << "the second restore was not refused";
}

TEST_F(RestoreTest, AFieldValueOfAClassTheGameDoesNotKnowIsSkippedAndTheRestIsRestored)
{
    auto save = RoomSave("map-id");
    auto lever = LeverRecord();
    auto holder = std::make_shared<ObjectComponent>();
    holder->componentName = "SaveTests.Holder";
    // An enumeration no class of the game declares, as the platform's own files can hold.
    holder->fields.Add({"Count", engine::Value::From(PlayerState::CubeHead)});
    holder->fields.Add({"Label", engine::Value::From<std::string>("kept")});
    lever->objectComponents = engine::Array<std::shared_ptr<ObjectComponent>>::Of({holder});
    save->sceneObjects.Add(lever);
    // Stops at the document stage, before the bytes are written, because the class name of a value
    // can still be changed there.
    auto document = NrbfSaveFormat::ForSnapshots().ToDocument(engine::Value::From(save));
    ASSERT_TRUE(document);
    for (auto& layout : document.value.layouts)
        if (layout.name == "PlayerCharacter+PlayerState")
            layout.name = "System.DayOfWeek";
    auto bytes = engine::NrbfWriter::Write(document.value);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(SaveFiles::WriteBytes(SaveFileNames::Snapshot(5), bytes.value));

    Restore(5);
    auto* restored = On<save_test::Holder>("Window1/Lever");
    ASSERT_NE(restored, nullptr);
    // This field comes after the refused one in the record: a field that cannot be taken is passed
    // over alone, unlike a refused component, which also stops the components behind it.
    EXPECT_EQ(restored->Label, "kept");
    EXPECT_EQ(restored->Count, 1) << "the scene's value";
    EXPECT_TRUE(Logs().ContainsSubstring("SaveTests.Holder.Count on 'Lever' is of the class 'System.DayOfWeek'"));
}

TEST_F(RestoreTest, AnObjectMovedUnderAnotherComesBackUnderTheParentItHadAtTheCheckpoint)
{
    // Its identity's own idParent still names its place in the scene data (none).
    GameObject::Find("Fixed")->GetTransform()->SetParent(GameObject::Find("Window1")->GetTransform(), true);
    saves->BuildObjectsList();
    saves->CheckPointSave();
    ASSERT_TRUE(saves->SaveToSlot(9, false));
    Restore(9);
    // The scene data has this object at the root, so the path exists only if the restore put it
    // under the window.
    EXPECT_NE(GameObject::Find("Window1/Fixed"), nullptr);
}

TEST_F(RestoreTest, AnObjectTheGameMovedToTheRootComesBackAtTheRootWhereItWas)
{
    GameObject* lever = GameObject::Find("Window1/Lever");
    // The fresh scene hangs the lever under the window again, so the restore has to take it out
    // and not merely leave the parent alone.
    lever->GetTransform()->SetParent(nullptr, true);
    lever->GetTransform()->SetPosition({3.0f, 4.0f, 0.0f});
    saves->BuildObjectsList();
    saves->CheckPointSave();
    ASSERT_TRUE(saves->SaveToSlot(9, false));
    Restore(9);
    // Found by name, as the lever is no longer expected at the path Window1/Lever.
    GameObject* back = Any("Lever");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetTransform()->parent(), nullptr);
    EXPECT_NEAR(back->GetTransform()->position().x, 3.0f, 1e-5);
    EXPECT_NEAR(back->GetTransform()->position().y, 4.0f, 1e-5);
}

TEST_F(RestoreTest, ACarriedObjectGetsBackTheScaleItHadInTheHands)
{
    // A player drawn at half size, as the locations draw it: its hands are scaled too.
    std::string room = kRoom;
    const std::string player = R"("name": "Player", "position": [-2, 0, -1])";
    // The scale is added behind the position, inside the same JSON object, so the rest of the
    // player's entry stays as it was.
    room.replace(room.find(player), player.size(), player + R"(, "scale": [0.5, 0.5, 1])");
    testing_support::WriteFile(engine::Engine::Current().ContentPath("scenes/SaveRoomHalf.json"), room);
    E().Scenes().LoadScene("SaveRoomHalf");
    E().Step(3);
    // The fixture's pointer was taken from the first room; this scene brings its own manager
    // entry.
    saves = SaveLoadMenu::Instance();
    ASSERT_NE(saves, nullptr);
    GameObject* crate = Crate();
    crate->GetComponent<InventoryOnFloorObject>()->OnInHands();
    crate->GetTransform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    SaveCarrying(crate, 4);

    Restore(4);
    InventoryOnFloorObject* carried = PlayerCharacter::Instance()->ObjectInHands.Get();
    ASSERT_NE(carried, nullptr);
    // The local scale is what has to come back. Hanging a crate of scale 2 under hands at half
    // size while keeping its world scale would give 2 / 0.5 = 4 here.
    EXPECT_NEAR(carried->GetTransform()->localScale().x, 2.0f, 1e-5);
    EXPECT_NEAR(carried->GetTransform()->localScale().y, 2.0f, 1e-5);
}

TEST_F(RestoreTest, AManagerHeldBelowAFrameObjectStillCarriesTheRestoreOverTheSceneChange)
{
    std::string room = kRoom;
    const std::string root = R"({"name": "Saves", "components": [{"type": "SaveLoadMenu"}]},)";
    room.replace(room.find(root), root.size(), R"({"name": "Frame", "children": [{"name": "Saves", "components": [{"type": "SaveLoadMenu"}]}]},)");
    testing_support::WriteFile(E().Config().contentDir + "/scenes/FramedRoom.json", room);
    E().Scenes().LoadScene("FramedRoom");
    E().Step(3);
    engine::Handle<SaveLoadMenu> manager(On<SaveLoadMenu>("Frame/Saves"));
    ASSERT_TRUE(manager);
    On<save_test::Holder>("Window1/Lever")->Count = 9;
    manager->BuildObjectsList();
    manager->CheckPointSave();
    ASSERT_TRUE(manager->SaveToSlot(5, false));

    manager->LoadGame(5);
    // The result is not checked here: the wait can end because the restore is over, because the
    // manager is gone or because the steps ran out, and the next two checks tell these apart.
    E().StepUntil([&manager] { return !manager || !manager->Loading; }, 600);
    ASSERT_TRUE(manager) << "the manager closed with the scene it was restoring";
    EXPECT_FALSE(manager->Loading);
    ASSERT_NE(On<save_test::Holder>("Window1/Lever"), nullptr);
    EXPECT_EQ(On<save_test::Holder>("Window1/Lever")->Count, 9);
    EXPECT_FALSE(Logs().ContainsSubstring("is not restored"));
}

} // namespace

TEST_F(RestoreTest, ASavedPoseThatIsNoFiniteNumberLeavesTheObjectWhereTheSceneHasIt)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The first three break the position with a NaN or an infinity in x or y. The last has a
    // finite position and a broken rotation: the lever must still stay at (1, 1) and not go to (4,
    // 2), so a pose is taken or refused as a whole.
    const std::pair<engine::Vector3, engine::Quaternion> poses[] = {
        {{nan, 0, 0}, engine::Quaternion{}}, {{inf, 0, 0}, engine::Quaternion{}},
        {{0, -inf, 0}, engine::Quaternion{}}, {{4, 2, 0}, engine::Quaternion{nan, 0, 0, 1}}};
    int slot = 4;
    for (const auto& [position, rotation] : poses)
    {
        auto save = RoomSave("map-id");
        auto lever = LeverRecord();
        lever->position = position;
        lever->rotation = rotation;
        save->sceneObjects.Add(lever);
        WriteSnapshot(slot, save);
        Logs().Clear();
        // The snapshot was written to the same slot just above; the increment then moves on, so
        // the four poses use slots 4 to 7.
        Restore(slot++);
        GameObject* restored = GameObject::Find("Window1/Lever");
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(restored->GetTransform()->position().x, 1.0f);
        EXPECT_EQ(restored->GetTransform()->position().y, 1.0f);
        // One refused pose is reported once, and the log was cleared for this round, so a second
        // error of whatever kind fails the test.
        EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 1u) << ::testing::PrintToString(Logs().Texts());
        EXPECT_TRUE(Logs().ContainsSubstring("the saved pose of 'Window1/Lever' (id 'lever-id') is not a finite number"));
        E().Step(3);
    }
}

TEST_F(RestoreTest, AManagerThatAFrameHoldsAsAChildCarriesTheRestoreOverTheSceneChange)
{
    WriteVariant("SaveRoomFramed", {{R"({"name": "Saves", "components": [{"type": "SaveLoadMenu"}]},)",
                                     R"({"name": "Frame", "children": [{"name": "Saves", "components": [{"type": "SaveLoadMenu"}]}]},)"}});
    E().Scenes().LoadScene("SaveRoomFramed");
    E().Step(3);
    // The fixture's member is pointed at the nested manager, because Restore starts the load on it
    // and waits for its Loading flag.
    saves = On<SaveLoadMenu>("Frame/Saves");
    ASSERT_NE(saves, nullptr);
    saves->BuildObjectsList();
    saves->CheckPointSave();
    ASSERT_TRUE(saves->SaveToSlot(5, false));

    Restore(5);
    // The line is logged at the end of a restore, so it shows that the manager lived through the
    // change of scene and finished its work.
    EXPECT_TRUE(Logs().Contains(" loading completed! "));
}

/*
 * Writes small scene and template files into a temporary content folder, loads them and compares
 * the resulting objects, fields, references and log lines with what the JSON asks for. Linker,
 * KeyTable and Cell are components made for these tests, and their registered fields are what the
 * JSON fills by name. Most tests write their files with Write, point the engine at the folder with
 * UseContent and then load by name. Linker also reports its Start in the shared Journal, which
 * lets a test check the order of events around a load.
 */
#include <gtest/gtest.h>

#include "engine/collections/StringStringDictionary.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/KeyValuePair.h"
#include "engine/reflect/List.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Journal.h"

using namespace engine;
using testing_support::Journal;

namespace
{

// Its fields cover four kinds of data: a number, a handle to an object, a handle to a component
// and a list.
class Linker : public Behaviour
{
    ENGINE_CLASS(Linker, Behaviour)

public:
    int Count = 0;
    Handle<GameObject> Other;
    Handle<testing_support::Recorder> Rec;
    List<std::string> Names;
    // The line holds Count as it stands when Start runs, so a test can tell whether a value was
    // written before or after that moment.
    void Start() override { Journal().push_back("Linker.Start Count=" + std::to_string(Count)); }
};

// The text is the class name used in scene data. Refs.json shows that the short form, Linker, is
// accepted as well.
ENGINE_DEFINE_CLASS(Linker, "Tests.Linker")
{
    // The first argument is the JSON key and has to match exactly: Bad.json writes Cuont and gets
    // an unknown field error.
    builder.Field("Count", &Linker::Count);
    builder.Field("Other", &Linker::Other);
    builder.Field("Rec", &Linker::Rec);
    builder.Field("Names", &Linker::Names);
}

// A body with a key table, as the player's bodies have.
class KeyTable : public Behaviour
{
    ENGINE_CLASS(KeyTable, Behaviour)

public:
    // A table is read from two parallel lists, keys and values, which pair up by position.
    StringStringDictionary Keys;
    int Speed = 0;
};

ENGINE_DEFINE_CLASS(KeyTable, "Tests.KeyTable")
{
    builder.Field("Keys", &KeyTable::Keys);
    builder.Field("Speed", &KeyTable::Speed);
}

// A cell held as a pair, as a board tile holds its place.
class Cell : public Behaviour
{
    ENGINE_CLASS(Cell, Behaviour)

public:
    // The start value is not zero, so a member that was reset can be told from one left alone: a
    // key of 3 without a value must give 3, 0 and not 3, 7.
    KeyValuePair<int, int> At{7, 7};
};

ENGINE_DEFINE_CLASS(Cell, "Tests.Cell") { builder.Field("At", &Cell::At); }

class SceneLoadTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The journal is shared between tests, so it is emptied here to keep earlier lines out of
        // the comparisons.
        Journal().clear();
        // The folder is not handed to the engine here. Each test that loads by name calls
        // UseContent once its files are written.
        _content = testing_support::TempDir("content");
    }
    void Write(const std::string& relative, const std::string& text)
    {
        testing_support::WriteFile(_content + "/" + relative, text);
    }
    std::string _content;
};

TEST_F(SceneLoadTest, FieldsAndReferencesByIdAndPath)
{
    // Other uses a path, Target/Deep, while Rec uses the id target, so both ways of naming an
    // object are covered in one component.
    Write("scenes/Refs.json", R"({"objects": [
        {"id": "target", "name": "Target", "components": [{"type": "Tests.Recorder"}],
         "children": [{"name": "Deep"}]},
        {"name": "Holder", "position": [1, 2], "rotation": 90, "scale": 2, "tag": "Player", "layer": 8,
         "components": [{"type": "Linker", "fields": {
             "Count": 3, "Other": {"ref": "Target/Deep"}, "Rec": {"ref": "target"}, "Names": ["a", "b"]}}]}
    ]})");
    UseContent(_content);
    Scene* s = E().Scenes().LoadSceneNow("Refs");
    ASSERT_NE(s, nullptr);
    auto* l = GameObject::Find("Holder")->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Count, 3);
    EXPECT_EQ(l->Other.Get(), GameObject::Find("Target/Deep"));
    // The reference names an object but the field is a handle to a component, so the loader has to
    // pick the Recorder on that object.
    EXPECT_EQ(l->Rec.Get(), GameObject::Find("Target")->GetComponent<testing_support::Recorder>());
    EXPECT_EQ(l->Names.Items(), (std::vector<std::string>{"a", "b"}));
    GameObject* h = l->GetGameObject();
    EXPECT_EQ(h->Tag(), "Player");
    EXPECT_EQ(h->Layer(), 8);
    EXPECT_FLOAT_EQ(h->GetTransform()->localScale().x, 2.0f);
    // A rotation given as a single number turns about z. The angle is compared with a tolerance
    // because it may pass through other forms of rotation on the way.
    EXPECT_NEAR(h->GetTransform()->localEulerAngles().z, 90.0f, 1e-3);
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u) << ::testing::PrintToString(Logs().Texts());
}

TEST_F(SceneLoadTest, BadDataGivesOneLineEachAndLoadingGoesOn)
{
    // Five faults in one file: a repeated id, an empty id, an unknown class, an unknown field and
    // a reference to nothing. The first object that uses x keeps it.
    Write("scenes/Bad.json", R"({"objects": [
        {"id": "x", "name": "First"},
        {"id": "x", "name": "Second"},
        {"id": "", "name": "Third"},
        {"name": "Holder", "components": [
            {"type": "No.Such.Class"},
            {"type": "Tests.Linker", "fields": {"Count": 5, "Cuont": 1, "Other": {"ref": "nowhere"}}}]}
    ]})");
    UseContent(_content);
    ASSERT_NE(E().Scenes().LoadSceneNow("Bad"), nullptr);
    auto errors = Logs().Texts(LogLevel::Error);
    // The count is asserted first because the five entries are then read by index. Their order and
    // full wording are part of the test, so changing a message means changing it here.
    ASSERT_EQ(errors.size(), 5u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0], "scenes/Bad.json: object 'Second': duplicate id 'x' (first used by 'First'); this object keeps no id");
    EXPECT_EQ(errors[1], "scenes/Bad.json: object 'Third': empty or non-text id; the object cannot be referenced by id");
    EXPECT_EQ(errors[2], "scenes/Bad.json: object 'Holder': unknown component class 'No.Such.Class'");
    EXPECT_EQ(errors[3], "scenes/Bad.json: object 'Holder': unknown field 'Cuont' of Tests.Linker");
    EXPECT_EQ(errors[4], "scenes/Bad.json: object 'Holder', field 'Other': broken reference 'nowhere': no object has "
                         "that id or path");
    auto* l = GameObject::Find("Holder")->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    // Count sits beside two bad fields and is still set, so one fault does not cost the component
    // its good values.
    EXPECT_EQ(l->Count, 5);
    EXPECT_FALSE(l->Other);
}

TEST_F(SceneLoadTest, MissingOrMalformedSceneFilesFailWithALogLine)
{
    Write("scenes/Broken.json", "{ not json");
    UseContent(_content);
    EXPECT_EQ(E().Scenes().LoadSceneNow("Nope"), nullptr);
    EXPECT_EQ(E().Scenes().LoadSceneNow("Broken"), nullptr);
    // A failed asynchronous load still returns an operation. After some frames it reports both
    // done and failed, so waiting code does not hang.
    auto op = E().Scenes().LoadSceneAsync("Nope");
    E().Step(5);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->Failed());
    // One error for each of the three attempts: two direct loads and one asynchronous load.
    EXPECT_EQ(Logs().Count(LogLevel::Error), 3u);
}

// A process that builds engine after engine on the same content may keep what it parsed: the very
// same bytes give the kept document again, changed bytes (even of the same length) are parsed
// afresh, a broken file is still an error each time, and the kept text stays within its bound.
TEST_F(SceneLoadTest, KeptParsedFilesAreGivenAgainOnlyForTheSameBytes)
{
    const std::string a = _content + "/scenes/A.json", b = _content + "/scenes/B.json";
    Write("scenes/A.json", R"({"objects": [{"name": "One"}]})");
    // With its 940 padding characters this text is 985 characters long. The text of A has 30, so
    // the two together make 1015, just over the bound of 1000 set below.
    Write("scenes/B.json", R"({"objects": [{"name": "Big", "padding": ")" + std::string(940, 'x') + R"("}]})");
    // The pointers are compared, not the contents: two different pointers mean that the file was
    // parsed twice.
    EXPECT_NE(SceneLoader::ReadShared(a), SceneLoader::ReadShared(a)) << "nothing is kept by default";

    SceneLoader::KeepParsedFiles(1000);
    auto first = SceneLoader::ReadShared(a);
    EXPECT_EQ(SceneLoader::ReadShared(a), first);
    // Two has the same length as One, so a check of the file size alone would miss the change.
    Write("scenes/A.json", R"({"objects": [{"name": "Two"}]})");
    auto changed = SceneLoader::ReadShared(a);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ((*changed)["objects"][0]["name"], "Two");
    EXPECT_EQ(SceneLoader::ReadShared(a), changed);
    SceneLoader::ReadShared(b); // within the bound alone, over it with A: A is let go
    // A new pointer for unchanged bytes shows that reading B pushed out the kept document of A.
    EXPECT_NE(SceneLoader::ReadShared(a), changed);

    Write("scenes/A.json", "{ not json");
    EXPECT_EQ(SceneLoader::ReadShared(a), nullptr);
    // The second read has to fail and log again, which gives the two errors below: a failure is
    // not kept as a result.
    EXPECT_EQ(SceneLoader::ReadShared(a), nullptr);
    EXPECT_EQ(Logs().Count(LogLevel::Error), 2u);
    // The setting belongs to SceneLoader, not to the fixture, so it is put back to 0 before the
    // test ends. Otherwise later tests in the same process would run with files kept.
    SceneLoader::KeepParsedFiles(0);
    EXPECT_NE(SceneLoader::ReadShared(b), SceneLoader::ReadShared(b));
}

TEST_F(SceneLoadTest, HeldAsyncLoadStopsAtNinetyPercentAndCompletesBeforeStart)
{
    Write("scenes/Held.json", R"({"objects": [{"name": "L", "components": [{"type": "Tests.Linker"}]}]})");
    UseContent(_content);
    auto op = E().Scenes().LoadSceneAsync("Held", LoadSceneMode::Additive);
    // This is set before any frame runs, so the load cannot activate the scene before the hold is
    // in place.
    op->allowSceneActivation = false;
    op->completed.Add([&](AsyncOperation&) {
        // A restore writes fields here: the objects exist, their Start has not run.
        auto* l = GameObject::Find("L")->GetComponent<Linker>();
        Journal().push_back("completed");
        l->Count = 42;
    });
    // Far more frames than the load needs, yet progress stays at 0.9 and the object cannot be
    // found while activation is held.
    E().Step(30);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("L"), nullptr);
    op->allowSceneActivation = true;
    // One frame is enough to activate the scene, call completed and run Start, in that order.
    E().Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    // Had Start run before the callback, its line would come first and read Count=0.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"completed", "Linker.Start Count=42"}));
}

TEST_F(SceneLoadTest, TemplatesAreInstantiatedByPathWithInstanceOverrides)
{
    // Count is 1 here and 7 in the scene's instance, so the value found later tells which of the
    // two was applied.
    Write("templates/Items/Box.json", R"({"name": "Box", "components": [{"type": "Tests.Linker", "fields": {"Count": 1}}],
                                          "children": [{"name": "Lid"}]})");
    Write("scenes/WithTemplate.json", R"({"objects": [
        {"name": "Shelf", "children": [
            {"template": "Items/Box", "name": "BigBox", "position": [3, 0],
             "components": [{"type": "Tests.Linker", "fields": {"Count": 7}}]}]}
    ]})");
    UseContent(_content);
    ASSERT_NE(E().Scenes().LoadSceneNow("WithTemplate"), nullptr);
    GameObject* box = GameObject::Find("Shelf/BigBox");
    ASSERT_NE(box, nullptr);
    // The instance lists a Linker and so does the template. One component means that the entry was
    // merged into the template's own.
    EXPECT_EQ(box->GetComponents<Linker>().size(), 1u);
    EXPECT_EQ(box->GetComponent<Linker>()->Count, 7);
    EXPECT_NE(GameObject::Find("Shelf/BigBox/Lid"), nullptr);

    GameObject* again = E().Scenes().Instantiate("Items/Box");
    ASSERT_NE(again, nullptr);
    // An instance made directly from the template has Count 1, so the scene's override of 7 did
    // not leak into the template.
    EXPECT_EQ(again->GetComponent<Linker>()->Count, 1);
    EXPECT_EQ(E().Scenes().Instantiate("Items/Missing"), nullptr);
    EXPECT_TRUE(Logs().ContainsSubstring("Items/Missing"));
}

TEST_F(SceneLoadTest, AnInstanceExtendsATemplatesTablesAndSetsFieldsOfItsChildrenByPath)
{
    Write("templates/Hero.json", R"({"name": "Hero", "children": [
        {"name": "Body", "components": [{"type": "Tests.KeyTable", "fields": {
            "Keys": {"keys": ["idle", "walk"], "values": ["01 - idle", "02 - walk"]}, "Speed": 1}}],
         "children": [{"name": "Hands"}]}]})");
    // An entry with a path applies to a descendant of the instance. The last two entries are wrong
    // on purpose: one path leads nowhere, and one asks to extend a plain number.
    Write("scenes/Level.json", R"({"objects": [
        {"template": "Hero", "id": "hero", "components": [
            {"type": "Tests.KeyTable", "path": "Body", "fields": {
                "Keys": {"extend": true, "keys": ["scared", "walk"], "values": ["l1 - scared", "02 - walk fast"]}}},
            {"type": "Tests.Linker", "path": "Body/Hands", "fields": {"Count": 4, "Other": {"ref": "hero"}}},
            {"type": "Tests.Linker", "path": "Nowhere"},
            {"type": "Tests.KeyTable", "path": "Body", "fields": {"Speed": {"extend": true}}}]},
        {"template": "Hero", "name": "Plain"}
    ]})");
    UseContent(_content);
    ASSERT_NE(E().Scenes().LoadSceneNow("Level"), nullptr);

    auto* body = GameObject::Find("Hero/Body")->GetComponent<KeyTable>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(GameObject::Find("Hero/Body")->GetComponents<KeyTable>().size(), 1u) << "merged, not added";
    // Extending keeps the order of the table: walk is replaced where it stands and scared goes to
    // the end.
    EXPECT_EQ(body->Keys.dictionary().Keys(), (std::vector<std::string>{"idle", "walk", "scared"}));
    EXPECT_EQ(body->Keys.At("walk"), "02 - walk fast");
    // Speed is still the template's 1: the first entry does not mention it and the last one is
    // refused.
    EXPECT_EQ(body->Speed, 1);
    // Hands has no Linker in the template, so here the entry adds one instead of merging.
    auto* hands = GameObject::Find("Hero/Body/Hands")->GetComponent<Linker>();
    ASSERT_NE(hands, nullptr);
    EXPECT_EQ(hands->Count, 4);
    // The id hero belongs to the instance itself, so a component inside it can refer back to its
    // own root.
    EXPECT_EQ(hands->Other.Get(), GameObject::Find("Hero"));
    EXPECT_EQ(GameObject::Find("Plain/Body")->GetComponent<KeyTable>()->Keys.Count(), 2u)
        << "another instance keeps the template's own table";

    // One error for the path Nowhere and one for extending Speed.
    EXPECT_EQ(Logs().Count(LogLevel::Error), 2u) << ::testing::PrintToString(Logs().Texts());
    EXPECT_TRUE(Logs().ContainsSubstring("no child at path \"Nowhere\""));
    EXPECT_TRUE(Logs().ContainsSubstring("is not one, so the field is left as it was"));
}

TEST_F(SceneLoadTest, AnInstancePlacesHidesAndNamesATemplatesChildByPath)
{
    Write("templates/Frame.json", R"({"name": "Frame", "children": [
        {"name": "Player", "position": [1, 1, 0], "children": [{"name": "Hands"}]},
        {"name": "Button", "components": [{"type": "Tests.Linker", "fields": {"Count": 1}}]}]})");
    // Inside an instance, a child entry with a path changes a child that the template already has.
    // The id player is given in this way and is then used by the reference on Button.
    Write("scenes/Framed.json", R"({"objects": [
        {"template": "Frame", "children": [
            {"path": "Player", "id": "player", "position": [-6, -2, -1]},
            {"path": "Button", "active": false, "components": [
                {"type": "Tests.Linker", "fields": {"Count": 3, "Other": {"ref": "player"}}}]},
            {"path": "Nowhere", "active": false},
            {"path": "Player/Hands", "name": "Renamed"}]}
    ]})");
    UseContent(_content);
    ASSERT_NE(E().Scenes().LoadSceneNow("Framed"), nullptr);

    GameObject* player = GameObject::Find("Frame/Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetTransform()->localPosition(), Vector3(-6, -2, -1));
    Transform* buttonAt = GameObject::Find("Frame")->GetTransform()->Find("Button");
    GameObject* button = buttonAt ? buttonAt->GetGameObject() : nullptr;
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->ActiveSelf());
    ASSERT_EQ(button->GetComponents<Linker>().size(), 1u) << "updated, not added";
    EXPECT_EQ(button->GetComponent<Linker>()->Count, 3);
    EXPECT_EQ(button->GetComponent<Linker>()->Other.Get(), player);
    // None of the four entries may create a child, not even the one whose path matches nothing.
    EXPECT_EQ(GameObject::Find("Frame")->GetTransform()->childCount(), 2u) << "no child is added";
    // The refused new name leaves the child findable under its old one.
    EXPECT_NE(GameObject::Find("Frame/Player/Hands"), nullptr);

    EXPECT_EQ(Logs().Count(LogLevel::Error), 2u) << ::testing::PrintToString(Logs().Texts());
    EXPECT_TRUE(Logs().ContainsSubstring("no child at path \"Nowhere\" to apply an entry to"));
    EXPECT_TRUE(Logs().ContainsSubstring("may not name a template or a new name"));
}

} // namespace


// A pair is read from an object with key and value. A member that is left out becomes 0 without an
// error, while a list or an unknown member is reported.
TEST_F(SceneLoadTest, APairFieldIsSetFromItsKeyAndValueAndBadPairsKeepTheDefault)
{
    Write("scenes/Pairs.json", R"({"objects": [
        {"name": "Both", "components": [{"type": "Tests.Cell", "fields": {"At": {"key": 2, "value": 0}}}]},
        {"name": "KeyOnly", "components": [{"type": "Tests.Cell", "fields": {"At": {"key": 3}}}]},
        {"name": "List", "components": [{"type": "Tests.Cell", "fields": {"At": [1, 2]}}]},
        {"name": "Typo", "components": [{"type": "Tests.Cell", "fields": {"At": {"key": 1, "valeu": 4}}}]}
    ]})");
    UseContent(_content);
    ASSERT_NE(E().Scenes().LoadSceneNow("Pairs"), nullptr);
    struct Case
    {
        const char* object;
        int key;
        int value;
    };
    // List ends as 0, 0, not as the 7, 7 that Cell starts with. Typo keeps its good key, 1, and
    // its value falls back to 0.
    for (const Case& c : {Case{"Both", 2, 0}, Case{"KeyOnly", 3, 0}, Case{"List", 0, 0}, Case{"Typo", 1, 0}})
    {
        auto* cell = GameObject::Find(c.object)->GetComponent<Cell>();
        ASSERT_NE(cell, nullptr) << c.object;
        EXPECT_EQ(cell->At.key, c.key) << c.object;
        EXPECT_EQ(cell->At.value, c.value) << c.object;
    }
    auto errors = Logs().Texts(LogLevel::Error);
    // KeyOnly adds nothing to the log, so the two errors belong to List and Typo, in file order.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("object 'List', field 'At': expected an object with \"key\" and \"value\""),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("object 'Typo', field 'At': unknown member 'valeu'"), std::string::npos) << errors[1];
}

/*
 * Checks dictionaries that scene data stores as two parallel arrays, "keys" and "values", and that
 * game code uses as an ordered map. Load puts a JSON fragment into a one-component scene, builds
 * and activates it, and hands back the Tables component whose fields were filled. The tests then
 * compare the entries in order and count the error lines, since a bad pair must be reported
 * without losing its sound neighbours. The last test uses the underlying ordered map alone, with
 * no engine or scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/asset/AssetCatalog.h"
#include "engine/collections/IntToStringDictionary.h"
#include "engine/collections/StringStringDictionary.h"
#include "engine/collections/StringToAudioClipDictionary.h"
#include "engine/collections/StringToFloatDictionary.h"
#include "engine/collections/StringToTransformDictionary.h"
#include "engine/collections/Vector2Vector2Dictionary.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// An object-keyed table, as the layers above declare theirs.
ENGINE_EDITOR_DICTIONARY(ObjectToString, "Tests.ObjectToString", Handle<GameObject>, std::string)

class Tables : public Behaviour
{
    ENGINE_CLASS(Tables, Behaviour)

public:
    // Each field covers another pairing of key and value types; a field that the scene data leaves
    // out stays an empty table.
    StringToFloatDictionary Numbers;
    StringStringDictionary Names;
    IntToStringDictionary ByIndex;
    Vector2Vector2Dictionary Sizes;
    StringToAudioClipDictionary Clips;
    StringToTransformDictionary Holders;
    ObjectToString Labels;
};

// The names given here are the ones the "fields" object of the scene JSON must use, and the ones
// FindField looks up.
ENGINE_DEFINE_CLASS(Tables, "Tests.Tables")
{
    builder.Field("Numbers", &Tables::Numbers);
    builder.Field("Names", &Tables::Names);
    builder.Field("ByIndex", &Tables::ByIndex);
    builder.Field("Sizes", &Tables::Sizes);
    builder.Field("Clips", &Tables::Clips);
    builder.Field("Holders", &Tables::Holders);
    builder.Field("Labels", &Tables::Labels);
}

// Copies the table into a vector in iteration order, so that comparing with == checks the order of
// the pairs as well as their content.
template <class D>
std::vector<std::pair<typename D::KeyType, typename D::ValueType>> Entries(const D& d)
{
    return {d.begin(), d.end()};
}

using Pairs = std::vector<std::pair<std::string, float>>;

class SerializableDictionaryTest : public testing_support::EngineTest
{
protected:
    // Both arguments are spliced into the document as raw JSON. fields is the whole "fields"
    // object; extraObjects goes in front of object T, so when it isn't empty it must end with a
    // comma. The file name "tables.json" is what error lines quote, and BadTables looks for it.
    Tables* Load(const std::string& fields, const std::string& extraObjects = "")
    {
        Scene* scene = SceneManager::Get().CreateScene("S");
        auto doc = nlohmann::json::parse(R"({"objects": [)" + extraObjects +
                                         R"({"name": "T", "components": [{"type": "Tables", "fields": )" + fields +
                                         "}]}]}");
        SceneLoader::ReleaseAndActivate(SceneLoader::Build(doc, "tables.json", *scene));
        return GameObject::Find("T")->GetComponent<Tables>();
    }
};

TEST_F(SerializableDictionaryTest, LaterDuplicatesWinAndTheFirstPositionIsKept)
{
    // The second "a" overwrites the value 1 with 3 but stays in the first slot, so the order is a,
    // b. Duplicates are not an error.
    Tables* t = Load(R"({"Numbers": {"keys": ["a", "b", "a"], "values": [1, 2, 3]}})");
    EXPECT_EQ(Entries(t->Numbers), (Pairs{{"a", 3.0f}, {"b", 2.0f}}));
    EXPECT_EQ(t->Numbers.keys(), nullptr) << "the arrays are dropped once the map is built";
    EXPECT_EQ(t->Numbers.values(), nullptr);
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u) << ::testing::PrintToString(Logs().Texts());

    // What a copy receives is the map as game code left it.
    t->Numbers.Set("c", 0.5f);
    t->Numbers.dictionary().Remove("a");
    // The arrays were dropped after loading, so they have to be rebuilt from the map before they
    // are read. By now "a" is removed and "c" added, which leaves b, c with 2 and 0.5.
    t->Numbers.OnBeforeSerialize();
    ASSERT_NE(t->Numbers.keys(), nullptr);
    EXPECT_EQ(*t->Numbers.keys(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(*t->Numbers.values(), (std::vector<float>{2.0f, 0.5f}));
    StringToFloatDictionary copy = t->Numbers.Clone<StringToFloatDictionary>();
    copy.Set("b", 9.0f);
    EXPECT_FLOAT_EQ(t->Numbers.At("b"), 2.0f) << "a clone is independent";
}

// One malformed or empty table: data is the JSON for the Numbers field, expected the pairs that
// survive, errors the exact number of error lines. The name becomes the suffix of the test name,
// so it must be unique and hold only characters gtest accepts.
struct BadTable
{
    const char* name;
    const char* data;
    Pairs expected;
    size_t errors;
};

class BadTables : public SerializableDictionaryTest, public ::testing::WithParamInterface<BadTable>
{
};

TEST_P(BadTables, ReadWhatIsSoundAndReportTheRestOnce)
{
    const BadTable& c = GetParam();
    Tables* t = Load(std::string(R"({"Numbers": )") + c.data + "}");
    EXPECT_EQ(Entries(t->Numbers), c.expected);
    EXPECT_EQ(Logs().Count(LogLevel::Error), c.errors) << ::testing::PrintToString(Logs().Texts());
    // Sound tables log nothing, so only the failing cases can be checked for a message that names
    // the file, the object and the field.
    if (c.errors)
    {
        EXPECT_TRUE(Logs().ContainsSubstring("tables.json: object 'T', field 'Numbers'"));
    }
}

// Arrays of unequal length are cut to the shorter one: keys a, b, c against values 1, 2 keep a and
// b, and the surplus costs one error however it arises. An empty table and null are both valid and
// silent.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTables,
    ::testing::Values(BadTable{"FewerValues", R"({"keys": ["a", "b", "c"], "values": [1, 2]})", {{"a", 1}, {"b", 2}}, 1},
                      BadTable{"FewerKeys", R"({"keys": ["a"], "values": [1, 2]})", {{"a", 1}}, 1},
                      BadTable{"NoValues", R"({"keys": ["a"]})", {}, 1},
                      BadTable{"EmptyTable", R"({"keys": [], "values": []})", {}, 0},
                      BadTable{"NullTable", "null", {}, 0},
                      BadTable{"NotATable", "[1, 2]", {}, 1},
                      BadTable{"KeysNotAnArray", R"({"keys": "a", "values": [1]})", {}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerializableDictionaryTest, KeyAndValueTypesOfTheVariants)
{
    // The clip has to be in the catalog for "click1" to resolve; "no_such_clip" is deliberately
    // absent from it.
    AssetCatalog::Get().Add(AudioClip::Create("click1", 44100, 1, 44100));
    Tables* t = Load(R"({
        "Names": {"keys": ["idle", "walk"], "values": ["IDLE_1", "WALK"]},
        "ByIndex": {"keys": [2, 0], "values": ["take2", "take0"]},
        "Sizes": {"keys": [[1920, 1080], [1280, 720]], "values": [[2, 1.5], [1, 1]]},
        "Clips": {"keys": ["click", "missing"], "values": ["click1", "no_such_clip"]},
        "Holders": {"keys": ["cup", "gone", "nothing"], "values": [{"ref": "Shelf/Cup"}, {"ref": "nowhere"}, null]}
    })",
                     R"({"name": "Shelf", "children": [{"name": "Cup"}]},)");
    EXPECT_EQ(t->Names.At("walk"), "WALK");
    // Key 2 comes before key 0 because the order is that of the data, not of the sorted keys.
    EXPECT_EQ(Entries(t->ByIndex), (std::vector<std::pair<int32_t, std::string>>{{2, "take2"}, {0, "take0"}}));
    ASSERT_NE(t->Sizes.Find(Vector2(1920, 1080)), nullptr);
    EXPECT_EQ(*t->Sizes.Find(Vector2(1920, 1080)), Vector2(2, 1.5f));
    ASSERT_TRUE(t->Clips.ContainsKey("click"));
    EXPECT_EQ(t->Clips.At("click")->Name(), "click1");
    EXPECT_TRUE(t->Clips.ContainsKey("missing")) << "an unknown clip is a null value, not a dropped key";
    EXPECT_EQ(t->Holders.At("cup").Get(), GameObject::Find("Shelf/Cup")->GetTransform());
    // A reference that finds no object keeps its key with a null value and logs an error. The
    // plain null under "nothing" is legal and adds no line to the count below.
    EXPECT_EQ(t->Holders.At("gone").Get(), nullptr);
    // One line each: the unknown clip and the broken reference.
    EXPECT_EQ(Logs().Count(LogLevel::Error), 2u) << ::testing::PrintToString(Logs().Texts());
}

TEST_F(SerializableDictionaryTest, AnEmptyKeyDropsOnlyItsOwnPair)
{
    // The first and third keys give no object, one being null and one a broken reference. Their
    // values "x" and "n" must go with them, or the later values would slide onto the wrong keys: A
    // has to keep "a" and B "b".
    Tables* t = Load(R"({"Labels": {"keys": [null, {"ref": "A"}, {"ref": "nowhere"}, {"ref": "B"}],
                                    "values": ["x", "a", "n", "b"]}})",
                     R"({"name": "A"}, {"name": "B"},)");
    // Handles are turned into plain pointers so that they compare directly with what Find returns.
    std::vector<std::pair<GameObject*, std::string>> got;
    for (const auto& [k, v] : t->Labels)
        got.emplace_back(k.Get(), v);
    EXPECT_EQ(got, (std::vector<std::pair<GameObject*, std::string>>{{GameObject::Find("A"), "a"},
                                                                     {GameObject::Find("B"), "b"}}));
    // The empty key and the broken reference, one line each.
    EXPECT_EQ(Logs().Count(LogLevel::Error), 2u) << ::testing::PrintToString(Logs().Texts());
}

TEST_F(SerializableDictionaryTest, TheFieldValueIsTheTableItself)
{
    Tables* t = Load(R"({"Numbers": {"keys": ["a"], "values": [1]}})");
    const FieldInfo* f = Tables::StaticClass().FindField("Numbers");
    ASSERT_NE(f, nullptr);
    Value v = f->Get(t);
    EXPECT_EQ(v.Identity(), t->Numbers.Identity());
    EXPECT_TRUE(f->type->IsSerializable());
    EXPECT_FALSE(f->type->IsEnumerable()) << "a table is no sequence for the save rules";
    EXPECT_EQ(f->type->Kind(), TypeKind::EditorDictionary);
    // Writing through the Value changes the component's own table, which proves that Get hands out
    // a reference to the field and not a copy.
    v.As<StringToFloatDictionary>()->Set("b", 2.0f);
    EXPECT_TRUE(t->Numbers.ContainsKey("b"));
}

TEST(OrderedDictionaryTest, RemovalKeepsTheOrderAndAMissingKeyIsReported)
{
    // There is no engine fixture here, so the test captures the log itself. The missing key below
    // logs on purpose; the echo is silenced for it and must be switched on again at the end, as
    // the setting is global.
    Log::SetEchoToStderr(false);
    LogCapture logs;
    OrderedDictionary<std::string, int> d;
    for (const char* k : {"x", "y", "z", "w"})
        d.Set(k, static_cast<int>(d.Count()));
    EXPECT_TRUE(d.Remove("y"));
    EXPECT_FALSE(d.Remove("y"));
    // A removed key that is set again counts as new and goes to the end, not back to its old place
    // between x and z.
    d.Set("y", 9);
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"x", "z", "w", "y"}));
    EXPECT_EQ(d.At("z"), 2);
    EXPECT_FALSE(d.TryAdd("x", 5));
    EXPECT_EQ(d.At("x"), 0);
    // A missing key yields the default 0, which is also the value stored under "x"; only the log
    // line tells the two apart.
    EXPECT_EQ(d.At("nope"), 0);
    EXPECT_TRUE(logs.ContainsSubstring("'nope'"));
    Log::SetEchoToStderr(true);
}

} // namespace

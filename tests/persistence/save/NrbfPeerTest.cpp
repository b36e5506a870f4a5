// The peer check: files this codec writes are decoded by .NET's own BinaryFormatter (the Mono peer
// program beside this file), and .NET's dump of them is exactly this codec's dump of what it wrote.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "tests/engine/serialization/NrbfTestFiles.h"
#include "tests/persistence/save/SaveRecordStandIns.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/EngineTest.h"

namespace
{
using namespace save_test;
using engine::Value;

#ifdef NRBF_PEER_COMMAND
// The command comes from the build. Without it kPeer is null, which the fixture's SetUp turns into
// a skip, so the file still compiles where there is no peer program.
constexpr const char* kPeer = NRBF_PEER_COMMAND;
#else
constexpr const char* kPeer = nullptr;
#endif

// .NET's dump of the file, or its complaint.
std::string PeerDump(const std::vector<uint8_t>& bytes, const std::string& name)
{
    // The name becomes part of the path, so each graph and fixture gets a temporary file of its
    // own, which stays behind for a look after a failure.
    std::string path = testing::TempDir() + "/nrbf-peer-" + name;
    {
        // The inner block closes the stream, and so flushes it, before the peer opens the file.
        // Binary mode keeps bytes that look like line ends unchanged.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The path is quoted for the shell, and 2>&1 puts the peer's error text into the result, where
    // a failed comparison prints it. kPeer must not be null here, which the skip in SetUp sees to.
    return testing_support::CommandOutput(std::string(kPeer) + " '" + path + "' 2>&1");
}

// Dumps what the bytes say when read back, not the objects they were written from, so the writer
// and the reader are both under test. The formatter supplies the enum names that the dump prints
// beside the numbers.
std::string OwnDump(const std::vector<uint8_t>& bytes, const engine::NrbfFormatter& f)
{
    // This function returns a string, so it cannot use ASSERT_TRUE. A failed read is recorded and
    // the comparison that follows then fails as well.
    auto doc = engine::NrbfReader::Read(bytes);
    EXPECT_TRUE(doc.Ok()) << doc.error;
    return engine::NrbfDump::Write(doc.value, f.EnumNames()).value;
}

class NrbfPeer : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp at once and the test body is not run, so no test reaches
        // PeerDump with a null command.
        if (!kPeer)
            GTEST_SKIP() << "Mono is not installed: the .NET peer check cannot run";
        EngineTest::SetUp();
    }
};

TEST_F(NrbfPeer, DotNetReadsTheFixturesAsWrittenAgainByThisCodec)
{
    for (const std::string& name : nrbf_test::FixtureNames())
    {
        // True when the name starts with "index". It picks the formatter here and the root type
        // below, and the two have to match.
        bool index = name.find("index") == 0;
        auto f = index ? NrbfSaveFormat::ForSlotIndex(StreamNames()) : NrbfSaveFormat::ForSnapshots(StreamNames());
        auto original = nrbf_test::ReadBytes(nrbf_test::FixturePath(name));

        // Decoded and written again as a tree: .NET reads it to the dump it made of its own file.
        auto doc = engine::NrbfReader::Read(original);
        ASSERT_TRUE(doc.Ok()) << doc.error;
        auto tree = engine::NrbfWriter::Write(doc.value);
        ASSERT_TRUE(tree.Ok()) << tree.error;
        EXPECT_EQ(PeerDump(tree.value, name), nrbf_test::ReadText(nrbf_test::FixturePath(nrbf_test::DumpName(name))))
            << name;

        // Decoded into the records and encoded again: .NET reads what this codec says it wrote.
        const engine::TypeInfo& rootType =
            index ? engine::TypeOf<std::shared_ptr<SavesData>>() : engine::TypeOf<std::shared_ptr<SaveGame>>();
        Value root = NrbfSaveFormat::Decode(f, original, rootType, name);
        ASSERT_TRUE(root.HasValue()) << name;
        auto bytes = NrbfSaveFormat::Encode(f, root, name);
        ASSERT_TRUE(bytes) << name;
        // The fixture's own dump cannot serve here: engine objects read back as no object, so the
        // records encode to a smaller graph than the file held. The codec's dump of the new bytes
        // is the measure instead.
        EXPECT_EQ(PeerDump(*bytes, "records-" + name), OwnDump(*bytes, f)) << name;
    }
}

// Builds a graph with many kinds of field value. The stone, grid, pose and speech are made once
// and used by all three scene objects, so the file must refer back to them instead of writing them
// again.
std::shared_ptr<SaveGame> BuiltSnapshot(engine::GameObject* view, engine::GameObject* parent)
{
    auto save = std::make_shared<SaveGame>();
    save->Scene = "Location_7";
    save->CurrentMapID = "64f9906a-2a2c-457d-ac1e-b57a4dc04b04";
    save->sceneObjects = engine::List<std::shared_ptr<SceneObject>>::New();
    save->collection = engine::List<std::string>::New();
    save->TellersForAchieve = engine::List<std::string>::New();
    for (const char* c : {"Snail", "Kran", "Owl", "Mouse", "Bugen", "Frog"})
        save->collection.Add(c);
    save->TellersForAchieve.Add("Kran");

    auto stone = std::make_shared<InventoryObject>();
    // Quotes, a line break and a letter outside ASCII: both dumps have to escape or print them in
    // the same way.
    stone->Key = "Stone \"round\"\n\u00e9";
    stone->UIRepresentation = engine::Handle<engine::GameObject>(view);
    auto glove = std::make_shared<InventoryObject>();
    glove->Key = "Glove";
    glove->InventoryIndex = 1;
    glove->HasEffect = true;
    glove->EffectType = EffectKind::Mask;
    save->InventoryObjects = engine::Array<std::shared_ptr<InventoryObject>>::Of({stone, glove});

    // The sides differ, so a swap of rows and columns would show in the dump as [4,3]. The two
    // cells set are the first and the last.
    auto grid = engine::Array2D<bool>::New(3, 4);
    grid(0, 0) = true;
    grid(2, 3) = true;
    auto pose = std::make_shared<PoseRecord>();
    pose->Label = "open";
    pose->Offset = {0.5f, -1.25f, 1e-7f};
    pose->Tint = {1, 0.5f, 0.25f, 1};
    auto speech = std::make_shared<Speech>();
    speech->Texts = engine::Array<std::string>::Of({"L7/Line_01", ""});
    speech->SpeechType = SpeechKind::XL;

    for (int i = 0; i < 3; ++i)
    {
        auto o = std::make_shared<SceneObject>();
        o->name = "Object" + std::to_string(i);
        o->prefabName = "";
        o->id = "id-" + std::to_string(i);
        // Object 0 has neither a parent identity nor a Parent handle, and objects 1 and 2 have
        // both, so unset and set members of one class occur in the same file.
        if (i > 0)
            o->idParent = "id-0";
        o->active = i != 1;
        o->position = {12.5f * static_cast<float>(i), -3.25f, 4.35f};
        o->localScale = {1, 1, 1};
        // A turn of 45 degrees about z: the sine of 22.5 degrees is 0.38268343 and the cosine,
        // stored in w below, is 0.9238795.
        o->rotation.z = 0.38268343f;
        o->rotation.w = 0.9238795f;
        if (i > 0)
            o->Parent = engine::Handle<engine::Transform>(parent->GetTransform()); // one transform, shared
        auto c = std::make_shared<ObjectComponent>();
        c->componentName = "Location7.Component" + std::to_string(i);
        c->fields = Fields::New();
        c->fields.Add({"State", Value::From(StateKind::ObjectInteracted3)});
        c->fields.Add({"Pulls", Value::From<int32_t>(-3)});
        c->fields.Add({"Time", Value::From<float>(10.0f)});
        c->fields.Add({"Precise", Value::From<double>(0.1)});
        // Sixteen digits whose last one a formatter that rounds loosely gets wrong (…43 for …42).
        c->fields.Add({"Ratio", Value::From<double>(1.0 / 14)});
        // A power of two, whose shortest digits rounded to their own length read back as its neighbour.
        c->fields.Add({"Step", Value::From<double>(0x1p-24)});
        // Far beyond 2^53, so a number that passed through a double on the way would lose its last
        // digits.
        c->fields.Add({"Ticks", Value::From<int64_t>(-8584596303603541241)});
        c->fields.Add({"Hint", Value::From<std::string>("tab\there")});
        c->fields.Add({"Opened", Value::From(engine::Array<bool>::Of({true, false}))});
        c->fields.Add({"Order", Value::From(engine::Array<int32_t>::Of({2, 0, -1}))});
        c->fields.Add({"Grid", Value::From(grid)});
        c->fields.Add({"Seen", Value::From(engine::List<std::string>::New({"a", "b"}))});
        // An empty Value is written as a null, so the entry keeps its key and its place in the
        // list.
        c->fields.Add({"Nothing", Value{}});
        c->fields.Add({"Line", Value::From(speech)});
        c->fields.Add({"Pose", Value::From(pose)});
        c->fields.Add({"ToAdd", Value::From(stone)}); // the inventory's own record
        c->fields.Add({"Tint", Value::From(engine::Color{0, 1, 0, 0.5f})});
        o->objectComponents = engine::Array<std::shared_ptr<ObjectComponent>>::Of({c});
        save->sceneObjects.Add(o);
    }
    return save;
}

TEST_F(NrbfPeer, DotNetReadsBuiltGraphsAsThisCodecDumpsThem)
{
    E().Scenes().CreateScene("S");
    engine::GameObject* view = engine::GameObject::Create("View");
    engine::GameObject* parent = engine::GameObject::Create("Parent");

    auto snapshots = NrbfSaveFormat::ForSnapshots(StreamNames());
    auto index = NrbfSaveFormat::ForSlotIndex(StreamNames());
    // Left as constructed, to show that a snapshot nobody has filled in still gives a file that
    // .NET accepts.
    auto emptySave = std::make_shared<SaveGame>();
    auto slots = std::make_shared<SavesData>();
    slots->Saves = engine::Array<std::shared_ptr<GameSave>>::New(18);
    for (size_t i = 0; i < 18; ++i)
    {
        slots->Saves[i] = std::make_shared<GameSave>();
        // Slots 0, 5, 10 and 15 get a stamp and the others 0. Adding i keeps the stamps apart:
        // slot 5 holds -8584596303603541236.
        slots->Saves[i]->ID = i % 5 ? 0 : -8584596303603541241 + static_cast<int64_t>(i);
        slots->Saves[i]->ScreenID = static_cast<int32_t>(i);
    }
    // Formatters are held by pointer, so snapshots and index above must outlive the table.
    struct Graph
    {
        const char* name;
        const engine::NrbfFormatter* formatter;
        Value root;
    };
    const std::vector<Graph> graphs = {
        {"new-snapshot", &snapshots, Value::From(emptySave)},
        {"slot-index", &index, Value::From(slots)},
        {"built-snapshot", &snapshots, Value::From(BuiltSnapshot(view, parent))},
    };
    for (const Graph& g : graphs)
    {
        auto bytes = NrbfSaveFormat::Encode(*g.formatter, g.root, g.name);
        ASSERT_TRUE(bytes) << g.name;
        std::string own = OwnDump(*bytes, *g.formatter);
        // If both sides left out the same thing they would still agree, so the built snapshot is
        // also searched for exact text below.
        EXPECT_EQ(PeerDump(*bytes, g.name), own) << g.name;
        if (std::string(g.name) == "built-snapshot")
        {
            // One transform shared by two objects, a blank view, a 3 by 4 grid, doubles to their last digit.
            EXPECT_NE(own.find(" Engine.Transform {}\n"), std::string::npos);
            EXPECT_NE(own.find("Parent = *"), std::string::npos);
            EXPECT_NE(own.find("UIRepresentation = Engine.GameObject {}"), std::string::npos);
            EXPECT_NE(own.find(" Boolean[3,4] [\n"), std::string::npos);
            EXPECT_NE(own.find("Double 0.07142857142857142 (0x3fb2492492492492)"), std::string::npos);
            // The hex is the double's bit pattern. Its leading 0x3e7 is the exponent 999, and 999
            // - 1023 = -24, with no fraction bits set: exactly 2^-24.
            EXPECT_NE(own.find("Double 5.9604644775390625E-08 (0x3e70000000000000)"), std::string::npos);
        }
    }
}

} // namespace

// Save files written by .NET's BinaryFormatter decode into the save records with the game's
// surrogates, sharing included; the records encode back to what .NET wrote; bad files give one log line.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <regex>

#include "engine/log/Log.h"
#include "engine/math/MathTypes.h"
#include "engine/serialization/NrbfReader.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "persistence/save/SaveSurrogates.h"
#include "tests/engine/serialization/NrbfTestFiles.h"
#include "tests/persistence/save/SaveRecordStandIns.h"

namespace
{
using namespace save_test;
using engine::Value;

std::vector<uint8_t> Fixture(const std::string& name) { return nrbf_test::ReadBytes(nrbf_test::FixturePath(name)); }

// Lists the registered types in the order the selector holds them, so that a comparison checks the
// order too.
std::vector<std::string> Names(const engine::NrbfSurrogateSelector& s)
{
    std::vector<std::string> out;
    for (const auto& e : s.Entries())
        out.push_back(e.type->Name());
    return out;
}

TEST(NrbfSaveFormat, SurrogatesAreRegisteredInTheSaveSystemsOrders)
{
    // The two lists differ in one entry: RectTransform is registered for snapshots and not for the
    // slot index. The rest keep the same relative order.
    EXPECT_EQ(Names(SaveSurrogates::ForSaveManager()),
              (std::vector<std::string>{"Engine.Vector3", "Engine.Texture2D", "Engine.Color", "Engine.GameObject",
                                        "Engine.Transform", "Engine.RectTransform", "Engine.Quaternion",
                                        "Engine.Sprite"}));
    EXPECT_EQ(Names(SaveSurrogates::ForSlotIndex()),
              (std::vector<std::string>{"Engine.Vector3", "Engine.Texture2D", "Engine.Color", "Engine.GameObject",
                                        "Engine.Transform", "Engine.Quaternion", "Engine.Sprite"}));
    // The selector has a name so that its entries stay valid for the whole loop. A temporary made
    // in the loop header could be gone before the body runs.
    engine::NrbfSurrogateSelector all = SaveSurrogates::ForSaveManager();
    for (const auto& e : all.Entries())
        EXPECT_EQ(e.context.state, engine::NrbfContextAll) << e.type->Name();
}

// A surrogate's fixed members let the codec skip it, so they must say what it writes and reads.
TEST(NrbfSaveFormat, FixedMembersAreWhatTheNumberSurrogatesWriteAndRead)
{
    struct Case
    {
        Value value;
        size_t members;
    };
    // No component is zero and none repeats within a value, so a wrong offset or two swapped
    // members cannot pass by chance.
    const Case cases[] = {
        {Value::From(engine::Vector3{1.5f, -2.25f, 3.0f}), 3},
        {Value::From(engine::Quaternion{0.1f, 0.2f, -0.3f, 0.9f}), 4},
        {Value::From(engine::Color{0.25f, 0.5f, 0.75f, 0.125f}), 4},
    };
    engine::NrbfSurrogateSelector selector = SaveSurrogates::ForSaveManager();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value.Type()->Name());
        const engine::NrbfSurrogate* s = selector.GetSurrogate(*c.value.Type(), {});
        ASSERT_TRUE(s);
        const auto& fixed = s->FixedMembers();
        ASSERT_EQ(fixed.size(), c.members);
        // The surrogate neither knows nor needs the class and assembly names, so they are empty.
        // What counts is the list of members it adds.
        engine::NrbfSerializationInfo info("", "");
        s->GetObjectData(c.value, info, {});
        ASSERT_EQ(info.Members().size(), fixed.size());
        // Raw gives the address of the stored value, and each fixed member's offset counts bytes
        // from there. This is the same direct read that lets the surrogate be skipped.
        const auto* bytes = static_cast<const uint8_t*>(c.value.Raw());
        for (size_t i = 0; i < fixed.size(); ++i)
        {
            EXPECT_EQ(info.Members()[i].name, fixed[i].name);
            EXPECT_EQ(info.Members()[i].type, fixed[i].type);
            float stored = 0;
            // Copied with memcpy because the source is a plain byte pointer, which may not be read
            // as a float through a cast.
            std::memcpy(&stored, bytes + fixed[i].offset, sizeof stored);
            EXPECT_EQ(info.Members()[i].value.Get<float>(), stored);
        }
        // Read back from its members, the value is the same bytes.
        Value back = s->SetObjectData(c.value.Type()->Default(), info, {}, &selector);
        // The compared length ends where the last fixed member ends, for three packed floats 8 + 4
        // = 12 bytes. The last entry must therefore have the highest offset, or part of the value
        // goes unchecked.
        EXPECT_EQ(std::memcmp(back.Raw(), c.value.Raw(), fixed.back().offset + sizeof(float)), 0);
    }
}

// A number, string or null member boxed as the formatter hands it to a surrogate.
Value Boxed(const engine::NrbfDocument& doc, const engine::NrbfValue& v)
{
    using P = engine::NrbfPrimitiveType;
    // A string value holds an index into the document's string table, not the text itself.
    if (v.IsString())
        return Value::From<std::string>(doc.strings[v.index]);
    // A null, and anything else that is neither string nor number, becomes an empty Value.
    if (!v.IsPrimitive())
        return {};
    switch (v.primitive)
    {
    case P::Boolean: return Value::From<bool>(v.AsBool());
    case P::Int32: return Value::From<int32_t>(static_cast<int32_t>(v.AsInt64()));
    case P::Single: return Value::From<float>(v.AsSingle());
    case P::Double: return Value::From<double>(v.AsDouble());
    // ADD_FAILURE marks the test as failed but does not leave the function, so the return is still
    // needed. A new case with another number type needs its own line above.
    default: ADD_FAILURE() << "a number type the cases do not use"; return {};
    }
}

// Vectors, rotations and colours are read where they are stored, in fields and in values of the
// root object type alike; whatever their members hold, they come out as their surrogate reads them.
TEST(NrbfSaveFormat, FixedMemberValuesReadAsTheirSurrogatesReadThem)
{
    using engine::NrbfValue;
    using Change = void (*)(engine::NrbfDocument&, engine::NrbfObject&);
    // Change is a plain function pointer, so the lambdas below may not capture. All they need
    // comes in through the document and the object.
    struct Case
    {
        const char* what;
        Change change;
    };
    // The cases up to the Boolean one alter a value of a single object. The last two alter its
    // layout, which objects with the same layout index share. Applying those again for the next
    // object changes nothing more, so the result does not depend on how many objects share it.
    const Case cases[] = {
        {"as written", [](engine::NrbfDocument&, engine::NrbfObject&) {}},
        {"a null member", [](engine::NrbfDocument&, engine::NrbfObject& o) { o.values[1] = NrbfValue::Null(); }},
        {"a string member",
         [](engine::NrbfDocument& d, engine::NrbfObject& o) { o.values[1] = NrbfValue::String(d.AddString("7")); }},
        {"an Int32 member", [](engine::NrbfDocument&, engine::NrbfObject& o) { o.values[1] = NrbfValue::Int32(-7); }},
        {"a Double member", [](engine::NrbfDocument&, engine::NrbfObject& o) { o.values[1] = NrbfValue::Double(0.1); }},
        {"a Boolean member", [](engine::NrbfDocument&, engine::NrbfObject& o) { o.values[1] = NrbfValue::Bool(true); }},
        {"a missing member", [](engine::NrbfDocument& d, engine::NrbfObject& o) { d.layouts[o.layout].memberNames[0] = "q"; }},
        {"a member named twice",
         [](engine::NrbfDocument& d, engine::NrbfObject& o) {
             // The second name becomes a copy of the first, so one name appears twice and another
             // is gone, while the number of values stays the same.
             auto& names = d.layouts[o.layout].memberNames;
             names[1] = names[0];
         }},
    };
    auto f = NrbfSaveFormat::ForSnapshots(StreamNames());
    auto save = std::make_shared<SaveGame>();
    auto obj = std::make_shared<SceneObject>();
    obj->position = {1.5f, -2.25f, 3};
    obj->localScale = {0.8f, 0.8f, 1};
    obj->rotation = {0.1f, 0.2f, -0.3f, 0.9f};
    auto comp = std::make_shared<ObjectComponent>();
    comp->fields.Add({"Tint", Value::From(engine::Color{1, 0.5f, 0.25f, 0.125f})});
    comp->fields.Add({"Spot", Value::From(engine::Vector3{4, 5, 6})});
    obj->objectComponents = engine::Array<std::shared_ptr<ObjectComponent>>::Of({comp});
    save->sceneObjects.Add(obj);
    // Built once. Every case then changes its own copy of this document, so no change carries over
    // into the next case.
    auto written = f.ToDocument(Value::From(save));
    ASSERT_TRUE(written.Ok()) << written.error;
    const std::vector<std::string> fixedNames{"Engine.Vector3", "Engine.Quaternion", "Engine.Color"};

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        engine::NrbfDocument doc = written.value;
        // Each fixed-member object changed, and what its surrogate makes of it.
        std::vector<std::pair<uint32_t, Value>> expected;
        for (uint32_t i = 0; i < doc.objects.size(); ++i)
        {
            engine::NrbfObject& o = doc.objects[i];
            // Arrays are passed over first, since a class name is looked up through the layout
            // only for objects that are not arrays.
            const auto* entry = o.isArray ? nullptr : f.Selector().FindName(doc.layouts[o.layout].name, f.Context());
            // The selector also knows engine classes such as Transform, which have no place in
            // this test, so the type's name must be one of the three as well.
            if (!entry || std::find(fixedNames.begin(), fixedNames.end(), entry->type->Name()) == fixedNames.end())
                continue;
            c.change(doc, o);
            expected.emplace_back(i, Value{});
        }
        // The three vectors are position, localPosition and localScale. With the rotation, Tint
        // and Spot that makes six, and fewer would mean that the search above missed some.
        ASSERT_GE(expected.size(), 6u) << "three vectors and a rotation in the object, a colour and a vector in fields";
        // A second pass, because a layout change made for one object reaches others already
        // visited. Expected values may be worked out only when all changes are in place.
        for (auto& [i, value] : expected)
        {
            const engine::NrbfObject& o = doc.objects[i];
            const auto& layout = doc.layouts[o.layout];
            engine::NrbfSerializationInfo info(layout.name, "");
            for (size_t m = 0; m < o.values.size(); ++m)
            {
                Value member = Boxed(doc, o.values[m]);
                // A null member has no type of its own, so it is added under the type of Value.
                // Reading *member.Type() for it would have nothing to point at.
                info.AddValue(layout.memberNames[m], member, member.HasValue() ? *member.Type() : engine::TypeOf<Value>());
            }
            const auto* entry = f.Selector().FindName(layout.name, f.Context());
            // This is the slower way through the surrogate, starting from the type's default
            // value. Its result is what the direct read has to match, even for members that are
            // missing or of another type.
            value = entry->surrogate->SetObjectData(entry->type->Default(), info, f.Context(), &f.Selector());
        }

        auto back = f.FromDocument(doc, engine::TypeOf<std::shared_ptr<SaveGame>>());
        ASSERT_TRUE(back.Ok()) << back.error;
        // Written again, the graph gives the same objects in the same order, with the numbers read.
        auto again = f.ToDocument(back.value);
        ASSERT_TRUE(again.Ok()) << again.error;
        // The expected values are kept by object index in the changed document. These indexes fit
        // the new document only if both hold the same number of objects in the same order.
        ASSERT_EQ(again.value.objects.size(), doc.objects.size());
        for (const auto& [i, value] : expected)
        {
            const engine::NrbfObject& o = again.value.objects[i];
            const auto* entry = f.Selector().FindName(again.value.layouts[o.layout].name, f.Context());
            // The index must lead to an object of the same type before its members are compared.
            // Otherwise a shift in the order would show up as a puzzling difference in numbers.
            ASSERT_TRUE(entry && entry->type == value.Type()) << "object " << i;
            const auto& fixed = entry->surrogate->FixedMembers();
            ASSERT_EQ(o.values.size(), fixed.size());
            for (size_t m = 0; m < fixed.size(); ++m)
            {
                float want = 0;
                std::memcpy(&want, static_cast<const uint8_t*>(value.Raw()) + fixed[m].offset, sizeof want);
                // Compared as bits, which is stricter than comparing floats: 0 and -0 count as
                // different, and a NaN equals itself.
                EXPECT_EQ(std::bit_cast<uint32_t>(o.values[m].AsSingle()), std::bit_cast<uint32_t>(want))
                    << "object " << i << " member " << fixed[m].name;
            }
        }
    }
}

// Decodes and unwraps in one step. A failed decode gives an empty Value, so callers check the
// pointer before they use it. "test" is the name a log line would show for the file.
template <class R>
std::shared_ptr<R> Decode(const engine::NrbfFormatter& f, const std::vector<uint8_t>& bytes)
{
    Value v = NrbfSaveFormat::Decode(f, bytes, engine::TypeOf<std::shared_ptr<R>>(), "test");
    return v.Get<std::shared_ptr<R>>();
}

TEST(NrbfSaveFormat, TheSlotIndexesDotNetWroteDecode)
{
    auto f = NrbfSaveFormat::ForSlotIndex(StreamNames());
    auto typical = Decode<SavesData>(f, Fixture("index-typical.wemosaves"));
    ASSERT_TRUE(typical);
    ASSERT_EQ(typical->Saves.Length(), 18u);
    EXPECT_EQ(typical->Saves[0]->ID, -8584596303603541241);
    EXPECT_EQ(typical->Saves[0]->ScreenID, 12);
    EXPECT_EQ(typical->Saves[2]->ScreenID, 41);
    EXPECT_EQ(typical->Saves[17]->ScreenID, 7);
    // Slot 3 was never saved to: it has an entry like the others, with ID 0, and is not a null.
    EXPECT_EQ(typical->Saves[3]->ID, 0);

    auto empty = Decode<SavesData>(f, Fixture("index-empty.wemosaves"));
    ASSERT_TRUE(empty);
    ASSERT_EQ(empty->Saves.Length(), 18u);
    for (size_t i = 0; i < 18; ++i)
    {
        ASSERT_TRUE(empty->Saves[i]);
        EXPECT_EQ(empty->Saves[i]->ID, 0);
        if (i > 0)
        {
            // Each entry is compared with the one before it. If slots shared a record, saving to
            // one would change another.
            EXPECT_NE(empty->Saves[i], empty->Saves[i - 1]) << "18 distinct entries";
        }
    }
}

// Walks one file written by .NET from the root down to single field values, and then checks that a
// record reached by two paths is one record.
TEST(NrbfSaveFormat, ATypicalSnapshotDecodesWithItsSharedRecords)
{
    auto f = NrbfSaveFormat::ForSnapshots(StreamNames());
    auto save = Decode<SaveGame>(f, Fixture("save-typical.wemosave"));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->Scene, "Location_1");
    EXPECT_EQ(save->CurrentMapID, "64f9906a-2a2c-457d-ac1e-b57a4dc04b04");
    // The member is null in the file and must come back as no value, not as an empty string.
    EXPECT_FALSE(save->ObjectInHandsID.has_value());
    ASSERT_EQ(save->sceneObjects.Count(), 5u);
    // .NET's List stores its items, its size and a version counter. The counter comes back too,
    // here 5 for a list of five.
    EXPECT_EQ(save->sceneObjects.Version(), 5);

    const SceneObject& lever = *save->sceneObjects[1];
    EXPECT_EQ(lever.name, "ConveyorLever");
    // The hierarchy is kept through identities: the lever names the first object's id as its
    // parent, although its Parent handle below reads as empty.
    EXPECT_EQ(lever.idParent, save->sceneObjects[0]->id);
    EXPECT_EQ(lever.position.x, 12.5f);
    EXPECT_EQ(lever.position.y, -3.25f);
    // Exact comparison is right here, because the float is taken from the file's bits and no
    // arithmetic touches it.
    EXPECT_EQ(lever.rotation.z, 0.38268343f);
    EXPECT_EQ(lever.rotation.w, 0.9238795f);
    EXPECT_FALSE(lever.Parent) << "an engine object reads back as no object";
    ASSERT_EQ(lever.objectComponents.Length(), 2u);
    const Fields& fields = lever.objectComponents[1]->fields;
    // The checks below go by position, so the count is asserted first. An index past the end would
    // otherwise hide the real cause.
    ASSERT_EQ(fields.Count(), 16u);
    EXPECT_EQ(fields[0].key, "State");
    // The field holds a boxed value, so its enum type has to come from the file. A plain number
    // would not be read as StateKind.
    EXPECT_EQ(fields[0].value.Get<StateKind>(), StateKind::ObjectInteracted2);
    EXPECT_EQ(fields[2].value.Get<float>(), 127.8125f);
    // Larger than 2^32, so it survives only if the value is read as a full 64-bit integer.
    EXPECT_EQ(fields[3].value.Get<int64_t>(), 6000000000);
    EXPECT_FALSE(fields[5].value.HasValue());
    EXPECT_EQ(fields[6].value.Get<engine::List<std::string>>()[2], "Screen_4");
    EXPECT_EQ(fields[7].value.Get<engine::Array<int32_t>>()[4], -1);
    auto line = fields[8].value.Get<std::shared_ptr<Speech>>();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Texts[1], "L1/Lever_02");
    EXPECT_EQ(line->SpeechType, SpeechKind::L);
    auto pose = fields[9].value.Get<std::shared_ptr<PoseRecord>>();
    // Both pointers are checked before the lines below follow them: Next leads to a second pose
    // with a label of its own.
    ASSERT_TRUE(pose && pose->Next);
    EXPECT_EQ(pose->Tint.g, 0.5f);
    EXPECT_FALSE(pose->Picture);
    EXPECT_EQ(pose->Next->Label, "closed");
    EXPECT_EQ(fields[13].value.Get<float>(), 0.75f);

    // The trap's saved field and the inventory hold one record.
    ASSERT_EQ(save->InventoryObjects.Length(), 2u);
    auto stone = save->InventoryObjects[0];
    const Fields& trap = save->sceneObjects[2]->objectComponents[1]->fields;
    EXPECT_EQ(trap[0].key, "ToAdd");
    EXPECT_EQ(trap[0].value.Get<std::shared_ptr<InventoryObject>>(), stone);
    // The change is made through the inventory and read through the trap's field. Two equal copies
    // would pass a comparison of contents but not this.
    stone->InventoryIndex = 9;
    EXPECT_EQ(trap[0].value.Get<std::shared_ptr<InventoryObject>>()->InventoryIndex, 9);
    EXPECT_EQ(save->InventoryObjects[1]->EffectType, EffectKind::Glove);
    EXPECT_FALSE(save->InventoryObjects[1]->Sprite);

    EXPECT_EQ(save->collection.Items(), (std::vector<std::string>{"Snail", "Bugen", "Kran", "Mouse", "Owl"}));
    EXPECT_EQ(save->TellersForAchieve.Items(), (std::vector<std::string>{"Kran", "Hawk", "Snail"}));
}

// .NET's dump of a file, with the engine objects as they read back: no object.
std::string WithoutEngineObjects(std::string dump)
{
    // Matches only engine objects with empty braces, along with the label in front of those that
    // are shared, such as "&1 Engine.Transform {}". Vectors and colours have members between their
    // braces and stay as they are.
    dump = std::regex_replace(dump, std::regex(R"((&\d+ )?Engine\.(GameObject|Transform|RectTransform|Sprite|Texture2D) \{\})"),
                              "null");
    // In save-typical label 1 is the shared transform; the shared inventory record moves up to 1.
    dump = std::regex_replace(dump, std::regex(R"(Parent = \*1)"), "Parent = null");
    dump = std::regex_replace(dump, std::regex(R"(&2 InventoryObject)"), "&1 InventoryObject");
    // Later references follow the new label, so "[0] = *2" becomes "[0] = *1". The line break in
    // the pattern keeps it from matching the start of a longer number such as *20.
    dump = std::regex_replace(dump, std::regex(R"(= \*2\n)"), "= *1\n");
    return dump;
}

// The comparison is between dumps and not bytes: with the engine objects read back as null, the
// new file holds fewer objects than the one .NET wrote.
TEST(NrbfSaveFormat, DecodedRecordsEncodeBackToWhatDotNetWrote)
{
    for (const std::string& name : nrbf_test::FixtureNames())
    {
        bool index = name.find("index") == 0;
        auto f = index ? NrbfSaveFormat::ForSlotIndex(StreamNames()) : NrbfSaveFormat::ForSnapshots(StreamNames());
        const engine::TypeInfo& rootType =
            index ? engine::TypeOf<std::shared_ptr<SavesData>>() : engine::TypeOf<std::shared_ptr<SaveGame>>();
        Value root = NrbfSaveFormat::Decode(f, Fixture(name), rootType, name);
        ASSERT_TRUE(root.HasValue()) << name;
        auto bytes = NrbfSaveFormat::Encode(f, root, name);
        ASSERT_TRUE(bytes) << name;
        auto doc = engine::NrbfReader::Read(*bytes);
        // The new bytes go through the reader before they are dumped, so an encoding that cannot
        // be read again fails here with its own error.
        ASSERT_TRUE(doc.Ok()) << name << ": " << doc.error;
        auto dump = engine::NrbfDump::Write(doc.value, f.EnumNames());
        EXPECT_EQ(dump.value, WithoutEngineObjects(nrbf_test::ReadText(nrbf_test::FixturePath(nrbf_test::DumpName(name)))))
            << name;
    }
}

TEST(NrbfSaveFormat, ANewSnapshotWritesEngineObjectsAsEmptyRecordsAndRoundTrips)
{
    auto f = NrbfSaveFormat::ForSnapshots(StreamNames());
    auto save = std::make_shared<SaveGame>();
    save->sceneObjects = engine::List<std::shared_ptr<SceneObject>>::New();
    save->collection = engine::List<std::string>::New();
    save->TellersForAchieve = engine::List<std::string>::New();
    // This record goes into the inventory and into the trap's ToAdd field, to show how one object
    // with two holders is written and read.
    auto item = std::make_shared<InventoryObject>();
    item->Key = "Glove";
    item->EffectType = EffectKind::Glove;
    item->HasEffect = true;
    save->InventoryObjects = engine::Array<std::shared_ptr<InventoryObject>>::Of({item});
    auto obj = std::make_shared<SceneObject>();
    obj->name = "Trap";
    obj->localScale = {0.8f, 0.8f, 1};
    obj->rotation.z = 0.5f;
    auto comp = std::make_shared<ObjectComponent>();
    comp->componentName = "Location1__.Trap";
    comp->fields = Fields::New();
    comp->fields.Add({"ToAdd", Value::From(item)});
    comp->fields.Add({"Tint", Value::From(engine::Color{1, 0.5f, 0.25f, 1})});
    obj->objectComponents = engine::Array<std::shared_ptr<ObjectComponent>>::Of({comp});
    save->sceneObjects.Add(obj);

    auto bytes = NrbfSaveFormat::Encode(f, Value::From(save), "snapshot");
    ASSERT_TRUE(bytes);
    auto doc = engine::NrbfReader::Read(*bytes);
    ASSERT_TRUE(doc.Ok());
    std::string dump = engine::NrbfDump::Write(doc.value, f.EnumNames()).value;
    // The dump prints a float as its short decimal and its bits: 0.8f is 0x3f4ccccd. The search
    // text includes the line break and indentation, so a change to the dump's layout breaks it.
    EXPECT_NE(dump.find("localScale = Engine.Vector3 {\n          x = Single 0.8 (0x3f4ccccd)"), std::string::npos);
    // The enum is written under the game's full type name, not the C++ name EffectKind, with its
    // number in the value__ member as .NET does.
    EXPECT_NE(dump.find("EffectType = Assets.Scripts.Effects.EffectType Glove (value__ = Int32 3)"), std::string::npos);
    EXPECT_NE(dump.find("value = Engine.Color {"), std::string::npos);
    // The array holds only a reference, because the scene objects are written before the inventory
    // and the full record already stands in the trap's ToAdd field.
    EXPECT_NE(dump.find("InventoryObjects = InventoryObject[1] [\n    [0] = *1\n"), std::string::npos);

    auto back = Decode<SaveGame>(f, *bytes);
    ASSERT_TRUE(back);
    const auto& o = *back->sceneObjects[0];
    EXPECT_EQ(o.localScale.x, 0.8f);
    EXPECT_EQ(o.rotation.z, 0.5f);
    const Fields& fields = o.objectComponents[0]->fields;
    // Both holders must point to the same decoded record. Equal contents would not be enough.
    EXPECT_EQ(fields[0].value.Get<std::shared_ptr<InventoryObject>>(), back->InventoryObjects[0]);
    EXPECT_EQ(fields[1].value.Get<engine::Color>().b, 0.25f);
}

TEST(NrbfSaveFormat, ABadFileOrAnUnwritableValueIsOneLogLine)
{
    auto f = NrbfSaveFormat::ForSnapshots(StreamNames());
    auto typical = Fixture("save-typical.wemosave");
    std::vector<uint8_t> huge = typical;
    // The length prefix of the scene name string, made 2^31 - 1.
    for (size_t i = 0x263; i < 0x267; ++i)
        huge[i] = 0xff;
    // The length is stored seven bits to a byte, lowest first. Four bytes of 0xff give 28 set bits
    // and 0x07 adds three more, 31 in all, which is 2147483647. The offsets belong to this one
    // fixture and have to be found again if it is ever replaced.
    huge[0x267] = 0x07;
    std::vector<uint8_t> random(300);
    // A fixed formula instead of a random source, so each run sees the same bytes: 11, 48, 85 and
    // so on, wrapping at 256.
    for (size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<uint8_t>(i * 37 + 11);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // Each row names the piece of text that its log line must contain, so a file refused for the
    // wrong reason fails too. The index file is well formed and is refused only for its root
    // class.
    const std::vector<Case> cases = {
        {"truncated", std::vector<uint8_t>(typical.begin(), typical.begin() + 4000), "at byte"},
        {"another root class", Fixture("index-typical.wemosaves"), "the root is a SavesData, not a SaveGame"},
        {"huge length", huge, "longer than"},
        {"random bytes", random, "serialization header"},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case, so the count of errors starts from zero and belongs to this
        // file alone.
        engine::LogCapture log;
        Value v = NrbfSaveFormat::Decode(f, c.bytes, engine::TypeOf<std::shared_ptr<SaveGame>>(), "/1.wemosave");
        EXPECT_FALSE(v.HasValue()) << c.name;
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.name;
        // The first line captured must carry both the file's name and the reason, since it is all
        // that a reader of the log gets.
        EXPECT_NE(log.Lines()[0].text.find("/1.wemosave"), std::string::npos) << c.name;
        EXPECT_NE(log.Lines()[0].text.find(c.error), std::string::npos) << c.name << ": " << log.Lines()[0].text;
    }

    engine::LogCapture log;
    // The same rule holds for writing: a value the formatter cannot write gives no bytes at all
    // and a single error line.
    auto unwritable = std::make_shared<WithSound>();
    EXPECT_FALSE(NrbfSaveFormat::Encode(f, Value::From(unwritable), "snapshot"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

} // namespace

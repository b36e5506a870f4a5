// The storage a checkpoint's records and values are placed in: how long what it holds lives, and
// that a snapshot built in it holds and writes exactly what records built value by value do.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Array.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/List.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "persistence/save/CheckpointArena.h"
#include "persistence/save/FieldCapture.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "tests/persistence/save/SaveManagerFixture.h"
#include "tests/persistence/save/SaveTestComponents.h"

namespace arena_test
{
// One byte wide, while Step takes eight, so copying an enum value has to respect the width of its
// underlying type.
enum class Mood : uint8_t
{
    Calm,
    Cross
};
ENGINE_ENUM(Mood, "ArenaTests.Mood", Calm, Cross)
enum class Step : int64_t
{
    First,
    // Does not fit in 32 bits, so a copy made through an int would lose the value.
    Last = 5'000'000'000
};
// The value is repeated here because the macro is given the enumerators as text of its own; it
// must stay equal to the one in the enum.
ENGINE_ENUM(Step, "ArenaTests.Step", First, Last = 5'000'000'000)

// A field of each kind a checkpoint copies on its own, and some it leaves to the field.
class Kinds : public engine::Behaviour
{
    ENGINE_CLASS(Kinds, engine::Behaviour)
public:
    bool Flag = true;
    char Letter = 'k';
    int8_t Small = -8;
    uint8_t Byte = 200;
    int16_t Short = -300;
    // Above 32,767, the largest int16_t, so a copy that mixed up signed and unsigned would show.
    uint16_t Word = 60'000;
    int32_t Count = -7;
    uint32_t Mask = 0xdeadbeef;
    int64_t Ticks = -10'000'000'000;
    // Above the largest int64_t, about 9.2e18, for the same reason at 64 bits.
    uint64_t Big = 18'000'000'000'000'000'000u;
    float Time = 1.25f;
    double Speed = -0.125;
    // At 45 characters the text needs memory of its own, so a copy that shared the buffer with the
    // component would be noticed once the label changes.
    std::string Label = "a label too long to be kept inside the string";
    std::optional<std::string> Note = "note";
    Mood Temper = Mood::Cross;
    Step Stage = Step::Last;
    engine::Array<std::string> Names = engine::Array<std::string>::Of({"Ann", "Bo"});
    engine::Array<bool> Lit = engine::Array<bool>::Of({true, false, true});
    engine::Array<int32_t> Order = engine::Array<int32_t>::Of({3, -1});
    engine::Array<float> Weights = engine::Array<float>::Of({0.5f});
    engine::List<std::string> Seen = engine::List<std::string>::New({"Screen_1"});
    engine::List<int32_t> Marks = engine::List<int32_t>::New({4, 5});
    // Kept by the field's own box.
    engine::List<float> Levels = engine::List<float>::New({2.5f});
    // Two dimensions, 2 by 3, unlike the plain arrays above.
    engine::Array<bool, 2> Grid = engine::Array<bool, 2>::New(2, 3);
    // Never given a value, so that the null case is compared as well.
    engine::Array<std::string> Missing;
};
// The order of registration decides the index of each captured value: Count is 6, Label 12, Note
// 13, Temper 14 and Stage 15. A field added or moved here shifts the numbers used in the tests,
// and the expected total of 25.
ENGINE_DEFINE_CLASS(Kinds, "ArenaTests.Kinds")
{
    builder.Field("Flag", &Kinds::Flag);
    builder.Field("Letter", &Kinds::Letter);
    builder.Field("Small", &Kinds::Small);
    builder.Field("Byte", &Kinds::Byte);
    builder.Field("Short", &Kinds::Short);
    builder.Field("Word", &Kinds::Word);
    builder.Field("Count", &Kinds::Count);
    builder.Field("Mask", &Kinds::Mask);
    builder.Field("Ticks", &Kinds::Ticks);
    builder.Field("Big", &Kinds::Big);
    builder.Field("Time", &Kinds::Time);
    builder.Field("Speed", &Kinds::Speed);
    builder.Field("Label", &Kinds::Label);
    builder.Field("Note", &Kinds::Note);
    builder.Field("Temper", &Kinds::Temper);
    builder.Field("Stage", &Kinds::Stage);
    builder.Field("Names", &Kinds::Names);
    builder.Field("Lit", &Kinds::Lit);
    builder.Field("Order", &Kinds::Order);
    builder.Field("Weights", &Kinds::Weights);
    builder.Field("Seen", &Kinds::Seen);
    builder.Field("Marks", &Kinds::Marks);
    builder.Field("Levels", &Kinds::Levels);
    builder.Field("Grid", &Kinds::Grid);
    builder.Field("Missing", &Kinds::Missing);
}
} // namespace arena_test

namespace
{
using arena_test::Kinds;

// Notes its destruction in a shared log.
struct Tracked
{
    Tracked(int id, std::vector<int>* log) : id(id), log(log) {}
    // Copies carry the same id and log too, so each temporary leaves an entry of its own.
    ~Tracked() { log->push_back(id); }
    int id;
    // Not owned; the log must outlive every Tracked that points to it, including those kept by an
    // arena's storage.
    std::vector<int>* log;
};
// Too large for an ordinary block and with an alignment of 16, which puts both special cases of
// placement in one object.
struct alignas(16) Wide
{
    std::array<char, 40'000> bytes{};
    Tracked tracked;
};

TEST(CheckpointArenaTest, WhatItHoldsLivesUntilTheLastPointerGoesAndIsDestroyedOnceLastFirst)
{
    std::vector<int> log;
    std::shared_ptr<Tracked> kept;
    std::shared_ptr<Wide> wide;
    {
        CheckpointArena arena;
        // This pointer ends with the inner scope, yet the object must live on, because the storage
        // is released as a whole.
        auto first = arena.Make<Tracked>(1, &log);
        wide = arena.Make<Wide>(std::array<char, 40'000>{'w'}, Tracked(2, &log)); // larger than a block
        // The Tracked(2) passed as an argument dies at the end of that statement and logs a 2,
        // which would otherwise spoil the count of real destructions.
        log.clear(); // the temporary Tracked
        kept = arena.Make<Tracked>(3, &log);
        for (int i = 0; i < 2000; ++i) // many blocks' worth
            EXPECT_EQ(*arena.Make<int64_t>(i), i);
        // The 2000 integers add 2000 * 8 = 16,000 bytes to the 40,000 of Wide, so more than 56,000
        // must be in use once the other objects are counted.
        EXPECT_GT(arena.BytesUsed(), 40'000u + 2000 * sizeof(int64_t));
    }
    // The arena itself is gone by now, and object 1 has no pointer left, but wide and kept hold
    // the storage they lie in.
    EXPECT_TRUE(log.empty()) << "held pointers keep the whole storage";
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide.get()) % 16, 0u);
    EXPECT_EQ(wide->bytes[0], 'w');
    EXPECT_EQ(kept->id, 3);
    wide.reset();
    // Even object 2 itself is not destroyed when its own last pointer goes, since kept still holds
    // the shared storage.
    EXPECT_TRUE(log.empty());
    kept.reset();
    // The last pointer releases everything at once, in the reverse of the order of creation, each
    // object once.
    EXPECT_EQ(log, (std::vector<int>{3, 2, 1}));
}

// Turns a value into the bytes a snapshot would be written as, so whole object graphs can be
// compared at once. If encoding fails, the test is marked as failed and an empty vector is
// returned, which lets the caller carry on.
std::vector<uint8_t> Encoded(const engine::Value& root)
{
    auto bytes = NrbfSaveFormat::Encode(NrbfSaveFormat::ForSnapshots(), root, "the test's snapshot");
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<uint8_t>{});
}

// The record of a component as built value by value, each value boxed by its field.
std::shared_ptr<ObjectComponent> FieldByField(const engine::Component& component)
{
    auto record = std::make_shared<ObjectComponent>();
    record->componentName = component.GetClass().FullName();
    std::vector<engine::KeyValuePair<std::string, engine::Value>> values;
    // Takes the fields from the same list that FieldCapture gives the real code, so the two
    // records can differ only in how the values were stored.
    for (const engine::FieldInfo* field : FieldCapture::Fields(component.GetClass()))
        values.push_back({field->name, field->Get(&component)});
    record->fields = ObjectComponent::Fields::FromVector(std::move(values));
    // The version is part of what gets written. Building the list in one go does not count it up
    // as single Adds would, so it is set by hand to the number of fields: 25 for Kinds.
    record->fields.SetVersion(static_cast<int>(record->fields.Count()));
    return record;
}

using CheckpointStorageTest = SaveManagerFixture;

TEST_F(CheckpointStorageTest, ACapturedValueIsTheFieldsOwnValueCopiedOrShared)
{
    Kinds* kinds = engine::GameObject::Create("Kinds")->AddComponent<Kinds>();
    CheckpointArena arena;
    const auto& fields = FieldCapture::Fields(kinds->GetClass());
    // Stops the test early if a field was added or dropped, since the fixed indices below would
    // then point at the wrong values.
    ASSERT_EQ(fields.size(), 25u);
    std::vector<engine::Value> captured;
    for (const engine::FieldInfo* field : fields)
        captured.push_back(arena.Capture(*field, kinds));
    // Both records are encoded while the component is unchanged, so any difference lies in how
    // they were built.
    const std::vector<uint8_t> before = Encoded(engine::Value::From(SaveLoadMenu::PackComponent(*kinds)));
    EXPECT_EQ(before, Encoded(engine::Value::From(FieldByField(*kinds))));

    for (size_t i = 0; i < fields.size(); ++i)
    {
        SCOPED_TRACE(fields[i]->name);
        const engine::Value own = fields[i]->Get(kinds);
        EXPECT_EQ(captured[i].Type(), own.Type());
        // For a value held by reference, such as a list, the captured value must be the very same
        // object, not an equal copy.
        EXPECT_EQ(captured[i].Identity(), own.Identity()) << "a shared value is the field's own";
        EXPECT_EQ(captured[i].IsNull(), own.IsNull());
    }
    EXPECT_EQ(captured[12].Get<std::string>(), kinds->Label);
    EXPECT_EQ(captured[15].Get<arena_test::Step>(), arena_test::Step::Last);

    // Values are copies: the component changing afterwards leaves them as they were taken.
    kinds->Count = 99;
    kinds->Label = "changed";
    kinds->Temper = arena_test::Mood::Calm;
    // Emptied and not merely changed, so the captured note must hold its text independently of the
    // component's optional.
    kinds->Note.reset();
    EXPECT_EQ(captured[6].Get<int32_t>(), -7);
    EXPECT_EQ(captured[12].Get<std::string>(), "a label too long to be kept inside the string");
    EXPECT_EQ(captured[14].Get<arena_test::Mood>(), arena_test::Mood::Cross);
    EXPECT_EQ(captured[13].Get<std::optional<std::string>>(), "note");
}

TEST_F(CheckpointStorageTest, ACheckpointWritesTheBytesOfTheSameSnapshotBuiltValueByValue)
{
    engine::GameObject* lever = Identified("Lever", "lever-id");
    lever->AddComponent<save_test::Holder>()->Label = "pulled";
    lever->AddComponent<Kinds>();
    // Has a parent and a Count of 12 in place of the default -7, so mixing up the two Kinds
    // records would change the bytes.
    Identified("Child", "child-id", lever)->AddComponent<Kinds>()->Count = 12;
    Identified("Fresh", "");
    saves->BuildObjectsList();
    saves->CheckPointSave();
    saves->CheckPointSave(); // the second replaces a snapshot built the same way
    const std::shared_ptr<SaveGame> taken = saves->_saveGame;

    // Copies everything but the object records from the real snapshot; these alone are built
    // again, so a difference in the bytes can only come from them.
    auto expected = std::make_shared<SaveGame>(*taken);
    // A new list, so that the Adds below go to expected alone and leave the snapshot under test
    // untouched.
    expected->sceneObjects = engine::List<std::shared_ptr<SceneObject>>::New();
    const auto& identities = saves->ObjectsToSerialize();
    // The loop pairs the two by index, so they must have the same length and order.
    ASSERT_EQ(identities.size(), taken->sceneObjects.Count());
    for (size_t i = 0; i < identities.size(); ++i)
    {
        engine::GameObject* object = identities[i]->GetGameObject();
        auto record = std::make_shared<SceneObject>(*taken->sceneObjects[i]);
        std::vector<std::shared_ptr<ObjectComponent>> components;
        // Applies the same filter as the checkpoint; without it, components that are never
        // recorded would make the counts differ.
        for (size_t c = 0; c < object->ComponentCount(); ++c)
            if (FieldCapture::TakesComponent(object->ComponentAt(c)->GetClass()))
                components.push_back(FieldByField(*object->ComponentAt(c)));
        ASSERT_EQ(components.size(), record->objectComponents.Length());
        // A new array again, because writing into the one copied from the snapshot could change
        // the snapshot itself.
        record->objectComponents = engine::Array<std::shared_ptr<ObjectComponent>>::New(components.size());
        for (size_t c = 0; c < components.size(); ++c)
            record->objectComponents[c] = components[c];
        expected->sceneObjects.Add(record);
    }
    EXPECT_EQ(Encoded(engine::Value::From(taken)), Encoded(engine::Value::From(expected)));
}

} // namespace

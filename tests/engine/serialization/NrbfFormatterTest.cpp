// Graphs of the engine's values through the formatter and back: every kind of value a saved field
// holds, sharing and loops, the stream names, and the refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <iterator>

#include "engine/reflect/Array.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/KeyValuePair.h"
#include "engine/reflect/List.h"
#include "engine/reflect/ObjectType.h"
#include "engine/math/MathTypes.h"
#include "engine/object/HandleType.h"
#include "engine/serialization/NrbfFormatter.h"
#include "engine/serialization/NrbfReader.h"

namespace nrbf_test
{
// The values run from 0 to 2, and the conversion test below relies on Angry being 1 and Sleepy
// being 2.
enum class Mood : int32_t
{
    Calm,
    Angry,
    Sleepy
};
ENGINE_ENUM(Mood, "NrbfTest.Mood", Calm, Angry, Sleepy)

struct Cell
{
    ENGINE_STRUCT(Cell)
    bool open = false;
    Mood mood = Mood::Calm;
};

using Fields = engine::List<engine::KeyValuePair<std::string, engine::Value>>;

// Carries one field for each kind of value under test. The containers start null rather than
// empty, which the round trip has to preserve.
class Holder
{
    ENGINE_RECORD(Holder)
public:
    int32_t count = 0;
    int64_t ticks = 0;
    float ratio = 0;
    double precise = 0;
    bool flag = false;
    uint8_t small = 0;
    std::string text;
    // Unlike text, this can be absent, so a null string and an empty one are different values
    // here.
    std::optional<std::string> maybe;
    Mood mood = Mood::Calm;
    engine::Array<bool> flags;
    engine::Array<int32_t> numbers;
    engine::Array<std::string> names;
    engine::Array2D<bool> grid;
    engine::List<std::string> visited;
    // Shared ownership lets several fields reach one record and lets records form loops, but a
    // loop keeps itself alive until a link is cut by hand.
    std::shared_ptr<Holder> next;
    Cell cell;
    engine::Array<Cell> cells;
    Fields fields;
    engine::Array<std::shared_ptr<Holder>> others;
    // The starting value 7 shows after a round trip that the field was left alone.
    int32_t transient = 7;
};

// A value type holding a list, as a surrogate may write one.
struct Bag
{
    ENGINE_STRUCT(Bag)
    engine::List<std::string> items;
};

// A record with engine values, written by the test's surrogate.
class WithPoints
{
    ENGINE_RECORD(WithPoints)
public:
    std::shared_ptr<WithPoints> next;
    engine::Vector2 first;
    engine::Vector2 second;
};

// A record with a field of an engine object type, which only a surrogate could write.
class WithObject
{
    ENGINE_RECORD(WithObject)
public:
    // The handle is empty by default, so a refusal to write it comes from the field's type and not
    // from its content.
    engine::Handle<engine::GameObject> target;
};

// A record whose structure field starts other than the structure's own default.
class Corner
{
    ENGINE_RECORD(Corner)
public:
    // Both members differ from Cell's own {false, Calm}, which lets a test tell whose default was
    // used.
    Cell cell{true, Mood::Angry};
};

ENGINE_DEFINE_CLASS(Cell, "NrbfTest.Cell")
{
    builder.Field("open", &Cell::open);
    builder.Field("mood", &Cell::mood);
}

// The order of these calls is the order of the values in a written record. A test below replaces
// values[0] and expects it to be count, so count must stay first.
ENGINE_DEFINE_CLASS(Holder, "NrbfTest.Holder")
{
    builder.Field("count", &Holder::count);
    builder.Field("ticks", &Holder::ticks);
    builder.Field("ratio", &Holder::ratio);
    builder.Field("precise", &Holder::precise);
    builder.Field("flag", &Holder::flag);
    builder.Field("small", &Holder::small);
    builder.Field("text", &Holder::text);
    builder.Field("maybe", &Holder::maybe);
    builder.Field("mood", &Holder::mood);
    builder.Field("flags", &Holder::flags);
    builder.Field("numbers", &Holder::numbers);
    builder.Field("names", &Holder::names);
    builder.Field("grid", &Holder::grid);
    builder.Field("visited", &Holder::visited);
    builder.Field("next", &Holder::next);
    builder.Field("cell", &Holder::cell);
    builder.Field("cells", &Holder::cells);
    builder.Field("fields", &Holder::fields);
    builder.Field("others", &Holder::others);
    builder.Field("transient", &Holder::transient).DontSave();
}

ENGINE_DEFINE_CLASS(Bag, "NrbfTest.Bag") { builder.Field("items", &Bag::items); }

ENGINE_DEFINE_CLASS(WithPoints, "NrbfTest.WithPoints")
{
    builder.Field("next", &WithPoints::next);
    builder.Field("first", &WithPoints::first);
    builder.Field("second", &WithPoints::second);
}

ENGINE_DEFINE_CLASS(WithObject, "NrbfTest.WithObject") { builder.Field("target", &WithObject::target); }
ENGINE_DEFINE_CLASS(Corner, "NrbfTest.Corner") { builder.Field("cell", &Corner::cell); }

} // namespace nrbf_test

namespace
{
using namespace nrbf_test;
using engine::Value;

constexpr const char* kLibrary = "TestCode, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Every call gives a formatter that has written nothing yet, which serves as the reference for
// those that are reused. Holder gets a short stream name, so dumps and errors call it "Holder",
// while Cell and Mood keep their registered names. No surrogates are installed.
engine::NrbfFormatter Formatter()
{
    engine::NrbfNames names;
    names.gameLibrary = kLibrary;
    names.engineLibrary = "TestEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    names.streamNames["NrbfTest.Holder"] = "Holder";
    return engine::NrbfFormatter(names, {});
}

// Uses EXPECT because ASSERT cannot return from a function with a result. After a failure it goes
// on, so callers check the returned pointer before they use it.
std::shared_ptr<Holder> RoundTrip(const std::shared_ptr<Holder>& h)
{
    auto f = Formatter();
    auto bytes = f.Serialize(Value::From(h));
    EXPECT_TRUE(bytes.Ok()) << bytes.error;
    auto back = f.Deserialize(bytes.value, engine::TypeOf<std::shared_ptr<Holder>>());
    EXPECT_TRUE(back.Ok()) << back.error;
    return back.value.Get<std::shared_ptr<Holder>>();
}

// Stops at the document and makes no bytes, so it shows the layout the formatter chose. The
// enumeration names come from the same formatter that built the document.
std::string Dump(const std::shared_ptr<Holder>& h)
{
    auto f = Formatter();
    auto doc = f.ToDocument(Value::From(h));
    EXPECT_TRUE(doc.Ok()) << doc.error;
    return engine::NrbfDump::Write(doc.value, f.EnumNames()).value;
}

TEST(NrbfFormatter, EveryKindOfSavedValueComesBack)
{
    auto h = std::make_shared<Holder>();
    h->count = -5;
    // Too large for a double to hold exactly, so a detour through floating point would change it.
    h->ticks = -8584596303603541241;
    h->ratio = 0.8f;
    h->precise = 3.141592653589793;
    h->flag = true;
    // Above 127, so reading it back as a signed byte would give a negative number.
    h->small = 200;
    h->text = "pull me \"now\"";
    h->maybe = std::nullopt;
    h->mood = Mood::Sleepy;
    h->flags = engine::Array<bool>::Of({true, false, true});
    h->numbers = engine::Array<int32_t>::Of({2, 0, 1, 1, -1});
    h->names = engine::Array<std::string>::Of({"a", "", "c"});
    // The sides differ, so swapped dimensions would show. The element at (2, 3) is the last one,
    // number 2 * 4 + 3 = 11 in row order.
    h->grid = engine::Array2D<bool>::New(3, 4);
    h->grid(2, 3) = true;
    h->grid(0, 1) = true;
    h->visited = engine::List<std::string>::New({"Screen_1", "Screen_2", "Screen_4"});
    h->cell = {true, Mood::Angry};
    h->cells = engine::Array<Cell>::Of({{false, Mood::Sleepy}, {true, Mood::Calm}});
    h->transient = 99;

    auto back = RoundTrip(h);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->count, -5);
    EXPECT_EQ(back->ticks, -8584596303603541241);
    EXPECT_EQ(back->ratio, 0.8f);
    EXPECT_EQ(back->precise, 3.141592653589793);
    EXPECT_TRUE(back->flag);
    EXPECT_EQ(back->small, 200);
    EXPECT_EQ(back->text, "pull me \"now\"");
    EXPECT_FALSE(back->maybe.has_value());
    EXPECT_EQ(back->mood, Mood::Sleepy);
    ASSERT_EQ(back->flags.Length(), 3u);
    EXPECT_TRUE(back->flags[0] && !back->flags[1] && back->flags[2]);
    ASSERT_EQ(back->numbers.Length(), 5u);
    EXPECT_EQ(back->numbers[4], -1);
    ASSERT_EQ(back->names.Length(), 3u);
    EXPECT_EQ(back->names[1], "");
    ASSERT_EQ(back->grid.Length(0), 3u);
    ASSERT_EQ(back->grid.Length(1), 4u);
    EXPECT_TRUE(back->grid(2, 3));
    EXPECT_TRUE(back->grid(0, 1));
    EXPECT_FALSE(back->grid(1, 0));
    ASSERT_EQ(back->visited.Count(), 3u);
    EXPECT_EQ(back->visited[2], "Screen_4");
    // The list's change counter is part of what is saved, not only its items.
    EXPECT_EQ(back->visited.Version(), h->visited.Version());
    EXPECT_TRUE(back->cell.open);
    EXPECT_EQ(back->cell.mood, Mood::Angry);
    ASSERT_EQ(back->cells.Length(), 2u);
    EXPECT_EQ(back->cells[0].mood, Mood::Sleepy);
    EXPECT_TRUE(back->cells[1].open);
    EXPECT_FALSE(back->next);
    // A null container has to come back null and not as an empty one.
    EXPECT_TRUE(back->fields.IsNull());
    EXPECT_TRUE(back->others.IsNull());
    EXPECT_EQ(back->transient, 7) << "a field kept out of saves is not written";
}

TEST(NrbfFormatter, StreamNamesAndListLayoutFollowTheStandardLibrary)
{
    auto h = std::make_shared<Holder>();
    // Starts empty and grows through Add, since growth and the change counter are what is checked:
    // five calls give a _version of 5.
    h->visited = engine::List<std::string>::New();
    for (const char* s : {"a", "b", "c", "d", "e"})
        h->visited.Add(s);
    h->grid = engine::Array2D<bool>::New(1, 2);
    std::string dump = Dump(h);
    EXPECT_NE(dump.find("root = Holder {"), std::string::npos);
    // Five items reach a capacity of 8; the unused slots are null.
    EXPECT_NE(dump.find("visited = System.Collections.Generic.List`1[[System.String]] {\n"
                        "    _items = String[8] [\n"),
              std::string::npos);
    EXPECT_NE(dump.find("      [7] = null\n    ]\n    _size = Int32 5\n    _version = Int32 5\n"), std::string::npos);
    // An enumeration is stored as an object with one member, value__, and the dump adds the name.
    EXPECT_NE(dump.find("mood = NrbfTest.Mood Calm (value__ = Int32 0)"), std::string::npos);
    EXPECT_NE(dump.find("grid = Boolean[1,2] [\n    [0,0] = Boolean false\n    [0,1] = Boolean false\n"),
              std::string::npos);
    EXPECT_NE(dump.find("cell = NrbfTest.Cell {"), std::string::npos);
    EXPECT_EQ(dump.find("transient"), std::string::npos);
}

// A formatter keeps what it learns of types between files; each file must still come out as a
// fresh formatter writes it, whatever was written before.
TEST(NrbfFormatter, EachFileIsWrittenAsAFreshFormatterWritesIt)
{
    auto first = std::make_shared<Holder>();
    // The same string occurs twice here and again as a value in fields, so this file depends on
    // the formatter's record of strings already written.
    first->visited = engine::List<std::string>::New({"Screen_1", "Screen_1"});
    first->cells = engine::Array<Cell>::Of({{true, Mood::Angry}});
    first->fields = Fields::New({{"Mood", Value::From(Mood::Sleepy)}, {"Seen", Value::From<std::string>("Screen_1")}});
    auto second = std::make_shared<Holder>();
    second->next = std::make_shared<Holder>();
    second->numbers = engine::Array<int32_t>::Of({4, 5});
    second->grid = engine::Array2D<bool>::New(2, 2);
    // The record in next is also reached through a value of no fixed type, so this file needs a
    // reference to an object as well.
    second->fields = Fields::New({{"Cell", Value::From(Cell{true, Mood::Calm})}, {"Next", Value::From(second->next)}});

    auto f = Formatter();
    auto a = f.Serialize(Value::From(first));
    auto b = f.Serialize(Value::From(second));
    // Writing the first graph again after a different one shows both that its own earlier run left
    // nothing and that the second file did not.
    auto again = f.Serialize(Value::From(first));
    ASSERT_TRUE(a.Ok() && b.Ok() && again.Ok()) << a.error << b.error << again.error;
    EXPECT_EQ(again.value, a.value);
    EXPECT_EQ(b.value, Formatter().Serialize(Value::From(second)).value);
}

// A file that fails part of the way leaves none of its objects and strings to the next file.
TEST(NrbfFormatter, AFileThatFailsLeavesNothingToTheNext)
{
    auto f = Formatter();
    auto bad = std::make_shared<Holder>();
    bad->visited = engine::List<std::string>::New({"Screen_1", "Screen_2"});
    // Fails at the WithObject, whose GameObject field has no surrogate. "Screen_1" is in visited
    // as well, so strings are involved on both sides of the failure.
    bad->fields = Fields::New(
        {{"Seen", Value::From<std::string>("Screen_1")}, {"Target", Value::From(std::make_shared<WithObject>())}});
    EXPECT_FALSE(f.Serialize(Value::From(bad)).Ok());

    auto good = std::make_shared<Holder>();
    // The same two strings in the opposite order: numbers left over from the failed file would
    // make these bytes differ from a fresh formatter's.
    good->visited = engine::List<std::string>::New({"Screen_2", "Screen_1"});
    good->next = std::make_shared<Holder>();
    auto written = f.Serialize(Value::From(good));
    ASSERT_TRUE(written.Ok()) << written.error;
    EXPECT_EQ(written.value, Formatter().Serialize(Value::From(good)).value);
}

// Small files after a large one of the same kind, whose tables the formatter then gives up.
TEST(NrbfFormatter, SmallFilesAfterALargeOneAreWrittenAsAFreshFormatterWritesThem)
{
    auto large = std::make_shared<Holder>();
    // The slots are null until the loop gives each one its own record and its own text, which
    // makes 2000 more objects and strings.
    large->others = engine::Array<std::shared_ptr<Holder>>::New(2000);
    for (size_t i = 0; i < 2000; ++i)
    {
        large->others[i] = std::make_shared<Holder>();
        large->others[i]->text = "Holder_" + std::to_string(i);
    }
    auto small = std::make_shared<Holder>();
    // "Holder_1" also occurs in the large file. If it were still remembered, this file would refer
    // to a string it does not contain.
    small->visited = engine::List<std::string>::New({"Screen_1", "Holder_1"});
    small->next = std::make_shared<Holder>();

    auto f = Formatter();
    ASSERT_TRUE(f.Serialize(Value::From(large)).Ok());
    const auto fresh = Formatter().Serialize(Value::From(small)).value;
    // Repeated because the formatter's state can differ after each small file, and each result
    // must equal the fresh one.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.Serialize(Value::From(small)).value, fresh) << i;
}

TEST(NrbfFormatter, ARecordReachedTwiceIsWrittenOnceAndComesBackShared)
{
    auto shared = std::make_shared<Holder>();
    shared->text = "shared";
    auto h = std::make_shared<Holder>();
    h->next = shared;
    // The null between the two references checks that empty slots keep their place: [2] must be
    // the shared record and [1] must stay null.
    h->others = engine::Array<std::shared_ptr<Holder>>::Of({shared, nullptr, shared});
    h->fields = Fields::New({{"ToAdd", Value::From(shared)}});

    std::string dump = Dump(h);
    // The dump marks the record as &1 where it first appears and writes *1 at later places. next
    // is registered before others, so the full record stands there.
    EXPECT_NE(dump.find("next = &1 Holder {"), std::string::npos);
    EXPECT_NE(dump.find("[2] = *1"), std::string::npos);

    auto back = RoundTrip(h);
    ASSERT_TRUE(back && back->next);
    EXPECT_EQ(back->next->text, "shared");
    ASSERT_EQ(back->others.Length(), 3u);
    // Compares pointers, so a second record with equal content would fail.
    EXPECT_EQ(back->others[0], back->next);
    EXPECT_EQ(back->others[2], back->next);
    EXPECT_FALSE(back->others[1]);
    ASSERT_EQ(back->fields.Count(), 1u);
    EXPECT_EQ(back->fields[0].value.Get<std::shared_ptr<Holder>>(), back->next);
    back->next->count = 42; // one object: a change through one holder shows through the others
    EXPECT_EQ(back->others[0]->count, 42);
}

// A string met again far into a stream, or one longer than most, is written once and referred to
// afterwards, wherever its first record lies in the output.
TEST(NrbfFormatter, AStringMetAgainIsWrittenOnceHoweverFarBack)
{
    const std::string longText(3000, 'x');
    const std::string texts[] = {"The first text that comes back again and again", "A second text, just as often",
                                 "A third one", longText};
    auto h = std::make_shared<Holder>();
    h->fields = Fields::New();
    // Each key is new while the four texts take turns, so every text is used 100 times, spread
    // over the whole list.
    for (int i = 0; i < 400; ++i)
        h->fields.Add({"Key_" + std::to_string(i), Value::From<std::string>(texts[i % 4])});
    // Repeats two of the texts and the last key, so strings are shared between two lists and not
    // just within one.
    h->visited = engine::List<std::string>::New({texts[0], longText, "Key_399"});

    auto bytes = Formatter().Serialize(Value::From(h));
    ASSERT_TRUE(bytes.Ok()) << bytes.error;
    // Makes sure the stream is long enough for the distances under test, since a short one would
    // pass without proving anything.
    ASSERT_GT(bytes.value.size(), 8000u);
    for (const std::string& text : {texts[0], texts[1], texts[2], longText, std::string("Key_399")})
    {
        // Counts the copies of the raw characters in the output. The search moves on by one byte
        // after a match, and inside longText only 2999 characters are left then, so one copy is
        // not counted twice. "Key_399" is not the beginning of another key, which would add false
        // matches.
        size_t found = 0;
        for (auto at = bytes.value.begin();
             (at = std::search(at, bytes.value.end(), text.begin(), text.end())) != bytes.value.end(); ++at)
            ++found;
        EXPECT_EQ(found, 1u) << text.substr(0, 20);
    }

    auto back = RoundTrip(h);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->fields.Count(), 400u);
    // The first four indices cover each text once. 201 % 4 = 1 and 399 % 4 = 3 pick the second
    // text and the long one from far into the list.
    for (int i : {0, 1, 2, 3, 201, 399})
    {
        EXPECT_EQ(back->fields[i].key, "Key_" + std::to_string(i));
        EXPECT_EQ(back->fields[i].value.Get<std::string>(), texts[i % 4]);
    }
    ASSERT_EQ(back->visited.Count(), 3u);
    EXPECT_EQ(back->visited[1], longText);
    EXPECT_EQ(back->visited[2], "Key_399");
}

TEST(NrbfFormatter, ALoopOfRecordsComesBackAsTheSameLoop)
{
    auto a = std::make_shared<Holder>();
    auto b = std::make_shared<Holder>();
    // Each record is needed to complete the other, so reading has to hand out a reference to a
    // record whose fields are not all filled yet.
    a->next = b;
    b->next = a;
    b->text = "b";
    auto back = RoundTrip(a);
    ASSERT_TRUE(back && back->next);
    EXPECT_EQ(back->next->text, "b");
    // Pointer equality shows that the loop closes on the root itself and not on another copy of
    // it.
    EXPECT_EQ(back->next->next, back);
    back->next->next = nullptr; // break the loops so that the records are freed
    b->next = nullptr;
}

TEST(NrbfFormatter, ValuesOfTheRootObjectTypeKeepTheirOwnTypes)
{
    auto inner = std::make_shared<Holder>();
    inner->count = 3;
    auto h = std::make_shared<Holder>();
    // The slots have no fixed type, so the stream has to carry the type of each value. 6000000000
    // does not fit into 32 bits, and 127.8125 is exact as a float, so both can be compared without
    // a tolerance.
    h->fields = Fields::New({
        {"Pulls", Value::From<int32_t>(3)},
        {"LastPullTime", Value::From<float>(127.8125f)},
        {"TotalTicks", Value::From<int64_t>(6000000000)},
        {"Hint", Value::From<std::string>("pull me")},
        {"Open", Value::From<bool>(true)},
        {"State", Value::From(Mood::Angry)},
        {"OnPulled", Value{}},
        {"Sequence", Value::From(engine::Array<int32_t>::Of({2, 0, -1}))},
        {"Visited", Value::From(engine::List<std::string>::New({"x"}))},
        {"Cell", Value::From(Cell{true, Mood::Sleepy})},
        {"Record", Value::From(inner)},
    });
    auto back = RoundTrip(h);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->fields.Count(), 11u);
    const auto& f = back->fields.Items();
    EXPECT_EQ(f[0].key, "Pulls");
    EXPECT_EQ(f[0].value.Get<int32_t>(), 3);
    EXPECT_EQ(f[1].value.Get<float>(), 127.8125f);
    EXPECT_EQ(f[2].value.Get<int64_t>(), 6000000000);
    EXPECT_EQ(f[3].value.Get<std::string>(), "pull me");
    EXPECT_TRUE(f[4].value.Get<bool>());
    EXPECT_EQ(f[5].value.Get<Mood>(), Mood::Angry);
    // A null slot comes back as a Value that holds nothing, and its pair stays in the list with
    // its key.
    EXPECT_FALSE(f[6].value.HasValue());
    auto seq = f[7].value.Get<engine::Array<int32_t>>();
    ASSERT_EQ(seq.Length(), 3u);
    EXPECT_EQ(seq[2], -1);
    EXPECT_EQ(f[8].value.Get<engine::List<std::string>>()[0], "x");
    EXPECT_EQ(f[9].value.Get<Cell>().mood, Mood::Sleepy);
    EXPECT_EQ(f[10].value.Get<std::shared_ptr<Holder>>()->count, 3);
}

// Returns the document by value, so a test can change it into a tree that the formatter itself
// would not produce.
engine::NrbfDocument DocumentOf(const std::shared_ptr<Holder>& h)
{
    auto doc = Formatter().ToDocument(Value::From(h));
    EXPECT_TRUE(doc.Ok()) << doc.error;
    return doc.value;
}

TEST(NrbfFormatter, RefusesWhatItCannotWriteOrShouldNotRead)
{
    auto f = Formatter();
    // An engine object field without a surrogate cannot be written, not even when it is empty.
    auto w = std::make_shared<WithObject>();
    auto written = f.Serialize(Value::From(w));
    // The pointer in target is empty, yet writing fails. The error names the type, which tells the
    // maintainer which surrogate is needed.
    EXPECT_FALSE(written.Ok());
    EXPECT_NE(written.error.find("Engine.GameObject"), std::string::npos) << written.error;

    // The root of another class.
    auto bytes = f.Serialize(Value::From(std::make_shared<Holder>()));
    ASSERT_TRUE(bytes.Ok());
    // Uses the bytes of a sound Holder, so the requested root type is the only thing that does not
    // match.
    auto wrongRoot = f.Deserialize(bytes.value, engine::TypeOf<std::shared_ptr<WithObject>>());
    EXPECT_FALSE(wrongRoot.Ok());
    EXPECT_NE(wrongRoot.error.find("the root is a Holder"), std::string::npos) << wrongRoot.error;

    // A class the game does not know, in a slot of the root object type: it creates nothing.
    auto h = std::make_shared<Holder>();
    h->fields = Fields::New({{"x", Value::From(Cell{})}});
    engine::NrbfDocument doc = DocumentOf(h);
    for (auto& layout : doc.layouts)
        if (layout.name == "NrbfTest.Cell")
            layout.name = "Foreign.Payload";
    auto foreign = f.FromDocument(doc, engine::TypeOf<std::shared_ptr<Holder>>());
    EXPECT_FALSE(foreign.Ok());
    EXPECT_NE(foreign.error.find("Foreign.Payload"), std::string::npos) << foreign.error;

    // A value of the wrong kind for its field.
    doc = DocumentOf(std::make_shared<Holder>());
    // Slot 0 is count, the first registered field. The text goes into the document's string table
    // first, because the value refers to it from there.
    doc.objects[doc.root.index].values[0] = engine::NrbfValue::String(doc.AddString("three"));
    auto wrongKind = f.FromDocument(doc, engine::TypeOf<std::shared_ptr<Holder>>());
    EXPECT_FALSE(wrongKind.Ok());
    EXPECT_NE(wrongKind.error.find("count"), std::string::npos) << wrongKind.error;
}

TEST(NrbfFormatter, AValueTypeThatRefersToItselfIsAnError)
{
    auto h = std::make_shared<Holder>();
    h->fields = Fields::New({{"x", Value::From<int32_t>(1)}});
    // The loop below knows a pair by its shape, two members of which the first is "key". It tests
    // isArray first, so that an array's layout is not looked up. Slot 1 is then the pair's value.
    engine::NrbfDocument doc = DocumentOf(h);
    // Make the pair's value slot refer to the pair itself, as a crafted stream can.
    for (uint32_t i = 0; i < doc.objects.size(); ++i)
        if (!doc.objects[i].isArray && doc.layouts[doc.objects[i].layout].memberNames.size() == 2 &&
            doc.layouts[doc.objects[i].layout].memberNames[0] == "key")
            doc.objects[i].values[1] = engine::NrbfValue::Object(i);
    auto back = Formatter().FromDocument(doc, engine::TypeOf<std::shared_ptr<Holder>>());
    // A value type is held in place, so this pair would have to contain itself. Reading must end
    // with an error and not descend forever.
    EXPECT_FALSE(back.Ok());
}

// A number of one type read into a field of another is converted as a field converts what it is given.
TEST(NrbfFormatter, NumbersAreConvertedToTheTypesOfTheirFields)
{
    using engine::NrbfPrimitiveType;
    using engine::NrbfValue;
    // Floating point values lose their fraction toward zero: -2.75 gives -2, and 0.5 gives 0 and
    // therefore false. Infinity and NaN first become the smallest 64-bit integer. Its low 32 bits
    // are all zero, which is why minus infinity reads as 0 in the 32-bit count.
    struct Case
    {
        const char* field;
        NrbfValue stored; // for the enumeration: its value__
        Value expected;
    };
    // Integers keep their low bits. 6000000000 - 4294967296 = 1705032704 for count, 300 - 256 = 44
    // for small, and 0x100000001 keeps only 1, which is Angry. The unsigned 64-bit maximum has the
    // bits of -1. A float widened to a double keeps its rounded value, so the expectation is built
    // from 0.1f and not from 0.1.
    const Case cases[] = {
        {"count", NrbfValue::Int64(6000000000), Value::From<int32_t>(1705032704)},
        {"count", NrbfValue::Double(-2.75), Value::From<int32_t>(-2)},
        {"ticks", NrbfValue::Primitive(NrbfPrimitiveType::UInt64, ~uint64_t{0}), Value::From<int64_t>(-1)},
        // Beyond every whole number, or none at all: the smallest, not whatever the processor gives.
        {"ticks", NrbfValue::Double(1e300), Value::From<int64_t>(std::numeric_limits<int64_t>::min())},
        {"ticks", NrbfValue::Double(std::nan("")), Value::From<int64_t>(std::numeric_limits<int64_t>::min())},
        {"count", NrbfValue::Single(-std::numeric_limits<float>::infinity()), Value::From<int32_t>(0)},
        {"ratio", NrbfValue::Int32(-3), Value::From<float>(-3.0f)},
        {"precise", NrbfValue::Single(0.1f), Value::From<double>(static_cast<double>(0.1f))},
        {"flag", NrbfValue::Int32(2), Value::From<bool>(true)},
        {"flag", NrbfValue::Double(0.5), Value::From<bool>(false)},
        {"small", NrbfValue::Int32(300), Value::From<uint8_t>(44)},
        {"small", NrbfValue::Primitive(NrbfPrimitiveType::Char, 'A'), Value::From<uint8_t>(65)},
        {"mood", NrbfValue::Primitive(NrbfPrimitiveType::Int16, 2), Value::From(Mood::Sleepy)},
        {"mood", NrbfValue::Int64(0x100000001), Value::From(Mood::Angry)},
    };
    // Looked up once and used by case index. The result is dereferenced later without a check, so
    // each name in the table must be a registered field.
    const engine::FieldInfo* fields[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i)
        fields[i] = Holder::StaticClass().FindField(cases[i].field);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.field) + " case " + std::to_string(i));
        // A new document for each case, so that a value changed for one does not reach the next.
        engine::NrbfDocument doc = DocumentOf(std::make_shared<Holder>());
        engine::NrbfObject& root = doc.objects[doc.root.index];
        const auto& names = doc.layouts[root.layout].memberNames;
        // Member names and values run in parallel, so the position of the name is also the
        // position of the value.
        auto at = std::find(names.begin(), names.end(), c.field);
        ASSERT_NE(at, names.end());
        // An enumeration sits in an object of its own, so for mood the new number goes into that
        // object's value__, its first value. The plain numbers are replaced in the record itself.
        NrbfValue& member = root.values[static_cast<size_t>(at - names.begin())];
        (member.IsObject() ? doc.objects[member.index].values[0] : member) = c.stored;
        auto back = Formatter().FromDocument(doc, engine::TypeOf<std::shared_ptr<Holder>>());
        ASSERT_TRUE(back.Ok()) << back.error;
        Value got = fields[i]->Get(back.value.Get<std::shared_ptr<Holder>>().get());
        int64_t gotInt = 0, expectedInt = 0;
        double gotDouble = 0, expectedDouble = 0;
        // The type is compared on its own, because the conversions below would let equal numbers
        // of different types pass.
        ASSERT_EQ(got.Type(), c.expected.Type());
        ASSERT_TRUE(got.ToInt64(gotInt) && c.expected.ToInt64(expectedInt) && got.ToDouble(gotDouble) &&
                    c.expected.ToDouble(expectedDouble));
        // Both views are needed. The integer one catches differences in large values that a double
        // would round away, and the double one catches fractions, as 0.1f is 0 as an integer.
        EXPECT_EQ(gotInt, expectedInt);
        EXPECT_EQ(gotDouble, expectedDouble);
    }
}

// A structure read into a field whose record starts it otherwise still takes the structure's own
// defaults for the members its stream lacks.
TEST(NrbfFormatter, AStructureMemberTheStreamLacksTakesTheStructuresDefault)
{
    auto corner = std::make_shared<Corner>();
    // The stored open is true and so is Corner's own start, so a false after reading can come only
    // from Cell's default.
    corner->cell = {true, Mood::Sleepy};
    auto f = Formatter();
    auto doc = f.ToDocument(Value::From(corner));
    ASSERT_TRUE(doc.Ok()) << doc.error;
    // Renaming the first member leaves the stream without "open" and with a "closed" that Cell
    // does not have. The extra member must not make the reading fail.
    for (auto& layout : doc.value.layouts)
        if (layout.name == "NrbfTest.Cell")
            layout.memberNames[0] = "closed";
    auto back = f.FromDocument(doc.value, engine::TypeOf<std::shared_ptr<Corner>>());
    ASSERT_TRUE(back.Ok()) << back.error;
    auto c = back.value.Get<std::shared_ptr<Corner>>();
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->cell.open);
    // Members are matched by name, so mood still gets its stored value beside the missing one.
    EXPECT_EQ(c->cell.mood, Mood::Sleepy);
}

// Writes a 2-vector as a bag of its coordinates in words, made afresh for each value: the bag and
// its list live only as long as the surrogate's record, and the list is written after the records
// queued before it, which write vectors of their own.
class WordsSurrogate final : public engine::NrbfSurrogate
{
public:
    void GetObjectData(const Value& value, engine::NrbfSerializationInfo& info, engine::NrbfStreamingContext) const override
    {
        auto v = value.Get<engine::Vector2>();
        Bag bag;
        // The casts drop any fraction, so {12, -5} becomes "x12" and "y-5".
        bag.items = engine::List<std::string>::New({"x" + std::to_string(static_cast<int>(v.x)),
                                                    "y" + std::to_string(static_cast<int>(v.y))});
        info.AddValue("bag", bag);
    }
    // Hands back the value it was given and reads nothing from the stream, so this surrogate is of
    // use for checking what is written, not for restoring vectors.
    Value SetObjectData(const Value& value, const engine::NrbfSerializationInfo&, engine::NrbfStreamingContext,
                        const engine::NrbfSurrogateSelector*) const override
    {
        return value;
    }
};

// Differs from Formatter() in its surrogate for Vector2 and in giving no class a short stream
// name. The selector is moved into the formatter, which leaves the local one spent.
engine::NrbfFormatter WordsFormatter()
{
    engine::NrbfSurrogateSelector selector;
    selector.AddSurrogate(engine::TypeOf<engine::Vector2>(), {}, std::make_shared<WordsSurrogate>());
    engine::NrbfNames names;
    names.gameLibrary = kLibrary;
    names.engineLibrary = "TestEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    return engine::NrbfFormatter(names, std::move(selector));
}

// Holds four vectors with eight different words between them. The second vector of next keeps its
// zeros and accounts for "x0" and "y0", and the others have distinct coordinates so that a
// mixed-up list would show.
std::shared_ptr<WithPoints> Points()
{
    auto points = std::make_shared<WithPoints>();
    points->first = {3, 4};
    points->second = {12, -5};
    points->next = std::make_shared<WithPoints>();
    points->next->first = {7, 8};
    return points;
}

TEST(NrbfFormatter, ListsInsideValuesASurrogateMakesAreWrittenWhole)
{
    auto bytes = WordsFormatter().Serialize(Value::From(Points()));
    ASSERT_TRUE(bytes.Ok()) << bytes.error;
    auto doc = engine::NrbfReader::Read(bytes.value);
    ASSERT_TRUE(doc.Ok()) << doc.error;
    // Sorted because the order in which the stream lists its strings is not under test.
    std::vector<std::string> words = doc.value.strings;
    std::sort(words.begin(), words.end());
    // The comparison is exact, so a lost, repeated or foreign word fails. Sorting goes by
    // character: "x12" comes before "x3", and "y-5" before "y0".
    EXPECT_EQ(words, (std::vector<std::string>{"x0", "x12", "x3", "x7", "y-5", "y0", "y4", "y8"}));
}

// A tree made by hand, not read from bytes, whose surrogate record holds more values than its class
// has members: an error, not a read past the member names.
TEST(NrbfFormatter, AHandMadeSurrogateRecordWithMoreValuesThanMembersIsAnError)
{
    auto f = WordsFormatter();
    auto tree = f.ToDocument(Value::From(Points()));
    ASSERT_TRUE(tree.Ok()) << tree.error;
    // Makes the loop change only the first Vector2 record it meets, so one bad record among sound
    // ones has to be enough for the error.
    bool grown = false;
    for (auto& o : tree.value.objects)
        if (!grown && !o.isArray && tree.value.layouts[o.layout].name == "Engine.Vector2")
        {
            o.values.resize(o.values.size() + 1); // one more, null
            grown = true;
        }
    // Without this, a change to the class name would leave the tree untouched and the test would
    // no longer reach the case it is for.
    ASSERT_TRUE(grown);
    auto bad = f.FromDocument(tree.value, engine::TypeOf<std::shared_ptr<WithPoints>>());
    EXPECT_FALSE(bad.Ok());
    // The surrogate adds just "bag", so the class has one member while the altered record carries
    // two values.
    EXPECT_NE(bad.error.find("values for 1 members"), std::string::npos) << bad.error;
}

} // namespace

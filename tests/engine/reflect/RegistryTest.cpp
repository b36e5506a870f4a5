/*
 * Checks the run-time type registry with a small family of classes made to cover its cases. The
 * ENGINE_DEFINE_CLASS blocks describe fields and methods to a builder, and the tests then find
 * those descriptions by name and use them to read, write and call through a Component pointer.
 * Field order, access level and the DontSave mark decide what is inherited and what a checkpoint
 * captures, so changing a registration changes the expected lists below. Raw addresses are
 * compared as well, because values are reached in place inside the object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/MathTypes.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/KeyValuePair.h"
#include "engine/reflect/List.h"
#include "engine/reflect/PrimitiveTypes.h"

using namespace engine;

namespace
{

// The gap between 0 and 4 matters: a lookup that confused an enumerator's position (1) with its
// value (4) would fail.
enum class Mood : int32_t
{
    Calm,
    Angry = 4,
};
ENGINE_ENUM(Mood, "Tests.Mood", Calm, Angry = 4)

class Item
{
    ENGINE_RECORD(Item)
public:
    std::string Name;
    int Count = 0;
};

// Has one field for each access level, so the tests can tell which of them a derived class
// inherits.
class BaseThing : public Behaviour
{
    ENGINE_CLASS(BaseThing, Behaviour)
public:
    bool Active = true;

protected:
    bool _mouseOn = false;

private:
    int _secret = 0;
};

// Mixes field kinds on purpose: sequences, handles, a shared record, a math type, an enumeration
// and plain numbers. CapturedFields() lets only some of them through.
class Thing : public BaseThing
{
    ENGINE_CLASS(Thing, BaseThing)
public:
    List<std::string> Names;
    List<Handle<GameObject>> Objects;
    Array<bool, 2> Grid;
    std::shared_ptr<Item> Held;
    Vector3 Offset;
    Mood Feeling = Mood::Calm;
    int Marked = 0;
    void Poke() { ++pokes; }
    void Add(int n) { pokes += n; }
    int pokes = 0;

private:
    float _timer = 0;
};

ENGINE_DEFINE_CLASS(Item, "Tests.Item")
{
    builder.Field("Name", &Item::Name);
    builder.Field("Count", &Item::Count);
}

ENGINE_DEFINE_CLASS(BaseThing, "Tests.Things.BaseThing")
{
    builder.Field("Active", &BaseThing::Active);
    builder.Protected("_mouseOn", &BaseThing::_mouseOn);
    // The recorded access is what keeps _secret out of a derived class's InstanceFields(),
    // although FindField() still reaches it.
    builder.Private("_secret", &BaseThing::_secret);
}

ENGINE_DEFINE_CLASS(Thing, "Tests.Things.Thing")
{
    builder.Field("Names", &Thing::Names);
    builder.Field("Objects", &Thing::Objects);
    builder.Field("Grid", &Thing::Grid);
    builder.Field("Held", &Thing::Held);
    builder.Field("Offset", &Thing::Offset);
    builder.Field("Feeling", &Thing::Feeling);
    // DontSave only affects capturing; the field is still listed, found and set by name.
    builder.Field("Marked", &Thing::Marked).DontSave();
    builder.Private("_timer", &Thing::_timer);
    builder.Method("Poke", &Thing::Poke);
    builder.Method("Add", &Thing::Add);
}

// A component whose first base is not the component base, so a Component* is not the object's address.
struct Tagged
{
    virtual ~Tagged() = default;
    // Acts as a guard value: a write through a wrongly adjusted pointer could land here, so the
    // in-place test checks at its end that it is still 7.
    int64_t tag = 7;
};
class Mixed : public Tagged, public Behaviour
{
    ENGINE_CLASS(Mixed, Behaviour)
public:
    KeyValuePair<std::string, int32_t> Entry{"k", 2};
    List<int32_t> Numbers = List<int32_t>::New({4, 5});
    Mood Feeling = Mood::Angry;
};

ENGINE_DEFINE_CLASS(Mixed, "Tests.Things.Mixed")
{
    builder.Field("Entry", &Mixed::Entry);
    builder.Field("Numbers", &Mixed::Numbers);
    builder.Field("Feeling", &Mixed::Feeling);
}

// The field rule of a checkpoint, answered from the registry alone.
std::vector<std::string> CapturedFields(const ClassInfo& cls)
{
    std::vector<std::string> out;
    for (const FieldInfo* f : cls.InstanceFields())
    {
        const TypeInfo& t = *f->type;
        // A sequence needs both itself and its elements to be serialisable: Names passes with its
        // string elements, while Objects, a list of handles, does not get through.
        bool ok = t.IsSerializable();
        if (ok && (t.IsEnumerable() || t.IsCollection()))
            ok = t.ElementType().IsSerializable();
        // The mark is tested last and drops Marked, whose int type would pass.
        if (ok && !f->dontSave)
            out.push_back(f->name);
    }
    return out;
}

TEST(RegistryTest, ClassesKnowTheirFullNameAndDirectBase)
{
    const ClassInfo& thing = Thing::StaticClass();
    EXPECT_EQ(thing.FullName(), "Tests.Things.Thing");
    EXPECT_EQ(thing.Name(), "Thing");
    ASSERT_NE(thing.Base(), nullptr);
    EXPECT_EQ(thing.Base()->FullName(), "Tests.Things.BaseThing");
    // Comparing addresses works because each class has one ClassInfo, handed out by StaticClass()
    // and by the registry alike.
    EXPECT_EQ(thing.Base()->Base(), &Behaviour::StaticClass());
    EXPECT_EQ(ClassRegistry::Find("Tests.Things.Thing"), &thing);
    // FindLoose() accepts the short name, where Find() is given the full one.
    EXPECT_EQ(ClassRegistry::FindLoose("Thing"), &thing);
    EXPECT_TRUE(thing.IsComponent());
    EXPECT_FALSE(Item::StaticClass().IsComponent());
}

TEST(RegistryTest, InstanceFieldsAreOwnThenNonPrivateInheritedNearestFirst)
{
    std::vector<std::string> names;
    for (const FieldInfo* f : Thing::StaticClass().InstanceFields())
        names.push_back(f->name);
    // Own fields come in the order of the builder calls, private ones included; then the base adds
    // Active and _mouseOn but not _secret.
    EXPECT_EQ(names, (std::vector<std::string>{"Names", "Objects", "Grid", "Held", "Offset", "Feeling", "Marked",
                                               "_timer", "Active", "_mouseOn"}));
    EXPECT_EQ(Thing::StaticClass().FindField("_mouseOn")->access, Access::Protected);
    // Scene data may still set a private base field by name.
    EXPECT_NE(Thing::StaticClass().FindField("_secret"), nullptr);
}

TEST(RegistryTest, CaptureRuleTakesSerialisableFieldsAndSequencesOfThem)
{
    // Of the ten instance fields, Objects, Offset and Marked drop out, which leaves seven in their
    // original order.
    EXPECT_EQ(CapturedFields(Thing::StaticClass()),
              (std::vector<std::string>{"Names", "Grid", "Held", "Feeling", "_timer", "Active", "_mouseOn"}));
    EXPECT_EQ(TypeOf<std::string>().ElementType().Name(), "System.String");
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the template brackets.
    EXPECT_EQ((TypeOf<Array<bool, 2>>().Rank()), 2);
}

TEST(RegistryTest, ReferenceValuesAreSharedWithTheField)
{
    Thing t;
    t.Names = List<std::string>::New({"a"});
    const FieldInfo* f = Thing::StaticClass().FindField("Names");
    // The Value refers to the same list and not to a copy, so the "b" added afterwards counts. The
    // list must be assigned before this call, since a later assignment would put a different list
    // in the field.
    Value snapshot = f->Get(&t);
    t.Names.Add("b");
    EXPECT_EQ(snapshot.Type()->Count(snapshot), 2u) << "a snapshot sees changes until it is written";
    EXPECT_EQ(snapshot.Identity(), t.Names.Identity());

    // Setting with conversion: a number of another type, an enumeration by value.
    EXPECT_TRUE(Thing::StaticClass().FindField("Marked")->Set(static_cast<Component*>(&t), Value::From<int64_t>(9)));
    EXPECT_EQ(t.Marked, 9);
    EXPECT_FALSE(
        (Thing::StaticClass().FindField("Marked")->Set(static_cast<Component*>(&t), Value::From<std::string>("x"))));
    // A number no whole number holds, as a damaged save may carry, still gives a defined one.
    for (double bad : {std::nan(""), 1e300, -std::numeric_limits<double>::infinity()})
    {
        // Starts at 1 so that an untouched output is noticed. A plain cast of these doubles would
        // be undefined behaviour, so ToInt64() has to settle on the smallest int64 for all three.
        int64_t n = 1;
        EXPECT_TRUE(Value::From<double>(bad).ToInt64(n));
        EXPECT_EQ(n, std::numeric_limits<int64_t>::min()) << bad;
    }
}

TEST(RegistryTest, FieldsAreReachedInPlace)
{
    Thing t;
    t.Held = std::make_shared<Item>();
    // Address, Get and Set all take the component base pointer and find the field's place in the
    // full object from it.
    Component* self = &t;
    const ClassInfo& cls = Thing::StaticClass();
    // Own fields, and base fields through the base's own descriptions.
    const std::vector<std::pair<const char*, const void*>> cases = {
        {"Names", &t.Names}, {"Grid", &t.Grid},     {"Held", &t.Held},       {"Offset", &t.Offset},
        {"Feeling", &t.Feeling}, {"_timer", nullptr}, {"Active", &t.Active}, {"Marked", &t.Marked},
    };
    for (const auto& [name, expected] : cases)
    {
        const FieldInfo* f = cls.FindField(name);
        ASSERT_NE(f, nullptr) << name;
        const void* at = f->Address(static_cast<const Component*>(self));
        // _timer is private and cannot be named in the table, so its null entry skips the address
        // check but still runs Get and Set.
        if (expected)
        {
            EXPECT_EQ(at, expected) << name;
        }
        // Get and Set go through the same place.
        Value v = f->Get(self);
        EXPECT_EQ(v.Type(), f->type) << name;
        EXPECT_TRUE(f->Set(self, v)) << name;
    }
    EXPECT_EQ(TypeOf<std::shared_ptr<Item>>().IdentityAt(&t.Held), t.Held.get());

    Mixed m;
    Component* mixed = &m;
    // Both sides are cast to void* because comparing the typed pointers would convert one to the
    // other and always find them equal.
    ASSERT_NE(static_cast<void*>(mixed), static_cast<void*>(&m)) << "the case needs a pointer adjustment";
    const FieldInfo* entry = Mixed::StaticClass().FindField("Entry");
    ASSERT_EQ(entry->Address(mixed), &m.Entry);
    // The cast is unchecked and holds only because Entry is declared as a KeyValuePair.
    const auto& pair = static_cast<const PairTypeBase&>(*entry->type);
    EXPECT_EQ(*static_cast<const std::string*>(pair.KeyAt(&m.Entry)), "k");
    EXPECT_EQ(pair.ValueAccessOf().load(pair.ValueAt(&m.Entry)).Get<int32_t>(), 2);
    EXPECT_TRUE(pair.KeyAccess().store(&m.Entry.key, Value::From<std::string>("j")));
    // A refused store must leave the key alone, which the next line confirms by finding "j" again.
    EXPECT_FALSE(pair.KeyAccess().store(&m.Entry.key, Value::From<int32_t>(1))) << "a value of another type";
    EXPECT_EQ(m.Entry.key, "j");

    const FieldInfo* numbers = Mixed::StaticClass().FindField("Numbers");
    Value list = numbers->Get(mixed);
    EXPECT_EQ(numbers->type->IdentityAt(numbers->Address(mixed)), m.Numbers.Identity());
    EXPECT_EQ(numbers->type->ElementAddress(list, 1), &m.Numbers.Items()[1]);
    // The list holds two elements, so index 2 is the first one out of range and gives null instead
    // of an address past the end.
    EXPECT_EQ(numbers->type->ElementAddress(list, 2), nullptr);
    EXPECT_EQ(numbers->type->ElementAccess()->load(&m.Numbers.Items()[0]).Get<int32_t>(), 4);
    EXPECT_EQ(static_cast<const EnumTypeBase&>(TypeOf<Mood>()).NumberAt(&m.Feeling), 4);
    // An enumeration field accepts a plain number: 0 becomes Calm, replacing the initial Angry.
    EXPECT_TRUE(Mixed::StaticClass().FindField("Feeling")->Set(mixed, Value::From<int32_t>(0)));
    EXPECT_EQ(m.Feeling, Mood::Calm);
    EXPECT_EQ(m.tag, 7) << "the other base is untouched";
}

TEST(RegistryTest, MethodsAreCalledByName)
{
    Thing t;
    // A method without parameters is called with an empty Value. Poke adds 1 and Add adds 5, hence
    // the 6 below.
    Thing::StaticClass().FindMethod("Poke")->invoke(static_cast<Component*>(&t), {});
    Thing::StaticClass().FindMethod("Add")->invoke(static_cast<Component*>(&t), Value::From<int32_t>(5));
    EXPECT_EQ(t.pokes, 6);
    EXPECT_EQ(EnumName(Mood::Angry), "Angry");
    EXPECT_EQ(TypeOf<Mood>().Name(), "Tests.Mood");
}

} // namespace

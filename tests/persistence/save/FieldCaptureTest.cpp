// Which components and fields a checkpoint takes, the record of one object, and identities given
// at run time.

#include <gtest/gtest.h>

#include <regex>

#include "core/inventory/HandObjectPlaceLightup.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "persistence/save/FieldCapture.h"
#include "persistence/save/ObjectIdentifier.h"
#include "persistence/save/SaveLoadMenu.h"
#include "tests/persistence/save/SaveTestComponents.h"
#include "tests/support/EngineTest.h"

namespace
{
using engine::GameObject;
using namespace save_test;

// Keeps the order in which FieldCapture::Fields gives the fields, because the tests compare that
// order as well as the names.
std::vector<std::string> FieldNames(const engine::ClassInfo& cls)
{
    std::vector<std::string> out;
    for (const engine::FieldInfo* f : FieldCapture::Fields(cls))
        out.push_back(f->name);
    return out;
}

// The choice is made from class information alone, so this test needs no engine fixture and
// creates no objects.
TEST(FieldCapture, OnlyClassesDerivedDirectlyFromACapturedBaseAreTaken)
{
    struct Case
    {
        const engine::ClassInfo& cls;
        bool taken;
    };
    // DerivedHolder and FloorItem are refused although Holder and InventoryOnFloorObject are
    // taken. The engine's renderer and transform and the Component base itself are refused too.
    const Case cases[] = {
        {Holder::StaticClass(), true},
        {ObjectIdentifier::StaticClass(), true},
        {Clickable::StaticClass(), true},
        {InventoryOnFloorObject::StaticClass(), true},
        {HandObjectPlaceLightup::StaticClass(), true},
        {DerivedHolder::StaticClass(), false},
        {FloorItem::StaticClass(), false},
        {engine::SpriteRenderer::StaticClass(), false},
        {engine::Transform::StaticClass(), false},
        {engine::Component::StaticClass(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldCapture::TakesComponent(c.cls), c.taken) << c.cls.FullName();
}

TEST(FieldCapture, SerialisableUnmarkedFieldsAreTakenInReflectionOrder)
{
    // The positions matter beyond this test: the record test below reads Count at 0, Seen at 3,
    // Item at 5 and _hidden at 7. A new captured field placed before one of these shifts them.
    EXPECT_EQ(FieldNames(Holder::StaticClass()),
              (std::vector<std::string>{"Count", "Time", "Label", "Seen", "Order", "Item", "Extra", "_hidden"}));
    // Inherited: the base's serialisable fields; its edge and transform references and its marked
    // fields are not.
    EXPECT_EQ(FieldNames(Clickable::StaticClass()),
              (std::vector<std::string>{"Uses", "Active", "DropActive", "Usable", "EdgeT", "_mouseOn", "IgnoreHands"}));
    EXPECT_EQ(FieldNames(ObjectIdentifier::StaticClass()),
              (std::vector<std::string>{"name", "prefabName", "id", "idParent", "dontSave", "SavePosition"}));
    // FindField follows the same rule as Fields: a field that is not captured is not found by name
    // either, so Scratch, absent from the list above, gives null.
    EXPECT_EQ(FieldCapture::FindField(Holder::StaticClass(), "Scratch"), nullptr);
    EXPECT_EQ(FieldCapture::FindField(HandObjectPlaceLightup::StaticClass(), "KeyToObjectHolder"), nullptr);
    ASSERT_NE(FieldCapture::FindField(Clickable::StaticClass(), "_mouseOn"), nullptr);
}

// Objects need a scene to be created in, so one is opened before each test. Identified then builds
// the objects that carry an identity.
class PackTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Location_1");
    }

    // Makes an object with a known identity, under the parent if one is given. It leaves idParent
    // alone, so a parent identity that turns up in a record must have been worked out from the
    // hierarchy.
    static GameObject* Identified(const std::string& name, const std::string& id, GameObject* parent = nullptr)
    {
        GameObject* o = GameObject::Create(name);
        if (parent)
            o->GetTransform()->SetParent(parent->GetTransform(), false);
        auto* identity = o->AddComponent<ObjectIdentifier>();
        identity->id = id;
        identity->prefabName = "Props/" + name;
        return o;
    }
};

TEST_F(PackTest, AnObjectIsRecordedWithItsIdentityTransformAndCapturedComponents)
{
    GameObject* root = Identified("Room", "room-id");
    GameObject* plain = GameObject::Create("Plain");
    GameObject* lever = Identified("Lever", "lever-id", root);
    // The renderer here and the DerivedHolder below are added in order to be left out: the record
    // must hold three components, in the order they were added, with no gaps for the skipped ones.
    lever->AddComponent<engine::SpriteRenderer>();
    auto* holder = lever->AddComponent<Holder>();
    holder->Count = 3;
    holder->Seen.Add("Screen_1");
    holder->Item = std::make_shared<InventoryObject>();
    lever->AddComponent<DerivedHolder>();
    lever->AddComponent<Clickable>()->Active = false;
    lever->GetTransform()->SetLocalPosition({1, 2, 0});
    lever->GetTransform()->SetLocalScale({2, 2, 1});
    // Moving the parent separates the two positions in the record: the lever's local x stays 1,
    // while its world x becomes 10 + 1 = 11.
    root->GetTransform()->SetPosition({10, 0, 0});
    lever->SetActive(false);
    // This object has a parent, but the parent carries no ObjectIdentifier, so there is no
    // identity to record for it.
    GameObject* orphan = Identified("Orphan", "orphan-id", plain);

    auto record = SaveLoadMenu::PackGameObject(lever);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->name, "Lever");
    EXPECT_EQ(record->id, "lever-id");
    EXPECT_EQ(record->prefabName, "Props/Lever");
    EXPECT_EQ(record->idParent, "room-id");
    EXPECT_EQ(record->Parent.Get(), root->GetTransform());
    EXPECT_FALSE(record->active);
    EXPECT_EQ(record->position.x, 11.0f);
    EXPECT_EQ(record->localPosition.x, 1.0f);
    EXPECT_EQ(record->localScale.x, 2.0f);
    ASSERT_EQ(record->objectComponents.Length(), 3u) << "identity, holder, clickable";
    EXPECT_EQ(record->objectComponents[0]->componentName, "ObjectIdentifier");
    EXPECT_EQ(record->objectComponents[1]->componentName, "SaveTests.Holder");
    EXPECT_EQ(record->objectComponents[2]->componentName, "SaveTests.Clickable");
    // Only the object was switched off, not the Holder itself, and the component's record still
    // reads inactive.
    EXPECT_FALSE(record->objectComponents[1]->active);

    // Values are the fields' own objects: a later change to the list shows in the record.
    const auto& fields = record->objectComponents[1]->fields;
    EXPECT_EQ(fields[0].key, "Count");
    EXPECT_EQ(fields[0].value.Get<int>(), 3);
    // The list is taken out of the record before the second Add. It counts 2 afterwards because it
    // shares its storage with the component's list. Code that needs a frozen state must encode the
    // record before the scene goes on changing.
    auto seen = fields[3].value.Get<engine::List<std::string>>();
    holder->Seen.Add("Screen_2");
    EXPECT_EQ(seen.Count(), 2u);
    EXPECT_EQ(fields[5].value.Get<InventoryObjectRef>(), holder->Item);
    EXPECT_EQ(fields[7].key, "_hidden");
    EXPECT_EQ(record->objectComponents[2]->fields[1].key, "Active");
    EXPECT_FALSE(record->objectComponents[2]->fields[1].value.Get<bool>(true));

    // The parent identity is an optional, and having no value differs from holding an empty
    // string. Both ways of lacking one, no parent and a parent without identity, must leave it
    // unset.
    EXPECT_FALSE(SaveLoadMenu::PackGameObject(root)->idParent.has_value()) << "no parent";
    EXPECT_FALSE(SaveLoadMenu::PackGameObject(orphan)->idParent.has_value()) << "a parent without identity";

    // Cleared so that the message found below can only come from the call with null.
    Logs().Clear();
    EXPECT_FALSE(SaveLoadMenu::PackGameObject(nullptr));
    EXPECT_TRUE(Logs().Contains(" no go! "));
}

TEST_F(PackTest, ANewIdentityIsAGuidAndRenewsTheIdentifiedActiveDescendants)
{
    // Top starts with an empty identity under a parent that has one, and its descendants start
    // with readable identities, so any renewal shows as a change to a guid.
    GameObject* top = Identified("Top", "", Identified("Scene root", "root-id"));
    GameObject* child = Identified("Child", "child-id", top);
    GameObject* grandchild = Identified("Grandchild", "grandchild-id", child);
    GameObject* hidden = Identified("Hidden", "hidden-id", top);
    // Must come before SetID, which passes over descendants that are inactive at the time of the
    // call.
    hidden->SetActive(false);

    auto* identity = top->GetComponent<ObjectIdentifier>();
    identity->SetID();
    // The pattern is a random (version 4) guid in lower case: the third group starts with 4 and
    // the fourth with 8, 9, a or b.
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(identity->id, guid)) << identity->id;
    for (GameObject* o : {child, grandchild})
    {
        auto* d = o->GetComponent<ObjectIdentifier>();
        EXPECT_TRUE(std::regex_match(d->id, guid)) << o->Name();
        // The grandchild is checked against Top's new identity too, although its direct parent is
        // Child: SetID gives its own identity as idParent to every descendant it renews.
        EXPECT_EQ(d->idParent, identity->id) << o->Name();
    }
    // Each descendant draws a guid of its own. A shared one would make two objects answer to the
    // same identity.
    EXPECT_NE(child->GetComponent<ObjectIdentifier>()->id, grandchild->GetComponent<ObjectIdentifier>()->id);
    EXPECT_EQ(hidden->GetComponent<ObjectIdentifier>()->id, "hidden-id") << "inactive descendants keep theirs";

    // An object with no parent, an empty identity and a leftover idParent: getting a new identity
    // must also clear the leftover.
    GameObject* loose = Identified("Loose", "");
    loose->GetComponent<ObjectIdentifier>()->idParent = "stale";
    E().Step(); // Start gives an empty identity a new one; a set one stays
    EXPECT_TRUE(std::regex_match(loose->GetComponent<ObjectIdentifier>()->id, guid));
    EXPECT_EQ(loose->GetComponent<ObjectIdentifier>()->idParent, "") << "no parent: no parent identity";
    EXPECT_EQ(child->GetComponent<ObjectIdentifier>()->idParent, identity->id);
}

} // namespace

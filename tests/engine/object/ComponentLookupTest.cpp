/*
 * Builds objects that carry colliders, behaviours and an interface, then checks which component a
 * lookup by type returns. A lookup walks components in the order they were added and accepts
 * derived classes. Types with a class record are matched through it, others by their C++ type. The
 * second test checks the ancestry of the records directly, through IsSubclassOf.
 */
#include <gtest/gtest.h>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/MouseHandler.h"
#include "engine/reflect/ClassBuilder.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// The base of the small family below; its record is the parent of Button's.
class Shape : public Behaviour
{
    ENGINE_CLASS(Shape, Behaviour)
};
ENGINE_DEFINE_CLASS(Shape, "Tests.Lookup.Shape") {}

// Adds an interface beside its registered base.
class Button : public Shape, public MouseHandler
{
    ENGINE_CLASS(Button, Shape)
};
ENGINE_DEFINE_CLASS(Button, "Tests.Lookup.Button") {}

// A subclass without a class record of its own: its record is its base's.
class PlainButton : public Button
{
};

class ComponentLookupTest : public testing_support::EngineTest
{
};

TEST_F(ComponentLookupTest, FindsTheFirstComponentOfTheClassOrOfADerivedClass)
{
    // The expectations rest on this order of adding: box before circle, and shape before button
    // before plain. The Transform is there from creation, so it comes ahead of them all.
    GameObject* o = GameObject::Create("O");
    auto* box = o->AddComponent<BoxCollider2D>();
    auto* shape = o->AddComponent<Shape>();
    auto* button = o->AddComponent<Button>();
    auto* plain = o->AddComponent<PlainButton>();
    auto* circle = o->AddComponent<CircleCollider2D>();

    EXPECT_EQ(o->GetComponent<Transform>(), o->GetTransform());
    EXPECT_EQ(o->GetComponent<Component>(), o->GetTransform());
    EXPECT_EQ(o->GetComponent<Collider2D>(), box);
    EXPECT_EQ(o->GetComponent<CircleCollider2D>(), circle);
    // The box was added earlier but is no Behaviour, so the search goes past it to the shape.
    EXPECT_EQ(o->GetComponent<Behaviour>(), shape);
    EXPECT_EQ(o->GetComponent<Button>(), button);
    // Interfaces and classes without a record of their own are matched by their C++ type.
    EXPECT_EQ(o->GetComponent<MouseHandler>(), button);
    // The button comes first and has the same class record as plain, so a match by record alone
    // would return the button here.
    EXPECT_EQ(o->GetComponent<PlainButton>(), plain);
    EXPECT_EQ(o->GetComponent<const Button>(), button);

    EXPECT_EQ(o->GetComponents<Collider2D>(), (std::vector<Collider2D*>{box, circle}));
    EXPECT_EQ(o->GetComponents<Shape>(), (std::vector<Shape*>{shape, button, plain}));
    EXPECT_EQ(o->GetComponents<MouseHandler>(), (std::vector<MouseHandler*>{button, plain}));
    EXPECT_EQ(o->GetComponents<PlainButton>(), (std::vector<PlainButton*>{plain}));
    EXPECT_EQ(GameObject::Create("Empty")->GetComponent<Shape>(), nullptr);
}

TEST_F(ComponentLookupTest, ClassRecordsKnowTheirWholeLineage)
{
    struct Case
    {
        const ClassInfo& cls;
        const ClassInfo& other;
        bool subclass;
    };
    // A class counts as a subclass of itself, and the relation runs upwards only: Button is a
    // Shape, but Shape is not a Button. Siblings such as the two colliders are unrelated.
    const Case cases[] = {
        {Button::StaticClass(), Button::StaticClass(), true},
        {Button::StaticClass(), Shape::StaticClass(), true},
        {Button::StaticClass(), Behaviour::StaticClass(), true},
        {Button::StaticClass(), Component::StaticClass(), true},
        {Shape::StaticClass(), Button::StaticClass(), false},
        {Component::StaticClass(), Transform::StaticClass(), false},
        {BoxCollider2D::StaticClass(), CircleCollider2D::StaticClass(), false},
        {BoxCollider2D::StaticClass(), Behaviour::StaticClass(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cls.IsSubclassOf(c.other), c.subclass) << c.cls.FullName() << " of " << c.other.FullName();
}

} // namespace

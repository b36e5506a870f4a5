/*
 * Checks how a single component of a class is found, cached and created through Instance, and how
 * FindObjectOfType keeps up with components that come and go. Manager registers itself in Awake,
 * while Unregistered never does, so finding it takes a real search. Destruction is carried out by
 * Step, so the tests step the engine before they expect an object to be gone. Both hits and misses
 * are remembered, and most checks ask again after a change that makes the remembered answer stale.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/object/Behaviour.h"
#include "engine/object/ComponentCensus.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class Manager : public Behaviour
{
    ENGINE_CLASS(Manager, Behaviour)
public:
    // Register returns true for the component that becomes the instance and false for a later one,
    // which is then destroyed. Awake runs inside AddComponent, so the flag can be read straight
    // after it.
    void Awake() override { registered = Instance<Manager>::Register(this); }
    bool registered = false;
};
ENGINE_DEFINE_CLASS(Manager, "Tests.Manager") {}

// A manager that never registers: only a search finds it.
class Unregistered : public Behaviour
{
    ENGINE_CLASS(Unregistered, Behaviour)
};
ENGINE_DEFINE_CLASS(Unregistered, "Tests.Unregistered") {}

using InstanceTest = testing_support::EngineTest;

TEST_F(InstanceTest, FindCachesAndSearchesAgainAfterDestruction)
{
    E().Scenes().CreateScene("S");
    EXPECT_EQ(Instance<Manager>::Find(), nullptr);
    Manager* first = GameObject::Create("First")->AddComponent<Manager>();
    EXPECT_EQ(Instance<Manager>::Find(), first);

    // A later one destroys itself; the first stays.
    Manager* second = GameObject::Create("Second")->AddComponent<Manager>();
    EXPECT_TRUE(first->registered);
    EXPECT_FALSE(second->registered);
    // The duplicate is still there until the frame ends; this step removes it together with its
    // object.
    E().Step();
    EXPECT_EQ(GameObject::Find("Second"), nullptr);

    Engine::Destroy(first->GetGameObject());
    E().Step();
    // Third can take the place only because first is gone; a cache still holding first would turn
    // it away.
    Manager* third = GameObject::Create("Third")->AddComponent<Manager>();
    EXPECT_EQ(Instance<Manager>::Find(), third);
}

// A search that found nothing is not run again until something could have changed its answer.
TEST_F(InstanceTest, AMissIsSearchedAgainOnceAComponentIsAddedOrAnObjectMoves)
{
    E().Scenes().CreateScene("S");
    struct Case
    {
        const char* what;
        std::function<void()> before;      // run before the miss
        // Makes the component findable and returns it, as the answer the next Find must give.
        std::function<Unregistered*()> appear;
    };
    // Shared by the lambdas through capture by reference: a case's before sets it and its appear
    // uses it.
    GameObject* held = nullptr;
    const Case cases[] = {
        {"added to a new object", [] {}, [] { return GameObject::Create("New")->AddComponent<Unregistered>(); }},
        {"added to an object that was there", [&] { held = GameObject::Create("There"); },
         [&] { return held->AddComponent<Unregistered>(); }},
        {"taken from under an object being destroyed",
         [&] {
             GameObject* doomed = GameObject::Create("Doomed");
             // Doomed is marked first and the child is put under it afterwards, so the child is
             // hidden only by its parent. Moving it out before any step makes it findable again
             // without a component being added, so a remembered miss has to give way to a change
             // of parent too.
             Engine::Destroy(doomed);
             held = GameObject::Create("Child");
             held->AddComponent<Unregistered>();
             held->GetTransform()->SetParent(doomed->GetTransform());
         },
         [&] {
             held->GetTransform()->SetParent(nullptr);
             return held->GetComponent<Unregistered>();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.before();
        EXPECT_EQ(Instance<Unregistered>::Find(), nullptr);
        // The second call is the one a remembered miss can answer; the component appears only
        // after that.
        EXPECT_EQ(Instance<Unregistered>::Find(), nullptr);
        Unregistered* u = c.appear();
        EXPECT_EQ(Instance<Unregistered>::Find(), u);
        // Clears the scene so that the next case starts with a miss again. The list is a copy, so
        // the loop does not depend on what Destroy does to the scene's own list.
        std::vector<GameObject*> roots = E().Scenes().GetActiveScene()->RootObjects();
        for (GameObject* root : roots)
            Engine::Destroy(root);
        E().Step();
    }
}

// A search for a class no object carries answers at once; the count behind that follows components
// added, removed on their own and removed with their object, and a subclass counts for its base.
class SpecialManager : public Unregistered
{
    ENGINE_CLASS(SpecialManager, Unregistered)
};
ENGINE_DEFINE_CLASS(SpecialManager, "Tests.SpecialManager") {}

TEST_F(InstanceTest, FindObjectOfTypeFollowsComponentsComingAndGoing)
{
    E().Scenes().CreateScene("S");
    EXPECT_EQ(FindObjectOfType<Unregistered>(true), nullptr);
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(root->GetTransform());
    auto* special = child->AddComponent<SpecialManager>();
    EXPECT_EQ(FindObjectOfType<Unregistered>(true), special);
    EXPECT_EQ(FindObjectOfType<SpecialManager>(true), special);

    // The first one of a root that is going is passed over for the next one there.
    auto* later = GameObject::Create("Later")->AddComponent<Unregistered>();
    later->GetTransform()->SetParent(root->GetTransform());
    // Only the component is destroyed here; its object Child stays. Both searches must pass over
    // it at once, before the step that removes it.
    Engine::Destroy(special);
    EXPECT_EQ(FindObjectOfType<Unregistered>(true), later);
    EXPECT_EQ(FindObjectsOfType<Unregistered>(true), std::vector<Unregistered*>{later});
    E().Step();
    EXPECT_EQ(FindObjectOfType<SpecialManager>(true), nullptr);
    EXPECT_TRUE(FindObjectsOfType<SpecialManager>(true).empty());

    // Later goes with its root, which brings the count for Unregistered back to zero.
    Engine::Destroy(root);
    E().Step();
    EXPECT_EQ(ComponentsOfClass(Unregistered::StaticClass()), 0u);
    EXPECT_EQ(FindObjectOfType<Unregistered>(true), nullptr);
    // Adding a SpecialManager must raise the count of its base as well, or the search for
    // Unregistered would stop at zero and miss it.
    auto* again = GameObject::Create("Again")->AddComponent<SpecialManager>();
    EXPECT_EQ(FindObjectOfType<Unregistered>(true), again);
}

TEST_F(InstanceTest, CreatedOnDemandAndKeptAcrossLoads)
{
    // No manager exists yet, so one is made on an object named after the class and put in the kept
    // scene, which is why the load below leaves it alone.
    Manager* m = Instance<Manager>::GetOrCreate();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Name(), "Manager");
    EXPECT_EQ(m->GetGameObject()->GetScene(), E().Scenes().KeptScene());
    E().Scenes().LoadScene("Demo");
    E().Step();
    EXPECT_EQ(Instance<Manager>::GetOrCreate(), m);
}

TEST_F(InstanceTest, TheCacheReadsEmptyWhenTheEngineIsGone)
{
    Instance<Manager>::GetOrCreate();
    UseContent(testing_support::SourceDir() + "/content");
    // Peek is asked because GetOrCreate would make a new manager and so hide a stale pointer.
    EXPECT_EQ(Instance<Manager>::Peek(), nullptr);
}

} // namespace

#include <gtest/gtest.h>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class Manager : public Behaviour
{
    ENGINE_CLASS(Manager, Behaviour)
public:
    void Awake() override { registered = Instance<Manager>::Register(this); }
    bool registered = false;
};
ENGINE_DEFINE_CLASS(Manager, "Tests.Manager") {}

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
    E().Step();
    EXPECT_EQ(GameObject::Find("Second"), nullptr);

    Engine::Destroy(first->GetGameObject());
    E().Step();
    Manager* third = GameObject::Create("Third")->AddComponent<Manager>();
    EXPECT_EQ(Instance<Manager>::Find(), third);
}

TEST_F(InstanceTest, CreatedOnDemandAndKeptAcrossLoads)
{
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
    EXPECT_EQ(Instance<Manager>::Peek(), nullptr);
}

} // namespace

/*
 * Checks when components get their lifecycle calls and what becomes of objects when they are
 * loaded, switched, moved in the hierarchy or destroyed. Recorder components write each call to
 * one shared journal, and the tests compare it with the exact expected order. SetUp writes two
 * small scenes and points the engine at them. LoadScene and Destroy take effect during Step, while
 * SetActive and SetEnabled make their calls at once. Tests therefore clear the journal after
 * loading and compare it before and after a step.
 */
#include <gtest/gtest.h>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Journal.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace
{

class LifecycleTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The journal outlives a test, so entries of an earlier one would otherwise stand in
        // front.
        Journal().clear();
        _content = testing_support::TempDir("content");
        // B has two recorders, the second disabled and labelled B-late so that its entries can be
        // told apart. Hidden is inactive, so its recorder stays silent until the object is
        // activated.
        testing_support::WriteFile(_content + "/scenes/First.json", R"({"objects": [
            {"name": "A", "components": [{"type": "Tests.Recorder"}],
             "children": [{"name": "A1", "components": [{"type": "Tests.Recorder"}]}]},
            {"name": "B", "components": [{"type": "Tests.Recorder"}, {"type": "Tests.Recorder", "enabled": false,
                                          "fields": {"Label": "B-late"}}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Tests.Recorder"}]}
        ]})");
        testing_support::WriteFile(_content + "/scenes/Second.json",
                                   R"({"objects": [{"name": "C", "components": [{"type": "Tests.Recorder"}]}]})");
        UseContent(_content);
    }
    std::string _content;
};

TEST_F(LifecycleTest, SceneLoadRunsAwakeEnableDepthFirstThenStartsBeforeFirstUpdate)
{
    bool loadedSeen = false;
    // The handler writes to the same journal, which shows where the signal falls: after every
    // Awake and OnEnable of the scene and before the first Start.
    E().Scenes().sceneLoaded.Add([&](Scene& s, LoadSceneMode) {
        loadedSeen = true;
        Journal().push_back("loaded " + s.Name());
    });
    E().Scenes().LoadScene("First");
    E().Step();
    ASSERT_TRUE(loadedSeen);
    // Each component is enabled right after its own Awake, and a parent comes before its child.
    // B-late is disabled but sits on an active object, so it wakes without OnEnable or Start.
    std::vector<std::string> expected = {"A.Awake",  "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake", "B.OnEnable",
                                         "B-late.Awake", "loaded First", "A.Start", "A1.Start",  "B.Start"};
    EXPECT_EQ(Journal(), expected);

    // A component enabled late starts on the next frame, before its first update.
    Journal().clear();
    GameObject* b = GameObject::Find("B");
    // Components come in the order of the scene file, so index 1 is B-late.
    auto late = b->GetComponents<Recorder>()[1];
    late->RecordUpdates = true;
    late->SetEnabled(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B-late.OnEnable"}));
    E().Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B-late.OnEnable", "B-late.Start", "B-late.Update", "B-late.LateUpdate"}));
}

TEST_F(LifecycleTest, SingleLoadDestroysOldSceneButKeepsSurvivors)
{
    E().Scenes().LoadScene("First");
    E().Step();
    GameObject* a = GameObject::Find("A");
    // A1 is kept along with its parent, so neither of them writes anything during the load.
    a->DontDestroyOnLoad();
    // A handle reads as empty once its object is gone, where a plain pointer would dangle.
    Handle<GameObject> b = GameObject::Find("B");
    Journal().clear();

    E().Scenes().LoadScene("Second");
    E().Step();
    // B and the inactive object go (only awoken components get OnDestroy); A survives; C loads.
    std::vector<std::string> expected = {"B.OnDisable", "B.OnDestroy", "B-late.OnDestroy", "C.Awake", "C.OnEnable",
                                         "C.Start"};
    EXPECT_EQ(Journal(), expected);
    EXPECT_FALSE(b);
    ASSERT_NE(GameObject::Find("A"), nullptr);
    EXPECT_EQ(GameObject::Find("A/A1")->GetScene(), E().Scenes().KeptScene());
    EXPECT_EQ(E().Scenes().GetActiveScene()->Name(), "Second");
}

TEST_F(LifecycleTest, ActivationInsideACallIsSynchronousAndDestructionWaitsForFrameEnd)
{
    E().Scenes().LoadScene("First");
    E().Step();
    Journal().clear();

    GameObject* hidden = GameObject::Find("Hidden");
    EXPECT_EQ(hidden, nullptr) << "inactive objects are not found";
    Scene* scene = E().Scenes().GetActiveScene();
    // Roots come in file order, A, B, Hidden; A1 is a child and does not count, so Hidden is at
    // index 2.
    hidden = scene->RootObjects()[2];
    hidden->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Hidden.Awake", "Hidden.OnEnable"}));

    Handle<GameObject> a = GameObject::Find("A");
    Handle<Transform> a1 = GameObject::Find("A1")->GetTransform();
    Journal().clear();
    Engine::Destroy(a.Get());
    EXPECT_TRUE(a) << "destruction happens at the end of the frame";
    EXPECT_EQ(GameObject::Find("A"), nullptr) << "objects being destroyed are not found";
    E().Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(a1) << "children go with their parent";
    // Hidden was enabled before the step, so its Start comes first and the destruction follows at
    // the end of the frame. The whole subtree is disabled before any of it gets OnDestroy, parent
    // first both times.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Hidden.Start", "A.OnDisable", "A1.OnDisable", "A.OnDestroy",
                                                   "A1.OnDestroy"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivationDoesNotAwakeTwice)
{
    E().Scenes().LoadScene("First");
    E().Step();
    GameObject* a = GameObject::Find("A");
    Journal().clear();
    a->SetActive(false);
    // A1's own active flag was not touched; an inactive parent is enough to hide it.
    EXPECT_FALSE(GameObject::Find("A1") != nullptr);
    a->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.OnDisable", "A1.OnDisable", "A.OnEnable", "A1.OnEnable"}));
    E().Step();
    // Still the four entries from above: the step added no Start.
    EXPECT_EQ(Journal().size(), 4u) << "Start runs once per component";
}

TEST_F(LifecycleTest, HierarchyAndWorldTransforms)
{
    Scene* s = E().Scenes().CreateScene("T");
    GameObject* parent = GameObject::Create("P", s);
    GameObject* child = GameObject::Create("C", s);
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 1});
    child->GetTransform()->SetPosition({12, 2, 0});
    // Parenting keeps the world place, so the local position is worked out anew: (12 - 10, 2 - 0)
    // divided by the scale 2 gives (1, 1). The child also leaves the scene's list of roots.
    child->GetTransform()->SetParent(parent->GetTransform());
    EXPECT_EQ(s->RootObjects().size(), 1u);
    Vector3 local = child->GetTransform()->localPosition();
    EXPECT_FLOAT_EQ(local.x, 1.0f);
    EXPECT_FLOAT_EQ(local.y, 1.0f);
    // The child keeps its local (1, 1). Scaled by 2 it is (2, 2), a quarter turn makes that (-2,
    // 2), and adding the parent's (10, 0) gives (8, 2).
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    Vector3 world = child->GetTransform()->position();
    EXPECT_NEAR(world.x, 8.0f, 1e-4);
    EXPECT_NEAR(world.y, 2.0f, 1e-4);
    EXPECT_EQ(GameObject::Find("P/C"), child);
    // The search begins at the object itself, so the child's own Transform wins over its parent's.
    EXPECT_EQ(child->GetComponentInParent<Transform>(), child->GetTransform());
}

} // namespace

namespace
{

// Two classes that record their starts; the second asks to start first.
class StartsLate : public engine::Behaviour
{
    ENGINE_CLASS(StartsLate, engine::Behaviour)

public:
    // Writes the object's name and not the class, so two objects with the same component can be
    // told apart.
    void Start() override { testing_support::Journal().push_back(GetGameObject()->Name() + ".Start"); }
};
class StartsEarly : public StartsLate
{
    ENGINE_CLASS(StartsEarly, StartsLate)
};

} // namespace

ENGINE_DEFINE_CLASS(StartsLate, "Tests.StartsLate") {}
// A lower order starts first; StartsLate sets none, and -5 puts this class ahead of it.
ENGINE_DEFINE_CLASS(StartsEarly, "Tests.StartsEarly") { builder.ExecutionOrder(-5); }

namespace
{

TEST_F(LifecycleTest, ComponentsEnabledTogetherStartInExecutionOrder)
{
    // Early is created between the other two, so it can come first only through its order. Late1
    // and Late2 have equal orders and keep the order in which they were created.
    Journal().clear();
    GameObject::Create("Late1")->AddComponent<StartsLate>();
    GameObject::Create("Early")->AddComponent<StartsEarly>();
    GameObject::Create("Late2")->AddComponent<StartsLate>();
    E().Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Early.Start", "Late1.Start", "Late2.Start"}));
}

} // namespace

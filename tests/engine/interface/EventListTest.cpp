/*
 * Drives EventList through both ways a list gets its entries: persistent calls, read from scene
 * JSON or bound with AddPersistentCall, and listeners added in code. Load builds a scene in which
 * Gun carries a Shooter that records what reaches it, and returns the Bindings of Button, whose
 * lists the tests invoke. Operations are looked up by the names registered in the class
 * definitions, so the strings in the JSON must match those.
 */
#include <gtest/gtest.h>

#include "engine/interface/EventList.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class Shooter : public Behaviour
{
    ENGINE_CLASS(Shooter, Behaviour)
public:
    void Shoot() { ++shots; }
    void SetState(int s) { states.push_back(s); }
    void OnSoundSet(float v) { volume = v; }
    int shots = 0;
    std::vector<int> states;
    // Starts at a value no test sends, so a call that never arrived still shows as -1.
    float volume = -1;
};
ENGINE_DEFINE_CLASS(Shooter, "Tests.Shooter")
{
    builder.Method("Shoot", &Shooter::Shoot);
    builder.Method("SetState", &Shooter::SetState);
    builder.Method("OnSoundSet", &Shooter::OnSoundSet);
}

// Holds the bound lists the way a button and a slider do.
class Bindings : public Behaviour
{
    ENGINE_CLASS(Bindings, Behaviour)
public:
    EventList<> onClick;
    EventList<float> onValueChanged;
};
ENGINE_DEFINE_CLASS(Bindings, "Tests.Bindings")
{
    builder.Field("onClick", &Bindings::onClick);
    builder.Field("onValueChanged", &Bindings::onValueChanged);
}

class EventListTest : public testing_support::EngineTest
{
protected:
    // Both arguments are spliced into the scene text as raw JSON, so each must be a complete
    // array; "[]" binds nothing. A "ref" in them names an object's id ("gun"), while Find goes by
    // its name ("Gun").
    Bindings* Load(const std::string& clickCalls, const std::string& valueCalls = "[]")
    {
        Scene* scene = SceneManager::Get().CreateScene("S");
        auto doc = nlohmann::json::parse(R"({"objects": [
            {"id": "gun", "name": "Gun", "components": [{"type": "Shooter"}]},
            {"id": "hint", "name": "Hint"},
            {"name": "Button", "components": [{"type": "Bindings", "fields": {"onClick": )" +
                                         clickCalls + R"(, "onValueChanged": )" + valueCalls + "}}]}]}");
        SceneLoader::ReleaseAndActivate(SceneLoader::Build(doc, "scene", *scene));
        return GameObject::Find("Button")->GetComponent<Bindings>();
    }
    Shooter* Gun() { return GameObject::Find("Gun")->GetComponent<Shooter>(); }
};

TEST_F(EventListTest, ASceneBoundClickCallsTheNamedOperations)
{
    // The second and third targets name no component: SetState is still found on the Shooter, and
    // SetActive on the object itself.
    Bindings* b = Load(R"([
        {"target": {"ref": "gun", "component": "Shooter"}, "method": "Shoot"},
        {"target": {"ref": "gun"}, "method": "SetState", "argument": 3},
        {"target": {"ref": "hint"}, "method": "SetActive", "argument": false}])");
    ASSERT_EQ(b->onClick.GetPersistentEventCount(), 3u);
    EXPECT_EQ(b->onClick.GetPersistentMethodName(1), "SetState");
    std::vector<std::string> order;
    // Reads the shot count while the list is running: 1 means that the persistent calls went ahead
    // of the listeners.
    b->onClick.AddListener([&] { order.push_back(Gun()->shots == 1 ? "after calls" : "before calls"); });
    b->onClick.Invoke();
    EXPECT_EQ(Gun()->shots, 1);
    EXPECT_EQ(Gun()->states, std::vector<int>{3});
    // Find passes over inactive objects, so null shows that SetActive(false) arrived.
    EXPECT_FALSE(GameObject::Find("Hint"));
    EXPECT_EQ(order, std::vector<std::string>{"after calls"});
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u);
}

TEST_F(EventListTest, TheInvokedValueReachesCallsWithoutAFixedArgument)
{
    // Shoot takes no parameter, so the value is dropped for it and the call still happens.
    Bindings* b = Load("[]", R"([
        {"target": {"ref": "gun"}, "method": "OnSoundSet"},
        {"target": {"ref": "gun"}, "method": "SetState"},
        {"target": {"ref": "gun"}, "method": "Shoot"}])");
    b->onValueChanged.Invoke(0.75f);
    EXPECT_FLOAT_EQ(Gun()->volume, 0.75f);
    EXPECT_EQ(Gun()->states, std::vector<int>{0}); // 0.75 as a whole number
    EXPECT_EQ(Gun()->shots, 1);
}

TEST_F(EventListTest, BadCallsAreReportedOnceWhenReadAndDropped)
{
    // In order: an unknown operation, an id no object has, no target at all, and one good call
    // that must survive the other three.
    Bindings* b = Load(R"([
        {"target": {"ref": "gun"}, "method": "Fire"},
        {"target": {"ref": "nobody"}, "method": "Shoot"},
        {"method": "Shoot"},
        {"target": {"ref": "gun"}, "method": "Shoot"}])");
    EXPECT_EQ(Logs().Count(LogLevel::Error), 3u);
    EXPECT_TRUE(Logs().ContainsSubstring("has no operation 'Fire'"));
    ASSERT_EQ(b->onClick.GetPersistentEventCount(), 1u);
    b->onClick.Invoke();
    EXPECT_EQ(Gun()->shots, 1);
    EXPECT_EQ(Logs().Count(LogLevel::Error), 3u);
}

TEST_F(EventListTest, ACallWhoseTargetIsGoneIsSkipped)
{
    Bindings* b = Load(R"([{"target": {"ref": "gun"}, "method": "Shoot"}])");
    Engine::DestroyImmediate(GameObject::Find("Gun"));
    b->onClick.Invoke();
    // The entry keeps its index after its target is destroyed and reads as null.
    EXPECT_EQ(b->onClick.GetPersistentTarget(0), nullptr);
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u);
}

TEST_F(EventListTest, CodeCanBindCallsAndListenersCanLeaveDuringTheInvocation)
{
    GameObject* o = GameObject::Create("o");
    auto* gun = o->AddComponent<Shooter>();
    EventList<int> list;
    EXPECT_TRUE(list.AddPersistentCall(gun, "SetState"));
    EXPECT_FALSE(list.AddPersistentCall(gun, "Nope"));
    EXPECT_TRUE(list.AddPersistentCall(gun, "SetEnabled", Value::From(false)));
    EXPECT_FALSE(list.AddPersistentCall(o, "SetEnabled")); // objects take SetActive
    int calls = 0;
    // Declared ahead of the listener, which captures it by reference and needs the token that
    // AddListener only returns afterwards.
    EventList<int>::Token token = 0;
    token = list.AddListener([&](int) {
        ++calls;
        list.RemoveListener(token);
    });
    list.Invoke(7);
    list.Invoke(8);
    // The first Invoke disables gun through the fixed argument false, yet 8 is still stored: a
    // persistent call reaches a disabled behaviour too.
    EXPECT_EQ(gun->states, (std::vector<int>{7, 8}));
    EXPECT_FALSE(gun->IsEnabled());
    EXPECT_EQ(calls, 1);
}

} // namespace

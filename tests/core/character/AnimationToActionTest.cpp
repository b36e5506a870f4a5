// Animation-to-action tables bound in scene data to a skeleton of the example rig
// (content/skeletons/example_rig.json): which calls run, and when, against the general listeners.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/character/AnimationToAction.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// Table calls and general listeners write to the same list, so their order against each other can
// be compared. It outlives a single test, which is why SetUp clears it.
std::vector<std::string> journal;

// The target of the calls in the scene data. Each method writes its own prefix, so a journal line
// tells which table entry ran and for which animation.
class TableReceiver : public Behaviour
{
    ENGINE_CLASS(TableReceiver, Behaviour)
public:
    Handle<SkeletonComponent> Skeleton;
    void First(TrackEntry* e) { journal.push_back("first " + e->AnimationName()); }
    void Second(TrackEntry* e) { journal.push_back("second " + e->AnimationName()); }
    void Interrupted(TrackEntry* e) { journal.push_back("table interrupt " + e->AnimationName()); }
    void Started(TrackEntry* e) { journal.push_back("table start " + e->AnimationName()); }
    // Sets a new animation from inside a table call, while the outer SetAnimation has not returned
    // yet. The line written afterwards shows whether the inner call let any listener run before it
    // came back.
    void PlayIdle(TrackEntry* e)
    {
        journal.push_back("play idle from " + e->AnimationName());
        Skeleton->GetAnimationState()->SetAnimation(0, "idle", true);
        journal.push_back("idle set");
    }
};
// The scene data names the type and its methods by these strings, so they must match the text
// built in SetUp.
ENGINE_DEFINE_CLASS(TableReceiver, "Tests.TableReceiver")
{
    builder.Field("Skeleton", &TableReceiver::Skeleton);
    builder.Method("First", &TableReceiver::First);
    builder.Method("Second", &TableReceiver::Second);
    builder.Method("Interrupted", &TableReceiver::Interrupted);
    builder.Method("Started", &TableReceiver::Started);
    builder.Method("PlayIdle", &TableReceiver::PlayIdle);
}

// Holds three tables the way a body does and registers them at start-up.
class TableOwner : public Behaviour
{
    ENGINE_CLASS(TableOwner, Behaviour)
public:
    Handle<SkeletonComponent> Animator;
    AnimationToAction Complete;
    AnimationToAction Interrupt;
    AnimationToAction Begin;
    // The animation state keeps the address of each table rather than a copy, as the GetTable
    // checks show, so the tables live as members of the component.
    void Start() override
    {
        Complete.Init(Animator.Get(), AnimationToAction::InitType::Complete);
        Interrupt.Init(Animator.Get(), AnimationToAction::InitType::Interrupt);
        Begin.Init(Animator.Get(), AnimationToAction::InitType::Start);
    }
};
ENGINE_DEFINE_CLASS(TableOwner, "Tests.TableOwner")
{
    builder.Field("Animator", &TableOwner::Animator);
    builder.Field("Complete", &TableOwner::Complete);
    builder.Field("Interrupt", &TableOwner::Interrupt);
    // The data calls this table Start, but the member has another name because Start is already
    // the start-up method.
    builder.Field("Start", &TableOwner::Begin);
}

// Loads a body with the three tables and a receiver from scene data, then subscribes general
// listeners to the same animation state. The tests drive that state directly and compare the
// journal.
class AnimationToActionTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        journal.clear();
        Scene* scene = SceneManager::Get().CreateScene("S");
        // Builds the JSON of one call to the receiver. It is spliced between the raw string pieces
        // below, so call("First") becomes an object with the target and the method First.
        auto call = [](const char* method) {
            return std::string(R"({"target": {"ref": "receiver", "component": "Tests.TableReceiver"}, "method": ")") +
                   method + "\"}";
        };
        // The Complete table holds deliberate edge cases: walk appears twice, action has two
        // calls, and Walk differs from the rig's name only in case. GRAB_in has an entry only
        // under Start, and idle only under Interrupt, which the expected journals rely on.
        std::string text = R"({"objects": [
            {"id": "body", "name": "Body", "components": [
                {"type": "Engine.SkeletonAnimation", "fields": {"SkeletonData": "example_rig"}},
                {"type": "Tests.TableOwner", "fields": {
                    "Animator": {"ref": "body"},
                    "Complete": {"Pairs": [
                        {"Animation": "walk", "Event": [)" + call("First") + R"(]},
                        {"Animation": "action", "Event": [)" + call("First") + "," + call("Second") + R"(]},
                        {"Animation": "walk", "Event": [)" + call("Second") + R"(]},
                        {"Animation": "Walk", "Event": [)" + call("Second") + R"(]}]},
                    "Interrupt": {"Pairs": [
                        {"Animation": "idle", "Event": [)" + call("Interrupted") + R"(]},
                        {"Animation": "walk", "Event": [)" + call("Interrupted") + R"(]}]},
                    "Start": {"Pairs": [
                        {"Animation": "action", "Event": [)" + call("Started") + R"(]},
                        {"Animation": "walk", "Event": [)" + call("Started") + R"(]},
                        {"Animation": "GRAB_in", "Event": [)" + call("PlayIdle") + R"(]}]}}}]},
            {"id": "receiver", "name": "Receiver", "components": [
                {"type": "Tests.TableReceiver", "fields": {"Skeleton": {"ref": "body"}}}]}]})";
        SceneLoader::ReleaseAndActivate(SceneLoader::Build(nlohmann::json::parse(text), "scenes/S.json", *scene));
        body = GameObject::Find("Body")->GetComponent<SkeletonComponent>();
        owner = GameObject::Find("Body")->GetComponent<TableOwner>();
        // Stops the set-up if either component was not built, before the pointers are used.
        ASSERT_TRUE(body && owner);
        E().Step(); // start-up registers the tables
        state = body->GetAnimationState();
        // The general listeners, subscribed the way the bodies do.
        state->OnComplete.Add([](TrackEntry* e) { journal.push_back("complete " + e->AnimationName()); });
        state->OnInterrupt.Add([](TrackEntry* e) { journal.push_back("interrupt " + e->AnimationName()); });
        state->OnStart.Add([](TrackEntry* e) { journal.push_back("start " + e->AnimationName()); });
        state->OnEnd.Add([](TrackEntry* e) { journal.push_back("end " + e->AnimationName()); });
    }
    // Returns the lines written since the last call and leaves the journal empty. Tests also call
    // it without using the result, to drop lines from their preparation.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }
    // Moves only the skeleton's time forward, without stepping the engine. Repeated small steps
    // let a loop's end be met one at a time.
    void Advance(float seconds, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            body->Advance(seconds);
    }

    SkeletonComponent* body = nullptr;
    TableOwner* owner = nullptr;
    AnimationState* state = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(AnimationToActionTest, InitMapsEachAnimationOnceTheFirstPairWinning)
{
    const SkeletonData& data = state->Data();
    EXPECT_EQ(state->GetTable(AnimationTableKind::Complete), &owner->Complete);
    EXPECT_EQ(state->GetTable(AnimationTableKind::Interrupt), &owner->Interrupt);
    EXPECT_EQ(state->GetTable(AnimationTableKind::Start), &owner->Begin);
    // Four pairs give two entries: the second walk loses to the first, and Walk matches no
    // animation.
    ASSERT_EQ(owner->Complete.EventsDictionary.size(), 2u);
    EXPECT_EQ(owner->Complete.EventsDictionary.at(data.FindAnimation("walk")), owner->Complete.Pairs[0]);
    EXPECT_TRUE(Logs().ContainsSubstring("has no animation 'Walk'")) << "names match exactly";

    state->SetAnimation(0, "walk", false);
    Take();
    // Two steps of half a second reach the end of walk. No line from Second appears, which
    // confirms that the later pair for walk was ignored.
    Advance(0.5f, 2);
    EXPECT_EQ(Take(), (Lines{"first walk", "complete walk"}));
    state->SetAnimation(0, "action", false);
    Take();
    Advance(0.5f);
    // Both calls of one pair run in the order listed, and the table comes before the general
    // listener.
    EXPECT_EQ(Take(), (Lines{"first action", "second action", "complete action"}));
}

TEST_F(AnimationToActionTest, ALoopingAnimationCallsItsCompleteTableAtEveryLoop)
{
    state->SetAnimation(0, "walk", true);
    Take();
    // Twelve steps of 0.25 make three seconds, which is three rounds of walk.
    Advance(0.25f, 12);
    EXPECT_EQ(Take(), (Lines{"first walk", "complete walk", "first walk", "complete walk", "first walk",
                             "complete walk"}));
}

TEST_F(AnimationToActionTest, SettingBOverAGivesAsInterruptCallThenBsStartCallThenTheListeners)
{
    state->SetAnimation(0, "idle", true);
    // Idle is advanced once before it is replaced, so it can still fade out and its end is not
    // reported along with the interrupt.
    Advance(0.25f);
    Take();
    state->SetAnimation(0, "action", false);
    // Table calls run inside SetAnimation, interrupt before start, and the listeners' events
    // follow after both.
    EXPECT_EQ(Take(), (Lines{"table interrupt idle", "table start action", "interrupt idle", "start action"}));
    // The same when a queued entry takes over.
    state->ClearTrack(0);
    state->SetAnimation(0, "walk", false);
    state->AddAnimation(0, "action", false, 0.25f);
    Advance(0.25f);
    // Lines up to this point are dropped, because the queued action takes over only in the next
    // step.
    Take();
    Advance(0.25f);
    EXPECT_EQ(Take(), (Lines{"table interrupt walk", "table start action", "interrupt walk", "start action"}));
}

TEST_F(AnimationToActionTest, AnEntrySetAndReplacedInOneFrameStillGetsItsInterruptCallThenItsEnd)
{
    state->SetAnimation(0, "walk", true);
    Advance(0.25f);
    // Idle is replaced below without any Advance, so it was never applied. Having nothing to fade
    // out, it ends at once, and its end comes between its interrupt and the start of action.
    state->SetAnimation(0, "idle", true);
    Take();
    state->SetAnimation(0, "action", false);
    EXPECT_EQ(Take(), (Lines{"table interrupt idle", "table start action", "interrupt idle", "end idle",
                             "start action"}));
}

TEST_F(AnimationToActionTest, ATableActionSetsANewAnimationThatIsInPlaceAfterwards)
{
    state->SetAnimation(0, "walk", true);
    Advance(0.25f);
    Take();
    // The Start table replaces GRAB_in before this call returns, so the returned entry is no
    // longer the current one.
    TrackEntry* grab = state->SetAnimation(0, "GRAB_in", false);
    ASSERT_NE(state->GetCurrent(0), nullptr);
    EXPECT_EQ(state->GetCurrent(0)->AnimationName(), "idle");
    EXPECT_TRUE(state->GetCurrent(0)->Loop());
    EXPECT_EQ(grab->AnimationName(), "GRAB_in");
    // Nothing stands between the play idle line and the idle set line, so events raised by the
    // inner call wait. They are delivered after the table calls, in the order they arose: first
    // those of the outer change from walk to GRAB_in, then those of the change to idle.
    EXPECT_EQ(Take(), (Lines{"table interrupt walk", "play idle from GRAB_in", "idle set", "interrupt walk",
                             "start GRAB_in", "interrupt GRAB_in", "end GRAB_in", "start idle"}));
}

TEST_F(AnimationToActionTest, RegistrationIsOnePerKindAndATableGoneIsNeverCalled)
{
    // Another kind's value registers nothing, yet builds the map.
    AnimationToAction spare;
    spare.Pairs = owner->Interrupt.Pairs;
    spare.Init(body, static_cast<AnimationToAction::InitType>(7));
    // The Interrupt pairs name idle and walk, hence two entries.
    EXPECT_EQ(spare.EventsDictionary.size(), 2u);
    EXPECT_EQ(state->GetTable(AnimationTableKind::Interrupt), &owner->Interrupt);

    {
        // A later table of one kind replaces the earlier one.
        AnimationToAction later;
        // Start pairs are registered as the Interrupt table on purpose. When walk is interrupted,
        // the journal then shows a second table start walk line, which can only come from this
        // table.
        later.Pairs = owner->Begin.Pairs;
        later.Init(body, AnimationToAction::InitType::Interrupt);
        EXPECT_EQ(state->GetTable(AnimationTableKind::Interrupt), &later);
        state->SetAnimation(0, "walk", false);
        Advance(0.1f);
        state->SetAnimation(0, "idle", false);
        EXPECT_EQ(Take(), (Lines{"table start walk", "start walk", "table start walk", "interrupt walk", "start idle"}));
    }
    // Leaving the block destroyed the later table, which took itself out of the state. The owner's
    // table that it had replaced does not come back.
    EXPECT_EQ(state->GetTable(AnimationTableKind::Interrupt), nullptr);
    Advance(0.1f);
    state->SetAnimation(0, "walk", false);
    // Idle has an entry in the owner's Interrupt table, but only the listener reports its
    // interrupt because no table of that kind is registered now.
    EXPECT_EQ(Take(), (Lines{"table start walk", "interrupt idle", "start walk"}));

    // Init again rebuilds the map from the pairs; calls for unknown animations do nothing.
    owner->Complete.Pairs = nullptr;
    // Null pairs count as an empty list, so the old entries are gone after this call.
    owner->Complete.Init(body, AnimationToAction::InitType::Complete);
    EXPECT_TRUE(owner->Complete.EventsDictionary.empty());
    // The current walk entry is no longer in the map, and a null entry is accepted too. Neither
    // call writes anything.
    owner->Complete.HandleCall(state->GetCurrent(0));
    owner->Complete.HandleCall(nullptr);
    EXPECT_EQ(Take(), Lines{});
    // A missing skeleton is logged instead of being dereferenced.
    owner->Complete.Init(nullptr, AnimationToAction::InitType::Complete);
    EXPECT_TRUE(Logs().Contains("AnimationToAction: Init was given no skeleton"));
}

} // namespace

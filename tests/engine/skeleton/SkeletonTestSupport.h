#pragma once
// Shared pieces of the skeleton tests: the example rig (content/skeletons/example_rig.json), a
// state with its skeleton, and a journal of every notice and table call in the order they happen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "tests/support/EngineTest.h"

namespace skeleton_tests
{

// Writes "table <kind> <animation>" for every call the state makes.
class RecordingTable : public engine::AnimationTableHook
{
public:
    RecordingTable(std::vector<std::string>& journal, std::string kind) : _journal(journal), _kind(std::move(kind)) {}
    void HandleCall(engine::TrackEntry* entry) override
    {
        _journal.push_back("table " + _kind + " " + entry->AnimationName());
        if (action)
            action(entry);
    }
    std::function<void(engine::TrackEntry*)> action;

private:
    std::vector<std::string>& _journal;
    std::string _kind;
};

class AnimationFixture : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::string error;
        data = E().GetSystem<engine::SkeletonSystem>()->LoadData("example_rig", &error);
        ASSERT_TRUE(data) << error;
        Fresh();
    }
    // A new skeleton and state on the same data, for the next case of a table.
    void Fresh()
    {
        complete.reset();
        interrupt.reset();
        start.reset();
        journal.clear();
        skeleton = std::make_unique<engine::Skeleton>(data, "rig");
        state = std::make_shared<engine::AnimationState>(data, "rig");
    }

    // Every general notice goes to the journal as "<notice> <animation>" ("event <name> <int>
    // <animation>" for events), with the track when it is not 0.
    void Listen()
    {
        state->OnStart.Add([this](engine::TrackEntry* e) { Note("start", e); });
        state->OnInterrupt.Add([this](engine::TrackEntry* e) { Note("interrupt", e); });
        state->OnEnd.Add([this](engine::TrackEntry* e) { Note("end", e); });
        state->OnComplete.Add([this](engine::TrackEntry* e) { Note("complete", e); });
        state->OnEvent.Add([this](engine::TrackEntry* e, const engine::SkeletonEvent& ev) {
            Note("event " + ev.Name() + " " + std::to_string(ev.Int()), e);
        });
    }
    void ListenDispose()
    {
        state->OnDispose.Add([this](engine::TrackEntry* e) { Note("dispose", e); });
    }
    // Registers recording tables of all three kinds.
    void UseTables()
    {
        complete = std::make_unique<RecordingTable>(journal, "complete");
        interrupt = std::make_unique<RecordingTable>(journal, "interrupt");
        start = std::make_unique<RecordingTable>(journal, "start");
        state->SetTable(engine::AnimationTableKind::Complete, complete.get());
        state->SetTable(engine::AnimationTableKind::Interrupt, interrupt.get());
        state->SetTable(engine::AnimationTableKind::Start, start.get());
    }
    void Note(const std::string& what, engine::TrackEntry* e)
    {
        std::string line = what + " " + e->AnimationName();
        if (e->TrackIndex() != 0)
            line += " @" + std::to_string(e->TrackIndex());
        journal.push_back(line);
    }
    // One frame of the skeleton: advance, then pose.
    void Step(float seconds, int times = 1)
    {
        for (int i = 0; i < times; ++i)
        {
            state->Update(seconds);
            state->Apply(*skeleton);
        }
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }

    std::shared_ptr<const engine::SkeletonData> data;
    std::unique_ptr<engine::Skeleton> skeleton;
    std::shared_ptr<engine::AnimationState> state;
    std::vector<std::string> journal;
    std::unique_ptr<RecordingTable> complete, interrupt, start;
};

using Lines = std::vector<std::string>;

} // namespace skeleton_tests

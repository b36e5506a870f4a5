#pragma once
// A shared list of "who did what" lines that test components append to, so a test can compare
// the order of lifecycle calls across objects.

#include <string>
#include <vector>

#include "engine/object/Behaviour.h"

namespace testing_support
{

std::vector<std::string>& Journal();

// Writes "<object>.<Hook>" to the journal for every lifecycle hook.
class Recorder : public engine::Behaviour
{
    ENGINE_CLASS(Recorder, engine::Behaviour)

public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        if (RecordUpdates)
            Note("Update");
    }
    void LateUpdate() override
    {
        if (RecordUpdates)
            Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    bool RecordUpdates = false;
    std::string Label;

    void Note(const std::string& hook) { Journal().push_back((Label.empty() ? Name() : Label) + "." + hook); }
};

} // namespace testing_support

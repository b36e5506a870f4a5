#pragma once
// A scene load or unload in progress. Progress climbs to 0.9 while the data loads; with
// allowSceneActivation false it holds there until activation is allowed. Activation creates the
// objects (Awake/OnEnable), then reports completion, then their Start runs in the same frame.

#include "engine/event/Event.h"

namespace engine
{

class AsyncOperation
{
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation = true;
    // True when the scene could not be loaded (the log says why); isDone is then true.
    bool Failed() const { return _failed; }
    Event<AsyncOperation&> completed;

    // ---- scene manager use ----
    void SetProgress(float p) { _progress = p; }
    void Complete(bool failed)
    {
        _progress = 1.0f;
        _done = true;
        _failed = failed;
        if (!failed)
            completed.Invoke(*this);
    }

private:
    float _progress = 0.0f;
    bool _done = false;
    bool _failed = false;
};

} // namespace engine

#pragma once
// The autosave that every location intro after the first starts once: one frame, a checkpoint, a
// second of game time, the "saving" notice with the slot picture taken, three frames, the picture
// prepared, then the write to the autosave slot 0. An intro starts it as its own routine:
//
//   StartRoutine(IntroAutosave::Run());
//
// The slot picture's two steps are hooks that ask the scene's screenshot manager (none: no picture);
// a test may replace them to watch the order.

#include <functional>

#include "engine/routine/Routine.h"

class IntroAutosave
{
public:
    static engine::Routine Run();

    // Marks the next rendered frame as the slot picture.
    static std::function<void()>& SetSave();
    // Turns the captured frame into the slot picture.
    static std::function<void()>& PrepareTexture();
};

#pragma once
// What the platform tells the game about the application as a whole: the window lost or regained
// the focus, or the system paused or resumed the program. Each notice calls "OnApplicationFocus" or
// "OnApplicationPause" (with the new state) on every component that declares it, on every active
// object of every open scene. The display backend sends them between frames; headless runs never
// do unless a test or a tool asks.

namespace engine
{

class ApplicationNotices
{
public:
    static void Focus(bool hasFocus);
    static void Pause(bool paused);
};

} // namespace engine

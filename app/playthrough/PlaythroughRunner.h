#pragma once
// Plays a script against the running engine, headless, at the engine's fixed frame step: taps and
// drags go through the scripted pointer exactly as a player's would, waits step whole frames, and
// expectations read the game's own state. Each step is printed with its outcome; the first failing
// step ends the run with a message that says what was expected and what was found.

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/playthrough/PlaythroughScript.h"
#include "engine/math/Vector2.h"

namespace engine
{
class Engine;
class GameObject;
} // namespace engine

namespace playthrough
{

struct RunResult
{
    bool ok = true;
    int stepsRun = 0;
    int failedLine = 0;
    std::string message; // the failure, when not ok
    long frames = 0;
};

class Runner
{
public:
    Runner(engine::Engine& engine, std::ostream& out);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    RunResult Run(const Script& script);
    // Called after every frame the runner steps, with the seconds the frame step took (benchmarks
    // time frames through it).
    std::function<void(double seconds)> AfterFrame;

    // The object of that name (or path "Root/Child"), active or not, in the open scenes.
    static engine::GameObject* FindObject(const std::string& nameOrPath);

private:
    struct Outcome
    {
        bool ok = false;
        std::string found; // what the game showed, for messages
    };
    bool Execute(const Step& step, std::string& failure);
    Outcome Evaluate(const Condition& c) const;
    Outcome EvaluateRaw(const Condition& c) const;
    void Frame();
    void Frames(long n);
    bool TapAt(engine::Vector2 world, std::string& failure);
    bool Drag(const Step& step, std::string& failure);
    bool WorldPointOf(const std::string& name, engine::Vector2& out, std::string& failure) const;
    void MarkAction();
    std::map<std::string, int> SoundCounts() const;

    engine::Engine& _engine;
    std::ostream& _out;
    int _sink = 0;
    std::vector<std::string> _log;
    size_t _logMark = 0;
    std::map<std::string, int> _soundMark;
    long _frames = 0;
};

} // namespace playthrough

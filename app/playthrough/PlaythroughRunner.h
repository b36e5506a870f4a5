#pragma once
// Plays a script against the running engine, headless, at the engine's fixed frame step: pointer
// steps move the scripted pointer and the first touch together exactly as a player's finger would,
// so they reach the colliders' mouse notices and the interface's events alike; waits step whole
// frames, and expectations read the game's own state. Each step is printed with its outcome; the
// first failing step ends the run with a message that says what was expected and what was found.

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/playthrough/PlaythroughScript.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/Handle.h"

class SoundHelperObject;
class SaveSlot;
class GamePauseUIManager;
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
    bool stopped = false; // the run quit to the main menu at its last restart point
};

class Runner
{
public:
    Runner(engine::Engine& engine, std::ostream& out);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Plays one script. When it names a scene that is not open yet (a later script of a chain), it
    // first waits for the game itself to open that scene.
    RunResult Run(const Script& script);
    // Restores save slot `slot` the way the menus load one and waits until the restore is done;
    // false with the reason when the slot has no save or the game did not restore it.
    bool StartFromSlot(int slot, std::string& failure);
    // Restart points (`restart point` steps) are counted over the whole run, from 1. With a stop at
    // point N the run quits to the main menu there, as a player does, and plays nothing more.
    void StopAtRestartPoint(int n) { _stopAt = n; }
    // Starts at the main menu: presses Continue, then skips every step up to restart point N and
    // goes on after it once the game has opened that script's scene and restored the save.
    bool ContinueAtRestartPoint(int n, std::string& failure);
    // Called after every frame the runner steps, with the seconds the frame step took (benchmarks
    // time frames through it).
    std::function<void(double seconds)> AfterFrame;

    // The object of that name (or path "Root/Child"), active or not, in the open scenes.
    static engine::GameObject* FindObject(const std::string& nameOrPath);

    // How long a chained script waits for the game to open its scene, and a restore to finish.
    static constexpr double kSceneWaitSeconds = 60.0;

private:
    struct Outcome
    {
        bool ok = false;
        std::string found; // what the game showed, for messages
    };
    bool Execute(const Step& step, std::string& failure);
    bool Repeat(const Step& step, std::string& failure);
    Outcome Evaluate(const Condition& c) const;
    Outcome EvaluateRaw(const Condition& c) const;
    Outcome EvaluateField(const Condition& c) const;
    Outcome EvaluateObject(const Condition& c) const;
    void Frame();
    void Frames(long n);
    // Steps frames until `done` holds, at most `seconds` of frames; false when it never did.
    bool FramesUntil(const std::function<bool()>& done, double seconds);
    void MarkAction();

    // ---- the pointer ----
    bool ScreenPointOf(const Point& p, engine::Vector2& out, std::string& failure) const;
    bool ScreenBoundsOf(engine::GameObject& o, engine::Rect& out) const;
    void PointerTo(engine::Vector2 screen);
    void PointerDown(engine::Vector2 screen);
    void PointerUp();
    void Glide(engine::Vector2 to, int frames);
    bool Tap(const Point& p, std::string& failure);
    bool DragPointer(const Step& step, std::string& failure);
    bool DragItem(const Step& step, std::string& failure);
    bool Turn(const Step& step, std::string& failure);
    bool ClickThroughDialogue(std::string& failure);
    bool QuitToMainMenu(std::string& failure);
    // The index of the first step after the restart point being continued from, when this script
    // holds it; -1 when the whole script lies before it; 0 when it lies after it.
    int ResumeIndex(const Script& script);
    bool AwaitContinuedRestore(std::string& failure);

    // ---- the pause menu's slots ----
    bool SaveToSlot(int slot, std::string& failure);
    // Passes when the pause menu refuses a save now; the slot is left as it is.
    bool SaveRefused(int slot, std::string& failure);
    // Opens the pause menu for a save (one open already stays so) and says why it refuses one now,
    // empty when it would save; null with `failure` when the menu cannot be opened.
    GamePauseUIManager* OpenForSave(bool& wasOpen, std::string& refusal, std::string& failure);
    bool LoadFromSlot(int slot, std::string& failure);
    GamePauseUIManager* OpenPauseMenu(std::string& failure);
    void ClosePauseMenu(GamePauseUIManager& menu);
    SaveSlot* ShowSlot(GamePauseUIManager& menu, int slot, bool save, std::string& failure);
    void AnswerYesIfAsked(GamePauseUIManager& menu);
    bool AwaitRestore(int slot, std::string& failure);
    // After a finished restore: false when the game refused part of it; else its first frames run.
    bool RestoreShown(std::string& failure);

    engine::Engine& _engine;
    std::ostream& _out;
    int _sink = 0;
    // Log lines since the last action (earlier ones are dropped).
    std::vector<std::string> _log;
    // How many sounds each helper had been asked for at the last action.
    std::vector<std::pair<engine::Handle<SoundHelperObject>, size_t>> _soundMark;
    // The save manager's checkpoint count at the last action.
    int _checkpointMark = 0;
    long _frames = 0;
    bool _pointerDown = false;
    int _restartPoints = 0; // restart points passed (or skipped) so far in the run
    int _stopAt = 0;
    int _continueAt = 0;
    // The innermost step that failed, for the line reported.
    const Step* _failed = nullptr;
};

} // namespace playthrough

#pragma once
// Random play for finding what no script thinks of: taps on random points and on the objects a
// player can touch (colliders and interface controls), drags of the inventory's items onto them,
// keys and waits, all from one seed, so a failing run can be played again exactly. The run fails on
// an error line, or when the player is left busy for more than a minute of game time with no input
// (a cutscene or a state that never ends). Crashes and sanitizer reports end the process itself.

#include <cstdint>
#include <deque>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace engine
{
class Engine;
class GameObject;
} // namespace engine

namespace playthrough
{

class Runner;

struct MonkeyResult
{
    bool ok = true;
    long frames = 0;
    int actions = 0;
    std::string message; // the failure, when not ok
};

class Monkey
{
public:
    Monkey(engine::Engine& engine, uint64_t seed);

    // Plays until `frames` frames have passed (or the game quits); the failure, if any, comes with
    // the last actions taken.
    MonkeyResult Run(Runner& runner, long frames);

    // Seconds of game time the player may stay busy without input before the run counts as stuck.
    static constexpr double kStuckSeconds = 60.0;

private:
    // One random action (or wait) as a playthrough line.
    std::string NextAction();
    std::vector<engine::GameObject*> Touchable() const;
    std::string Pick(const std::vector<std::string>& from);
    // True when the player is idle, absent, or waits on something a player answers (a dialogue, a
    // menu); false when it stays busy on its own for kStuckSeconds.
    bool SettlesWithoutInput(Runner& runner, std::string& state);

    engine::Engine& _engine;
    std::mt19937_64 _random;
    std::deque<std::string> _recent;
};

} // namespace playthrough

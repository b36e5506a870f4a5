#pragma once
// Frame times of a run, gathered per scene: the median, the 99th percentile and the worst frame
// with what the game did in it (a scene load, an autosave, a checkpoint), the frames that took a
// checkpoint or wrote an autosave, and the process's peak memory. `game play --timings` prints them.

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace playthrough
{

class FrameTimings
{
public:
    // What a frame did besides playing, worst first: a frame that loaded a scene is named by that.
    enum class Cause
    {
        None,
        Checkpoint,
        Autosave,
        SceneLoad,
    };
    void Add(const std::string& scene, double seconds, Cause cause);
    void Print(std::ostream& out) const;

private:
    struct Frame
    {
        double seconds = 0.0;
        Cause cause = Cause::None;
    };
    // Scenes in the order they were first played.
    std::vector<std::string> _order;
    std::map<std::string, std::vector<Frame>> _frames;
};

} // namespace playthrough

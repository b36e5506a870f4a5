#pragma once
// Stand-in skeleton data for location tests: the animations a test needs, by name, duration, loop
// and timed events, on a one-bone rig. A test states the timings its Part relies on and nothing else.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine
{
class GameObject;
class SkeletonAnimation;
class SkeletonData;
} // namespace engine

namespace location_tests
{

struct StandInAnimation
{
    std::string name;
    float duration = 1.0f;
    // Whether the skeleton plays it looping when it is the one it starts with.
    bool loop = false;
    // (time, event name) pairs.
    std::vector<std::pair<float, std::string>> events{};
};

// The skeleton file's JSON for these animations (also a valid extension of another file).
nlohmann::json StandInJson(const std::vector<StandInAnimation>& animations);
// Skeleton data named `name` holding these animations.
std::shared_ptr<const engine::SkeletonData> StandInData(const std::vector<StandInAnimation>& animations,
                                                         const std::string& name = "stand_in");
// Adds a skeleton with these animations to `object`, playing the first one on track 0 (looping
// when it says so), and returns it.
engine::SkeletonAnimation* AddStandInSkeleton(engine::GameObject* object,
                                              const std::vector<StandInAnimation>& animations);

} // namespace location_tests

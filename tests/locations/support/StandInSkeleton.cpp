/*
 * Turns a list of animation descriptions into skeleton JSON, reads that into skeleton data and
 * puts the data on a game object, each function building on the one above it.
 */
#include "tests/locations/support/StandInSkeleton.h"

#include <set>

#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"

namespace location_tests
{

nlohmann::json StandInJson(const std::vector<StandInAnimation>& animations)
{
    // Both arrays exist from the start, so an empty list still gives a document with its two keys.
    nlohmann::json doc = {{"animations", nlohmann::json::array()}, {"events", nlohmann::json::array()}};
    std::set<std::string> declared;
    for (const StandInAnimation& a : animations)
    {
        nlohmann::json anim = {{"name", a.name}, {"duration", a.duration}, {"events", nlohmann::json::array()}};
        for (const auto& [time, event] : a.events)
        {
            anim["events"].push_back({{"time", time}, {"name", event}});
            // insert reports true only for a name's first use: if two animations fire "step", each
            // keeps its own timed entry but the document declares the event once.
            if (declared.insert(event).second)
                doc["events"].push_back({{"name", event}});
        }
        doc["animations"].push_back(anim);
    }
    return doc;
}

std::shared_ptr<const engine::SkeletonData> StandInData(const std::vector<StandInAnimation>& animations,
                                                         const std::string& name)
{
    return engine::SkeletonJson::Read(StandInJson(animations), name, "stand-in " + name);
}

engine::SkeletonAnimation* AddStandInSkeleton(engine::GameObject* object,
                                              const std::vector<StandInAnimation>& animations)
{
    auto* skeleton = object->AddComponent<engine::SkeletonAnimation>();
    skeleton->DataAsset = engine::SkeletonDataAsset::FromData(StandInData(animations, object->Name()));
    // front() on an empty vector is undefined, so with no animations the component keeps its own
    // starting name and loop setting.
    if (!animations.empty())
    {
        skeleton->AnimationName = animations.front().name;
        skeleton->Loop = animations.front().loop;
    }
    // Comes last so that the skeleton is set up from the data, animation name and loop flag
    // assigned above.
    skeleton->Initialize(true);
    return skeleton;
}

} // namespace location_tests

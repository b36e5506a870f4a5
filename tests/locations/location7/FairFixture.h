#pragma once
// The location test fixture with what the fair's objects need: skeletons with named animations,
// slots and events, sound players that record their requests, tint materials, and frame steps.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Array.h"
#include "engine/render/Material.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/locations/support/LocationFixture.h"

namespace location7_tests
{

// One stand-in animation: name, seconds, whether the skeleton starts it looping, and its events.
struct Anim
{
    Anim(std::string n, float seconds = 1.0f, bool loop = false,
         std::vector<std::pair<float, std::string>> events = {})
        : animation{std::move(n), seconds, loop, std::move(events)}
    {
    }
    location_tests::StandInAnimation animation;
};
using Anims = std::vector<Anim>;

class FairFixture : public location_tests::LocationFixture
{
protected:

    // A skeleton (world or interface) on `on` with those animations and slots, built at once.
    template <class S = engine::SkeletonAnimation>
    S* Skeleton(engine::GameObject* on, const Anims& anims, const std::vector<std::string>& slots = {},
                const std::vector<std::pair<std::string, std::string>>& attachments = {});
    engine::SkeletonAnimation* Skeleton(const std::string& object, const Anims& anims)
    {
        return Skeleton(engine::GameObject::Create(object), anims);
    }

    SoundHelperObject* Sounds(const std::string& object)
    {
        return engine::GameObject::Create(object)->AddComponent<SoundHelperObject>();
    }
    static int Count(const SoundHelperObject* s, const std::string& name);
    static std::string Current(const engine::SkeletonComponent* s, int track = 0);

    // `n` fresh materials whose "_Color" is `c`.
    static engine::Array<std::shared_ptr<engine::Material>> Materials(size_t n, engine::Color c);
    static float Alpha(const std::shared_ptr<engine::Material>& m) { return m->GetColor("_Color").a; }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            E().Step();
    }
    // Steps frames until at least `seconds` of game time have passed.
    void Seconds(double seconds)
    {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end - 1e-6)
            E().Step();
    }
};

} // namespace location7_tests

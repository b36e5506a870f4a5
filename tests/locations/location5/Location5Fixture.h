#pragma once
// The location test fixture with the mountain's helpers: stand-in skeletons that start empty (with
// slots on request), recording sound players, saved fields by name and timed steps.

#include <functional>
#include <string>
#include <vector>

#include "core/audio/SoundHelperObject.h"
#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/locations/support/LocationFixture.h"
#include "tests/locations/support/StandInSkeleton.h"

namespace location5_tests
{

using location_tests::BodyKey;
using location_tests::StandInAnimation;

// A stand-in animation: name, seconds, looping, (time, event) pairs.
struct Anim
{
    Anim(const char* name, float seconds, bool loop = false, std::vector<std::pair<float, std::string>> events = {})
        : animation{name, seconds, loop, std::move(events)}
    {
    }
    StandInAnimation animation;
};
// A body key and the stand-in animation both bodies play for it.
inline BodyKey Key(const char* key, const Anim& a) { return {key, a.animation}; }

class Location5Fixture : public location_tests::LocationFixture
{
protected:
    void SetUp() override;

    // A skeleton on `object` (made when null) with these animations, playing nothing, with slots.
    engine::SkeletonAnimation* Skeleton(engine::GameObject* object, const std::vector<Anim>& animations,
                                        const std::vector<std::string>& slots = {});
    engine::SkeletonAnimation* Skeleton(const std::string& name, const std::vector<Anim>& animations,
                                        const std::vector<std::string>& slots = {})
    {
        return Skeleton(engine::GameObject::Create(name), animations, slots);
    }
    // A sound player on its own new object; it records every request by name.
    SoundHelperObject* Sounds(const std::string& name)
    {
        return engine::GameObject::Create(name)->AddComponent<SoundHelperObject>();
    }
    static int Count(const SoundHelperObject* s, const std::string& name);
    static std::string Current(const engine::SkeletonComponent* s, int track = 0);

    template <class V>
    static void SetField(engine::Component* c, const char* field, V value)
    {
        const engine::FieldInfo* f = c->GetClass().FindField(field);
        ASSERT_TRUE(f && f->Set(c, engine::Value::From(value))) << field;
    }
    template <class V>
    static V GetField(const engine::Component* c, const char* field)
    {
        const engine::FieldInfo* f = c->GetClass().FindField(field);
        return f ? f->Get(c).Get<V>() : V{};
    }

    void Frames(int n);
    void Seconds(double seconds);
    // Steps until `done`; false after `seconds` of game time.
    bool Until(const std::function<bool()>& done, double seconds = 5.0);
    // An object made inactive, so a test can set its fields before its Awake and Start.
    static engine::GameObject* Held(const std::string& name);
    // How many log lines contain `text`.
    int LogCount(const std::string& text);
    // A walk map of its own: two vertices at x = x0 and x0 + 2 joined by edge 0.
    VerticeMovementMap* MakeMap(const std::string& name, float x0 = 10.0f);
    // Every track-0 start on the current body, as "girl: name" / "cube: name" (BodiesFixture::starts).
    bool BodyStarted(const std::string& animation) const;
};

} // namespace location5_tests

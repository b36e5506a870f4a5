#pragma once
// The forest's test scene: the location kit with the bodies' forest animations (and the mask's slots
// on both bodies), plus helpers for stand-in skeletons with slots, sound players and saved fields.

#include <initializer_list>
#include <string>
#include <vector>

#include "core/audio/SoundHelperObject.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/locations/support/LocationFixture.h"

namespace location6_tests
{

using location_tests::BodyKey;
using location_tests::StandInAnimation;

// A stand-in animation written briefly: name, seconds, looping, (time, event) pairs.
struct A
{
    A(std::string name, float duration, bool loop = false, std::vector<std::pair<float, std::string>> events = {})
        : animation{std::move(name), duration, loop, std::move(events)}
    {
    }
    operator StandInAnimation() const { return animation; }
    StandInAnimation animation;
};

class Location6Fixture : public location_tests::LocationFixture
{
protected:
    std::vector<BodyKey> BodyAnimations() const override;
    void BeforeBodies() override;

    // A skeleton on a new active object with these animations and empty slots; a slot "s" may hold
    // the attachment "s", a slot "s:a" the attachment "a".
    engine::SkeletonAnimation* Skeleton(const std::string& object, const std::vector<A>& animations,
                                        std::initializer_list<const char*> slots = {});
    // The same as an interface skeleton.
    engine::SkeletonComponent* Graphic(const std::string& object, const std::vector<A>& animations);
    static SoundHelperObject* Sounds(const std::string& object);
    static bool Requested(const SoundHelperObject* s, const std::string& name);
    static std::string Playing(engine::SkeletonComponent* s, int track = 0);
    using BodiesFixture::Playing;
    // The slot's attachment ("" when hidden or when there is no such slot).
    static std::string Shows(engine::SkeletonComponent* s, const std::string& slot);
    void StepSeconds(double seconds);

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

    // An inventory item of that key in the player's inventory.
    InventoryObjectRef GiveItem(const std::string& key);
    bool HasItem(const std::string& key) const;
};

} // namespace location6_tests

#pragma once
// The location test kit with what this location's tests share: stand-in skeletons on objects,
// recording sound players, frame and time steps, and access to saved fields by their saved names.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/locations/support/LocationFixture.h"

namespace prime_tests
{

using location_tests::StandInAnimation;

class PrimeFixture : public location_tests::LocationFixture
{
protected:
    void SetUp() override
    {
        LocationFixture::SetUp();
        player->ShortIdleTime = player->MiddleIdleTime = player->LongIdleTime = 1000.0f;
    }

    // A stand-in animation: name, seconds, looping when it starts the skeleton, (time, event) pairs.
    static StandInAnimation A(std::string name, float seconds = 1.0f, bool loop = false,
                              std::vector<std::pair<float, std::string>> events = {})
    {
        return StandInAnimation{std::move(name), seconds, loop, std::move(events)};
    }
    engine::SkeletonAnimation* Skel(engine::GameObject* on, const std::vector<StandInAnimation>& anims)
    {
        return location_tests::AddStandInSkeleton(on, anims);
    }
    engine::SkeletonAnimation* Skel(const std::string& object, const std::vector<StandInAnimation>& anims)
    {
        return Skel(engine::GameObject::Create(object), anims);
    }
    SoundHelperObject* Sounds(const std::string& object)
    {
        return engine::GameObject::Create(object)->AddComponent<SoundHelperObject>();
    }
    // How often the sound player was asked for `name`.
    static int Count(const SoundHelperObject* s, const std::string& name)
    {
        return static_cast<int>(std::count(s->Requested().begin(), s->Requested().end(), name));
    }
    // The animation on a skeleton's track ("" for none).
    static std::string Now(const engine::SkeletonAnimation* s, int track = 0)
    {
        const engine::TrackEntry* e = s->GetAnimationState()->GetCurrent(track);
        return e && !e->IsEmptyAnimation() ? e->AnimationName() : std::string();
    }
    // A new item record; given to the player unless `give` is false.
    InventoryObjectRef Item(const std::string& key, bool give = true)
    {
        auto item = std::make_shared<InventoryObject>();
        item->Key = key;
        if (give)
            player->PlayerInventory->AddObjectToInventory(item, true);
        return item;
    }
    bool Holds(const std::string& key) const
    {
        for (const auto& i : player->PlayerInventory->InventoryObjects)
            if (i && i->Key == key)
                return true;
        return false;
    }
    void Frames(int n) { E().Step(n); }
    void Seconds(double seconds)
    {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end - 1e-6)
            E().Step();
    }

    // A field of a location class by its saved names ("Location1_." + cls).
    static const engine::FieldInfo* FieldOf(const std::string& cls, const std::string& field)
    {
        const engine::ClassInfo* info = engine::ClassRegistry::Find("Location1_." + cls);
        return info ? info->FindField(field) : nullptr;
    }
    template <class T>
    static T Get(const engine::Component* c, const std::string& cls, const std::string& field)
    {
        const engine::FieldInfo* f = FieldOf(cls, field);
        EXPECT_NE(f, nullptr) << cls << "." << field;
        return f ? f->Get(c).Get<T>() : T{};
    }
    template <class T>
    static void Put(engine::Component* c, const std::string& cls, const std::string& field, T value)
    {
        const engine::FieldInfo* f = FieldOf(cls, field);
        ASSERT_NE(f, nullptr) << cls << "." << field;
        f->Set(c, engine::Value::From(value));
    }
};

} // namespace prime_tests

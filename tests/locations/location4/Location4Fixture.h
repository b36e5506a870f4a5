#pragma once
// The location test kit with what this location's tests share: frame and time steps, the
// scripted pointer, sound players that record requests and small skeletons.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/audio/SoundHelperObject.h"
#include "core/inventory/InventoryObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/interface/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/locations/support/LocationFixture.h"

namespace location4_tests
{

// A stand-in animation as the tests name it: name, seconds, loop and (time, event) pairs.
struct Anim
{
    std::string name;
    float duration = 1.0f;
    bool loop = false;
    std::vector<std::pair<float, std::string>> events = {};
};

class Location4Fixture : public location_tests::LocationFixture
{
protected:
    void SetUp() override
    {
        LocationFixture::SetUp();
        // The player stays in plain idle (no long idles).
        player->ShortIdleTime = player->MiddleIdleTime = player->LongIdleTime = 1000.0f;
        E().Step(2);
    }

    void Frames(int n) { E().Step(n); }
    // Steps frames until at least `seconds` of game time have passed.
    void Seconds(double seconds)
    {
        double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end - 1e-6)
            E().Step();
    }
    static void Pointer(float x, float y) { engine::InputSystem::Get().Scripted().MovePointer({x, y}); }

    SoundHelperObject* Sounds(const std::string& object)
    {
        return engine::GameObject::Create(object)->AddComponent<SoundHelperObject>();
    }
    // Requests of `s` whose name starts with `prefix`.
    static int Count(const SoundHelperObject* s, const std::string& prefix)
    {
        int n = 0;
        for (const auto& r : s->Requested())
            n += r.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    static std::string Current(const engine::SkeletonComponent* s, int track = 0)
    {
        engine::TrackEntry* e = s && s->GetAnimationState() ? s->GetAnimationState()->GetCurrent(track) : nullptr;
        return e ? e->AnimationName() : std::string();
    }
    engine::SkeletonAnimation* Skeleton(const std::string& object, const std::vector<Anim>& anims)
    {
        std::vector<location_tests::StandInAnimation> a;
        for (const Anim& x : anims)
            a.push_back({x.name, x.duration, x.loop, x.events});
        return location_tests::AddStandInSkeleton(engine::GameObject::Create(object), a);
    }
    // A body key that plays the animation of the same name.
    static location_tests::BodyKey Key(const std::string& name, float seconds = 1.0f,
                                       std::vector<std::pair<float, std::string>> events = {})
    {
        return {name, {name, seconds, false, std::move(events)}};
    }
    InventoryObjectRef Item(const std::string& key, bool give = true)
    {
        auto item = std::make_shared<InventoryObject>();
        item->Key = key;
        if (give)
            player->PlayerInventory->AddObjectToInventory(item, false);
        return item;
    }
    bool Holds(const std::string& key) const
    {
        for (const auto& item : player->PlayerInventory->InventoryObjects)
            if (item && item->Key == key)
                return true;
        return false;
    }
    bool Unlocked(const std::string& achievement) const
    {
        for (const auto& line : _log->Texts(engine::LogLevel::Info))
            if (line == "Unlocking Achievement " + achievement)
                return true;
        return false;
    }

    // A field by its saved name, as a restore writes it.
    template <class V>
    static void SetSaved(engine::Component* c, const char* field, V value)
    {
        const engine::FieldInfo* f = c->GetClass().FindField(field);
        ASSERT_TRUE(f && f->Set(c, engine::Value::From(value))) << field;
    }

    engine::PointerEventData event;
};

} // namespace location4_tests

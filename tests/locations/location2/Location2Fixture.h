#pragma once
// The house's test scene: the location kit's gameplay scene with the keys the house plays on the
// bodies, and helpers for stand-in skeletons, sound players and saved fields.

#include <algorithm>
#include <string>
#include <vector>

#include "core/audio/SoundHelperObject.h"
#include "core/inventory/InventoryObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/ClassInfo.h"
#include "tests/locations/support/LocationFixture.h"

namespace location2_tests
{

using location_tests::BodyKey;
using location_tests::StandInAnimation;

class Location2Fixture : public location_tests::LocationFixture
{
protected:
    std::vector<BodyKey> BodyAnimations() const override;

    // A skeleton with these animations on a new active object, playing nothing in particular.
    engine::SkeletonAnimation* Skeleton(const std::string& object, const std::vector<StandInAnimation>& animations);
    SoundHelperObject* Sounds(const std::string& object)
    {
        return engine::GameObject::Create(object)->AddComponent<SoundHelperObject>();
    }
    static int Count(const SoundHelperObject* s, const std::string& name)
    {
        return static_cast<int>(std::count(s->Requested().begin(), s->Requested().end(), name));
    }
    static std::string Playing(const engine::SkeletonComponent* s, int track = 0);
    using BodiesFixture::Playing;

    // A field by its saved name, written as a restore writes it.
    template <class V>
    static void SetField(engine::Component* c, const char* field, V value)
    {
        bool written = false;
        if (const engine::FieldInfo* f = c->GetClass().FindField(field))
            written = f->Set(c, engine::Value::From(value));
        EXPECT_TRUE(written) << "no saved field " << field;
    }
    void StepSeconds(double seconds)
    {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end - 1e-6)
            E().Step();
    }
    void BecomeGirl();
    // An inventory item record with this key.
    static InventoryObjectRef Item(const char* key)
    {
        auto item = std::make_shared<InventoryObject>();
        item->Key = key;
        return item;
    }
};

} // namespace location2_tests

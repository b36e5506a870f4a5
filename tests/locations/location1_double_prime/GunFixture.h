#pragma once
// The last location's test fixture: stand-in skeletons that start empty (with extra bones on
// request), sound players that record what they were asked for, and stepping by frames, seconds
// or until a condition holds.

#include <functional>
#include <string>
#include <vector>

#include "core/audio/SoundHelperObject.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "tests/locations/support/LocationFixture.h"

namespace l1pp_tests
{

using location_tests::BodyKey;
using location_tests::StandInAnimation;

inline BodyKey Body(const char* key, const char* animation, float seconds = 0.5f,
                    std::vector<std::pair<float, std::string>> events = {})
{
    return {key, {animation, seconds, false, std::move(events)}};
}

class GunFixture : public location_tests::LocationFixture
{
protected:
    void SetUp() override;

    // A skeleton on a new object (or on `object`) holding these animations, none playing.
    engine::SkeletonAnimation* Rig(const std::string& name, const std::vector<StandInAnimation>& animations,
                                   const std::vector<std::string>& bones = {}, engine::GameObject* object = nullptr);
    // The same as an interface skeleton.
    engine::SkeletonGraphic* UiRig(const std::string& name, const std::vector<StandInAnimation>& animations,
                                   const std::vector<std::string>& slots = {});
    SoundHelperObject* Speaker(const std::string& name);
    static int Asked(const SoundHelperObject* sound, const std::string& name);
    static std::string On(const engine::SkeletonComponent* skeleton, int track = 0);

    // Writes a field by its registered name, as a restore does.
    template <class V>
    static void SetSaved(engine::Component* c, const char* field, V value)
    {
        const engine::FieldInfo* f = c->GetClass().FindField(field);
        ASSERT_TRUE(f && f->Set(c, engine::Value::From(value))) << field;
    }

    template <class V>
    static V GetSaved(const engine::Component* c, const char* field)
    {
        const engine::FieldInfo* f = c->GetClass().FindField(field);
        return f ? f->Get(c).Get<V>() : V{};
    }

    void Frames(int n);
    void Run(double seconds);
    bool RunUntil(const std::function<bool()>& done, double seconds = 5.0);
    int Logged(const std::string& text);
    // An inactive object, so fields can be set before its components wake.
    static engine::GameObject* Off(const std::string& name);
    // Puts the scripted pointer over a world point (through the main camera when there is one).
    void PointAt(float x, float y);
};

} // namespace l1pp_tests

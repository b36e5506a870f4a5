#pragma once
// The core's gameplay scene with both player bodies from their templates, their skeletons widened by
// the first location's body animations, and helpers to make skeletons and sound players in code.

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/audio/SoundHelperObject.h"
#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/core/support/GameplayFixture.h"

class BodiesScene : public GameplayFixture
{
protected:
    using Animations = std::initializer_list<std::pair<const char*, float>>;

    void SetUp() override;

    // A skeleton on a new active object playing nothing, with these animations (name, seconds)
    // and slots.
    engine::SkeletonAnimation* Skeleton(const std::string& object, Animations animations,
                                        std::initializer_list<const char*> slots = {});
    // A sound player on a new active object; it records every request by name.
    SoundHelperObject* Sounds(const std::string& object);
    // The requests made of `helper` from the `from`-th on.
    static std::vector<std::string> Requests(const SoundHelperObject* helper, size_t from = 0);
    static bool Requested(const SoundHelperObject* helper, const std::string& name);

    // A field by its saved name, as a restore writes it and a checkpoint reads it.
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

    void BecomeCube();
    void BecomeGirl();
    // Steps until `done`; false after `seconds` of game time.
    bool StepFor(const std::function<bool()>& done, double seconds);
    // Steps for `seconds` of game time.
    void StepSeconds(double seconds);
    // The animation on track `track` ("" when none).
    static std::string Playing(engine::SkeletonComponent* s, int track = 0);
    static std::string Playing(PlayerShell* body) { return body->CurrentAnimationName(); }

    GirlShell* girl = nullptr;
    CubeheadShell* cube = nullptr;
};

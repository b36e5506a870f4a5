/*
 * Keeps the monster idling while blinks spread over its eyes in rings from a randomly chosen eye.
 * OnEnable starts the endless blink routine, which widens a radius each frame and plays the
 * animation of each eye the ring reaches. Idle runs on track 0 and every eye has its own track, so
 * they can overlap. OnComplete brings the body back to idle after its one-off animations.
 */
#include "locations/location1/ManyEyedMonster.h"

#include <cmath>
#include <vector>

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(ManyEyedMonster, "InteractableObjects.Location1.ManyEyedMonster")
{
    builder.Field("AnimatorMonster", &ManyEyedMonster::AnimatorMonster);
    builder.Field("EyesTransfroms", &ManyEyedMonster::EyesTransfroms);
    builder.Field("Animations", &ManyEyedMonster::Animations);
    builder.Field("BlinkWide", &ManyEyedMonster::BlinkWide);
    builder.Field("SpreadSpeed", &ManyEyedMonster::SpreadSpeed);
    builder.Field("MaxRad", &ManyEyedMonster::MaxRad);
    builder.Field("SoundHelper", &ManyEyedMonster::SoundHelper);
}

void ManyEyedMonster::Start()
{
    InteractableObject::Start();
    if (EyesTransfroms.Length() == 0)
        engine::Log::Warning(engine::Str("ManyEyedMonster ", Name(), ": no eyes to blink"));
    else if (Animations.Length() < EyesTransfroms.Length())
        engine::Log::Warning(engine::Str("ManyEyedMonster ", Name(), ": ", EyesTransfroms.Length(), " eyes but ",
                                         Animations.Length(), " blink animations; the others stay open"));
    ListenComplete(AnimatorMonster.Get(), this, &ManyEyedMonster::OnComplete);
    skeleton::Play(AnimatorMonster.Get(), 0, "idle", true);
}

void ManyEyedMonster::OnEnable()
{
    InteractableObject::OnEnable();
    StartRoutine("EyesBlink", EyesBlink());
}

// The idle loop's own completions match neither name and are ignored. After spit_out the two wing
// slots are also made transparent.
void ManyEyedMonster::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    if (entry->AnimationName() == "click")
        skeleton::Play(AnimatorMonster.Get(), 0, "idle", true);
    else if (entry->AnimationName() == "spit_out")
    {
        skeleton::Play(AnimatorMonster.Get(), 0, "idle", true);
        skeleton::SlotAlpha(AnimatorMonster.Get(), "wing_1", 0.0f);
        skeleton::SlotAlpha(AnimatorMonster.Get(), "wing_2", 0.0f);
    }
}

engine::Routine ManyEyedMonster::EyesBlink()
{
    // Read once for the routine's whole life, so the eye array must not shrink while it runs.
    const size_t n = EyesTransfroms.Length();
    if (n == 0)
        co_return;
    float r = 0.0f;
    float f = 1.0f;
    size_t centre = 0;
    std::vector<bool> marked(n);
    // Starts a new ring: radius 0, no eye marked, a speed within 10 percent of normal and a new
    // centre, which must be below n because it indexes the eyes.
    auto startWave = [&] {
        r = 0.0f;
        marked.assign(n, false);
        f = engine::Random::Range(0.9f, 1.1f);
        centre = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
    };
    startWave();
    co_await engine::WaitForEndOfFrame();
    while (true)
    {
        r += engine::Time::deltaTime() * SpreadSpeed * f;
        // Half the ring's thickness, at least 0.1. A larger BlinkWide is capped by r so that the
        // inner edge does not fall below 0. With BlinkWide 0.5 and r 2, eyes between 1.5 and 2.5
        // from the centre blink.
        float w = BlinkWide < 0.1f ? 0.1f : (BlinkWide > r ? r : BlinkWide);
        engine::Transform* c = EyesTransfroms[centre].Get();
        // With an empty centre no eye blinks, but the radius still grows until another centre is
        // drawn.
        for (size_t i = 0; i < n && c; ++i)
        {
            engine::Transform* eye = EyesTransfroms[i].Get();
            if (!eye || marked[i])
                continue;
            engine::Vector3 a = eye->localPosition();
            engine::Vector3 b = c->localPosition();
            // Local positions are compared and depth is ignored, so the eyes need a common parent
            // for the distances to hold.
            float d = std::hypot(a.x - b.x, a.y - b.y);
            if (std::fabs(d - r) < w && i < Animations.Length())
            {
                // An eye can stay inside the ring for several frames; without the mark its blink
                // would restart on each of them.
                marked[i] = true;
                skeleton::Play(AnimatorMonster.Get(), static_cast<int>(i) + 3, Animations[i], false);
            }
        }
        if (r > MaxRad)
        {
            if (SoundHelperObject* s = SoundHelper.Get())
                s->OnSoundEvent("blink");
            startWave();
        }
        // An inactive object ends the routine, and OnEnable starts a new one.
        if (!GetGameObject()->ActiveInHierarchy())
            co_return;
        co_await engine::WaitForEndOfFrame();
    }
}

} // namespace location1

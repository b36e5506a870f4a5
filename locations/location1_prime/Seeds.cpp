/*
 * Taking the seeds starts a routine that plays the pickup sound and empties the flower, then waits
 * before playing the glow-off animation once on track 2. The delay depends on the player's form,
 * and the base class does the pickup itself.
 */
#include "locations/location1_prime/Seeds.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Flower.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Seeds, "Location1_.Seeds")
{
    builder.Field("Flower", &Seeds::Flower).DontSave();
    builder.Field("Animator", &Seeds::Animator).DontSave();
    builder.Field("SoundHelper", &Seeds::SoundHelper).DontSave();
}

void Seeds::OnUse()
{
    const bool girl = calls::IsGirl();
    StartRoutine(GlowOff(girl ? ToDestroyTimeIfGirl : ToDestroyTimeIfCube));
    InventoryOnFloorObject::OnUse();
}

engine::Routine Seeds::GlowOff(float t)
{
    calls::Sound(SoundHelper.Get(), calls::IsGirl() ? "take_seeds_girl" : "take_seeds_cube");
    // The class name is qualified because the member Flower hides it here.
    if (Location1_::Flower* f = Flower.Get())
        f->TakeSeeds();
    co_await engine::WaitForSeconds{t};
    spine::Set(Animator.Get(), 2, "12 - flower_open_no_seeds_glow_off", false);
}

} // namespace Location1_

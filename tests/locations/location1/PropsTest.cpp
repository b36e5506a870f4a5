/*
 * Exercises the small props of the location one at a time: hose, hit effect, following eyes,
 * mushrooms, slug, hand-held objects, screwfly, crabs and a fidgeting fly. Each test builds its
 * prop with short named animations, runs a step so that it starts, then taps it or waits slightly
 * longer than an animation lasts. Results are read from the current animation, sound counts,
 * sprites, logs, or a list of started animations. No state is handed from one test to another by
 * this code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location1/FlyW1.h"
#include "locations/location1/FrontCrab.h"
#include "locations/location1/HitEffect.h"
#include "locations/location1/Hose.h"
#include "locations/location1/ManyeyedEyeConstraint.h"
#include "locations/location1/MushroomsAchievementListener.h"
#include "locations/location1/Screwfly.h"
#include "locations/location1/Slug.h"
#include "locations/location1/SmallBushCrab.h"
#include "locations/location1/ToHandsObject.h"
#include "tests/locations/location1/MachinesFixture.h"

using engine::GameObject;

namespace
{

// Adds nothing to the machines fixture; it exists to give these tests a suite name of their own.
class PropsTest : public MachinesFixture
{
};

TEST_F(PropsTest, AHoseHandsItsAnimationOnEachTimeItCompletes)
{
    auto* first = Skeleton("Hose1", {{"pump", 0.3f}});
    auto* second = Skeleton("Hose2", {{"pump", 0.3f}});
    auto* hose = GameObject::Create("Hose")->AddComponent<location1::Hose>();
    hose->Animator = first;
    hose->AnimatorsToSet = engine::Array<engine::Handle<engine::SkeletonAnimation>>::Of({second});
    hose->StartOnPlay = true;
    hose->AnimationName = "pump";
    E().Step();
    EXPECT_EQ(Current(first), "pump");
    // The second skeleton must stay empty while the first is still pumping. The hand-over comes
    // with the completion at 0.3 seconds, which the 0.35 second wait passes.
    EXPECT_EQ(Current(second), "");
    Seconds(0.35f);
    EXPECT_EQ(Current(second), "pump");
}

TEST_F(PropsTest, AHitEffectPlaysOnceAndRemovesItself)
{
    auto* o = GameObject::Create("Effect");
    auto* effect = o->AddComponent<location1::HitEffect>();
    effect->Animator = Skeleton(o, {{"hit", 0.2f}});
    // The effect destroys its own object, so the raw pointer must not be used after the wait. The
    // handle turns null instead, and that is what the test checks.
    engine::Handle<GameObject> handle(o);
    E().Step();
    EXPECT_EQ(Current(effect->Animator.Get()), "hit");
    Seconds(0.3f);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(PropsTest, AnEyeMovesItsRadiusTowardsAFarPointerAndLessForANearOne)
{
    auto* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform()->SetPosition({0, 0, -10});
    auto* cam = camera->AddComponent<engine::Camera>();
    auto* rig = GameObject::Create("Rig");
    auto* far = GameObject::Create("Far");
    auto* near = GameObject::Create("Near");
    far->GetTransform()->SetParent(rig->GetTransform(), false);
    near->GetTransform()->SetParent(rig->GetTransform(), false);
    // The near eye rests at x 0.5, directly below both pointer positions used here, so its whole
    // offset is vertical. The far eye rests at the origin.
    near->GetTransform()->SetLocalPosition({0.5f, 0, 0});
    rig->SetActive(false);
    auto* constraint = rig->AddComponent<location1::ManyeyedEyeConstraint>();
    constraint->eyes = engine::Array<engine::Handle<engine::Transform>>::Of({far->GetTransform(), near->GetTransform()});
    constraint->Radiuses = engine::Array<float>::Of({0.2f, 0.2f});
    // The speed is high so that the eyes have arrived at their targets when they are checked,
    // instead of still being on the way.
    constraint->speed = 100.0f;
    rig->SetActive(true);
    E().Step();
    // The scripted pointer takes screen pixels, so the wanted world point is converted through the
    // camera first. The step that follows lets the input system pick up the new position before
    // DoUpdate reads it.
    engine::Vector3 pixel = cam->WorldToScreenPoint({0.5f, 8.0f, 0});
    engine::InputSystem::Get().Scripted().MovePointer({pixel.x, pixel.y});
    E().Step();
    constraint->DoUpdate();
    // The pointer is about 8.016 units from the far eye, so the eye moves its full radius of 0.2
    // along that direction: about 0.012 in x and 0.200 in y.
    EXPECT_NEAR(far->GetTransform()->position().x, 0.2f * 0.5f / std::hypot(0.5f, 8.0f), 1e-3f);
    EXPECT_NEAR(far->GetTransform()->position().y, 0.2f * 8.0f / std::hypot(0.5f, 8.0f), 1e-3f);

    pixel = cam->WorldToScreenPoint({0.5f, 0.5f, 0});
    engine::InputSystem::Get().Scripted().MovePointer({pixel.x, pixel.y});
    E().Step();
    constraint->DoUpdate();
    // The pointer is now 0.5 units above the near eye. Under 1 unit the radius is scaled by the
    // distance, which gives 0.2 times 0.5, or 0.1.
    EXPECT_NEAR(near->GetTransform()->position().y, 0.2f * 0.5f, 1e-3f) << "closer than 1 unit: proportionally less";

    rig->SetActive(false);
    EXPECT_FLOAT_EQ(near->GetTransform()->localPosition().y, 0.0f) << "back to rest when disabled";
}

TEST_F(PropsTest, TheMushroomsUnlockTheirAchievementAtEachSecondAnimation)
{
    auto* o = GameObject::Create("Mushrooms");
    auto* s = Skeleton(o, {{"animation1", 0.2f}, {"animation2", 0.2f}});
    o->AddComponent<location1::MushroomsAchievementListener>();
    E().Step();
    s->GetAnimationState()->SetAnimation(0, "animation1", false);
    Seconds(0.3f);
    // Finishing the first animation must not unlock anything. The log is the evidence here, as the
    // unlock leaves a line in it.
    EXPECT_FALSE(Logs().Contains("Unlocking Achievement DOUBLE_CLICKED_AMANITAS_L1"));
    s->GetAnimationState()->SetAnimation(0, "animation2", false);
    Seconds(0.3f);
    EXPECT_TRUE(Logs().Contains("Unlocking Achievement DOUBLE_CLICKED_AMANITAS_L1"));
}

TEST_F(PropsTest, EveryTapOnTheSlugRunsItsOwnTimer)
{
    auto* slug = AddInteractable<location1::Slug>("Slug", 1, 0.5f);
    slug->SpriteRenderer = slug->GetGameObject()->AddComponent<engine::SpriteRenderer>();
    // The sprites have no texture; the test only compares which of the two the renderer holds.
    slug->Green = std::make_shared<engine::Sprite>("green", nullptr, engine::Rect{});
    slug->Red = std::make_shared<engine::Sprite>("red", nullptr, engine::Rect{});
    E().Step();
    slug->OnMouseClick();
    Seconds(2.0f);
    slug->OnMouseClick();
    Seconds(1.1f);
    // At 3.1 seconds the first tap's timer has expired while the second tap is only 1.1 seconds
    // old. The slug is red all the same, so a new tap does not extend or cancel an earlier timer.
    EXPECT_EQ(slug->SpriteRenderer->sprite(), slug->Red) << "the first timer ran out";
    slug->OnMouseClick();
    EXPECT_EQ(slug->SpriteRenderer->sprite(), slug->Green);
}

TEST_F(PropsTest, TakingAnObjectAwayFreesAnother)
{
    auto* freed = AddInteractable<location1::ToHandsObject>("Second", 1, 0.5f);
    freed->Usable = false;
    auto* taken = AddInteractable<location1::ToHandsObject>("First", 1, 0.5f);
    taken->ToMakeFree = freed;
    E().Step();
    taken->OnMouseClick();
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMove);
    // Called directly in place of the player's arrival. Taking the first object makes the second
    // usable and hides the first.
    taken->OnUse();
    EXPECT_TRUE(freed->Usable);
    EXPECT_FALSE(taken->GetGameObject()->ActiveSelf());
}

TEST_F(PropsTest, TheScrewflysHumStopsWhileATapInterruptsItsIdle)
{
    auto* fly = AddInteractable<location1::Screwfly>("Screwfly", 1, 0.5f);
    fly->Animator = Skeleton(fly->GetGameObject(), {{"idle_1", 1.0f}, {"idle_interupt", 0.3f}});
    fly->SoundHelper = Sounds("ScrewflySounds");
    E().Step();
    EXPECT_EQ(Count(fly->SoundHelper.Get(), "idle loop"), 1);
    fly->OnMouseClick();
    // The second tap lands while the interruption is still playing and must be ignored, hence one
    // stop and one click below.
    fly->OnMouseClick();
    EXPECT_EQ(Count(fly->SoundHelper.Get(), "idle stop"), 1);
    EXPECT_EQ(Count(fly->SoundHelper.Get(), "click"), 1);
    Seconds(0.35f);
    EXPECT_EQ(Current(fly->Animator.Get()), "idle_1");
    // The count goes from 1 to 2 because the hum is requested afresh when the 0.3 second
    // interruption ends and the idle returns.
    EXPECT_EQ(Count(fly->SoundHelper.Get(), "idle loop"), 2);
}

TEST_F(PropsTest, TheBushCrabRunsWhenTappedAndBlinksOnItsOwnTrack)
{
    auto* crab = AddInteractable<location1::SmallBushCrab>("Crab", 1, 0.5f);
    crab->Animator = Skeleton(crab->GetGameObject(), {{"idle", 1.0f}, {"run", 0.5f}, {"eye_blink", 0.1f}});
    crab->SoundHelper = Sounds("CrabSounds");
    E().Step();
    // Any blink during these 4.2 seconds has to run beside the idle: track 0 must still show it.
    Seconds(4.2f);
    EXPECT_EQ(Current(crab->Animator.Get(), 0), "idle");
    crab->OnMouseClick();
    // A repeated tap during the run is ignored. After 0.6 seconds the 0.5 second run is over, and
    // the crab is idle and usable again.
    crab->OnMouseClick();
    EXPECT_EQ(Count(crab->SoundHelper.Get(), "click"), 1);
    EXPECT_EQ(Current(crab->Animator.Get()), "run");
    Seconds(0.6f);
    EXPECT_TRUE(crab->Usable);
    EXPECT_EQ(Current(crab->Animator.Get()), "idle");
}

TEST_F(PropsTest, TheFidgetingFlyPlaysItsRandomIdleAtItsFixedInterval)
{
    auto* fly = AddInteractable<location1::FlyW1>("FlyW1", 1, 0.5f);
    // Equal bounds turn the random interval into a fixed 1 second, so exactly one random idle
    // begins in the first 1.1 seconds.
    fly->IdleRandMin = fly->IdleRandMax = 1.0f;
    fly->Animator = Skeleton(fly->GetGameObject(), {{"idle", 0.5f}, {"random_idle", 0.3f}, {"click", 0.3f}});
    fly->SoundHelper = Sounds("FlyW1Sounds");
    std::vector<std::string> started;
    // The listener is attached before the first step, so it records starts from the very
    // beginning, even of animations that are over by the time of the check.
    fly->Animator->GetAnimationState()->OnStart.Add([&](engine::TrackEntry* e) { started.push_back(e->AnimationName()); });
    E().Step();
    Seconds(1.1f);
    EXPECT_EQ(std::count(started.begin(), started.end(), "random_idle"), 1);
    fly->OnMouseClick();
    fly->OnMouseClick();
    EXPECT_EQ(Count(fly->SoundHelper.Get(), "click"), 1);
    Seconds(0.35f);
    EXPECT_EQ(Current(fly->Animator.Get()), "idle");
    EXPECT_TRUE(fly->Active);
}

TEST_F(PropsTest, TheFrontCrabCutsItsIdleShortNowAndThen)
{
    auto* crab = GameObject::Create("FrontCrab")->AddComponent<location1::FrontCrab>();
    // The idle lasts 10 seconds, far longer than the 4.5 second wait, so another animation can
    // start in that time only by cutting it short.
    crab->Animator = Skeleton("FrontCrabDrawing", {{"idle", 10.0f}, {"awake", 0.3f}, {"idle_interupt", 0.3f}});
    std::vector<std::string> started;
    crab->Animator->GetAnimationState()->OnStart.Add([&](engine::TrackEntry* e) { started.push_back(e->AnimationName()); });
    E().Step();
    Seconds(4.5f);
    // Fatal on failure because the lines below index the first three entries. Which of the two
    // interruptions comes second is left open; the idle has to come back after it.
    ASSERT_GE(started.size(), 3u);
    EXPECT_EQ(started[0], "idle");
    EXPECT_TRUE(started[1] == "awake" || started[1] == "idle_interupt");
    EXPECT_EQ(started[2], "idle");
}

} // namespace

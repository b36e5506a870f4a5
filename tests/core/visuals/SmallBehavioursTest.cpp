/*
 * Puts small scene behaviours on fresh objects, steps the engine and checks what they did to their
 * object, its material or the player. Most of the outcomes depend on game time or on the first
 * frame, so the number and order of steps matter. Where a behaviour destroys its own object, the
 * test watches it through a handle, which turns false once the object is gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/visuals/DestroyInTime.h"
#include "core/visuals/Destroyer.h"
#include "core/visuals/FakeClicker.h"
#include "core/visuals/LightEffectMaterialControl.h"
#include "core/visuals/SizeAdd.h"
#include "core/visuals/TubesHolder.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/core/support/GameplayFixture.h"

using engine::GameObject;

namespace
{

using SmallBehavioursTest = GameplayFixture;

TEST_F(SmallBehavioursTest, TheFirstDestroyerIsKeptAcrossLoadsAndLaterCopiesRemoveThemselves)
{
    GameObject* first = GameObject::Create("Keeper");
    first->AddComponent<Destroyer>();
    E().Step();
    EXPECT_EQ(first->GetScene(), engine::SceneManager::Get().KeptScene());

    // The second object has the same name and component, as when a scene holding the keeper is
    // loaded again.
    GameObject* copy = GameObject::Create("Keeper");
    copy->AddComponent<Destroyer>();
    // The raw pointer must not be used once the copy has removed itself; the handle can still be
    // asked.
    engine::Handle<GameObject> copyHandle(copy);
    E().Step();
    EXPECT_FALSE(copyHandle) << "gone in its first frame";
    EXPECT_EQ(Destroyer::Instance()->GetGameObject(), first);
}

TEST_F(SmallBehavioursTest, SizeAddGrowsEverFasterAndGoesAtSize35)
{
    // Eight times the speed halves the time, 4.72 s to 2.36 s: the time falls with the cube root
    // of the speed, as the growth itself speeds up.
    const std::pair<float, double> cases[] = {{8.0f, 2.36}, {1.0f, 4.72}};
    for (auto [speed, seconds] : cases)
    {
        SCOPED_TRACE(speed);
        auto* grower = GameObject::Create("Bubble")->AddComponent<SizeAdd>();
        grower->Speed = speed;
        engine::Handle<GameObject> object(grower->GetGameObject());
        // Taken before the first step, so the measured time includes the frame in which the
        // behaviour starts.
        double start = engine::Time::timeAsDouble();
        E().Step(30);
        // Checked while the object is still alive; after the wait below, the component pointer is
        // no longer valid.
        EXPECT_FLOAT_EQ(grower->GetTransform()->localScale().x, grower->Size());
        ASSERT_TRUE(E().StepUntil([&] { return !object; }, 600));
        EXPECT_NEAR(engine::Time::timeAsDouble() - start, seconds, 0.05);
    }
}

TEST_F(SmallBehavioursTest, DestroyInTimeWaitsItsSecondsOfGameTime)
{
    auto* timer = GameObject::Create("Spark")->AddComponent<DestroyInTime>();
    timer->T = 1.0f;
    engine::Handle<GameObject> object(timer->GetGameObject());
    // The two advances add up to 0.9 s and then 1.05 s, one on each side of the one-second limit.
    E().AdvanceTime(0.9);
    EXPECT_TRUE(object);
    E().AdvanceTime(0.15);
    EXPECT_FALSE(object);
}

TEST_F(SmallBehavioursTest, TubesShowOnlyOnScreensWiderThan178)
{
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<engine::Camera>();
    GameObject* tubes = GameObject::Create("Tubes");
    auto* holder = GameObject::Create("TubesHolder")->AddComponent<TubesHolder>();
    holder->Tubes = tubes;
    // The ratios are 1.777, 1.78, 2.0 and 1.333. Exactly 1.78 must not count as wider, and the
    // last case checks that tubes already shown are hidden again.
    const std::pair<std::pair<int, int>, bool> cases[] = {
        {{1920, 1080}, false}, {{1780, 1000}, false}, {{2000, 1000}, true}, {{1600, 1200}, false}};
    for (auto [size, shown] : cases)
    {
        SCOPED_TRACE(testing::Message() << size.first << "x" << size.second);
        engine::Screen::SetResolution(size.first, size.second);
        E().Step(); // the first frame starts the holder; later ones follow the aspect change
        EXPECT_EQ(tubes->ActiveSelf(), shown);
    }
}

TEST_F(SmallBehavioursTest, FakeClickerOnlyGesturesWhileThePlayerIsIdle)
{
    auto* prop = AddInteractable<FakeClicker>("Painting", 1, 0.5f);
    player->SetTransitionForce(Transition::PlayerMove);
    prop->OnMouseClick();
    // Nothing may have been broadcast yet, and back() on an empty list is undefined, so emptiness
    // is tested first.
    EXPECT_TRUE(Broadcasts().empty() || Broadcasts().back() != "too_far");
    player->SetTransitionForce(Transition::PlayerIdle);
    prop->OnMouseClick();
    EXPECT_EQ(Broadcasts().back(), "too_far");
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle) << "the player never walks to it";
}

TEST_F(SmallBehavioursTest, TheLightStartsHiddenAndPulsesItsOwnMaterialOnceShown)
{
    GameObject* glow = GameObject::Create("Glow");
    auto* renderer = glow->AddComponent<engine::MeshRenderer>();
    auto shared = engine::Material::Create(std::make_shared<engine::Shader>("Glow"), "Glow");
    renderer->SetSharedMaterial(shared);
    auto* light = glow->AddComponent<LightEffectMaterialControl>();
    light->MeshRenderer = renderer;
    light->IntensityMin = 1.0f;
    light->IntensityMax = 3.0f;
    light->FresnelMin = 0.0f;
    light->FresnelMax = 1.0f;
    light->FresnelChangeSpeed = 2.0f;
    E().Step();
    EXPECT_FALSE(glow->ActiveSelf());
    // Time runs on while the object is hidden, so the pulse below is checked against the engine
    // clock, not against the time since it was shown.
    E().Step(10);
    glow->SetActive(true);
    E().Step();
    // Read after the step, so it is the same time the behaviour used in that frame.
    float now = engine::Time::time();
    // The sine is moved from -1..1 to 0..1 and then stretched between minimum and maximum: here 1
    // + 2 * s, so 1 to 3. The speed of 2 goes into the sine of the fresnel value only.
    EXPECT_NEAR(renderer->material()->GetFloat("_Fade"), 1.0f + 2.0f * (std::sin(now) + 1.0f) / 2.0f, 1e-5f);
    EXPECT_NEAR(renderer->material()->GetFloat("_Fresnel"), (std::sin(2.0f * now) + 1.0f) / 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Fade"), 0.0f) << "the shared material is left alone";
}

} // namespace

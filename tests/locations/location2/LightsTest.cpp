/*
 * Checks the pump that charges a row of bulbs, the spike that limits it, the light machine that
 * switches barriers, and the glow of the lamps. MakePump links a pump to a spike, and Push works
 * the handle through pointer events, one cursor position per frame. Without the flower on the
 * spike the charge stops part of the way; with it the pump can be solved, which passes through the
 * spike to the machine and sets off its flash. The machine's buttons and the lamps are tested
 * apart from the pump.
 */
#include "locations/location2/LightHelper.h"
#include "locations/location2/LightMachine.h"
#include "locations/location2/Pump.h"
#include "locations/location2/Spike.h"
#include "tests/locations/location2/Location2Fixture.h"

#include "core/movement/EdgeObstacle.h"
#include "engine/interface/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"

using location2::LightMachine;
using location2::Pump;
using location2::Spike;

namespace location2_tests
{
namespace
{

class LightsTest : public Location2Fixture
{
protected:
    // lastBeforeSpike is the index of a bulb, not a count. With 8 bulbs and index 5 the charge is
    // capped at 5 / (8 - 1), about 0.714.
    Pump* MakePump(int bulbs, int lastBeforeSpike)
    {
        pump = AddInteractable<Pump>("Pump", 0, 0.5f);
        // Switched off while it is set up, so that the pump first becomes active with its bulbs
        // and its spike in place.
        pump->GetGameObject()->SetActive(false);
        pump->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        pump->LightBulbs = engine::Array<engine::Handle<engine::GameObject>>::New(static_cast<size_t>(bulbs));
        for (int i = 0; i < bulbs; ++i)
        {
            engine::GameObject* b = engine::GameObject::Create("Bulb" + std::to_string(i));
            b->SetActive(false);
            pump->LightBulbs[static_cast<size_t>(i)] = b;
        }
        pump->LastBulbBeforeSpike = lastBeforeSpike;
        pump->AmountPerCycle = 0.5f;
        pump->HardenCoefficient = 1.0f;
        pump->StartingHardenCoefficient = 1.0f;
        pump->CollectedLooseAmount = 0.02f;
        pump->SoundHelper = Sounds("PumpSounds");
        spike = AddInteractable<Spike>("Spike", 0, 0.5f);
        spike->Key = "Flower";
        spike->Sparks = engine::GameObject::Create("Sparks");
        spike->Sparks->SetActive(false);
        spike->Electricity = engine::GameObject::Create("Electricity");
        spike->Electricity->SetActive(false);
        pump->Spike = spike;
        pump->GetGameObject()->SetActive(true);
        E().Step();
        return pump;
    }
    // Presses the handle and pushes it from rest to the bottom and back, `strokes` times.
    void Push(int strokes)
    {
        engine::PointerEventData e;
        // The cursor is at rest height before the press, so the pull is measured from the handle's
        // resting position.
        input->CurrentCursorPosition = {0.0f, 0.0f};
        pump->OnPointerDown(e);
        for (int s = 0; s < strokes; ++s)
            for (float y : {-0.25f, -0.5f, -0.75f, -1.0f, -0.5f, 0.0f})
            {
                input->CurrentCursorPosition = {0.0f, y};
                E().Step();
            }
        pump->OnPointerUp(e);
        E().Step();
    }
    int LitBulbs() const
    {
        int n = 0;
        for (const auto& b : pump->LightBulbs)
            n += b->ActiveSelf() ? 1 : 0;
        return n;
    }

    location2::Pump* pump = nullptr;
    Spike* spike = nullptr;
};

// Six strokes are enough to reach the cap, and the charge is then held there with sparks instead
// of solving the pump.
TEST_F(LightsTest, WithoutTheFlowerTheChargeStopsAtTheLastBulbBeforeTheSpikeAndSparks)
{
    MakePump(8, 5);
    EXPECT_FLOAT_EQ(pump->Cap(), 5.0f / 7.0f);
    Push(6);
    // The tolerance allows for some charge leaking away between the last stroke and the check. It
    // stays well below 1/7, the share of one bulb.
    EXPECT_NEAR(pump->Amount(), 5.0f / 7.0f, 0.03f);
    EXPECT_EQ(LitBulbs(), 5) << "bulbs 0 to 4";
    EXPECT_TRUE(spike->Sparks->ActiveSelf());
    EXPECT_FALSE(pump->Solved());
    // Released, the handle settles at rest and the charge drains away.
    StepSeconds(40.0);
    EXPECT_NEAR(pump->GetTransform()->position().y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(pump->Amount(), 0.0f);
    EXPECT_FALSE(spike->Sparks->ActiveSelf());
}

TEST_F(LightsTest, WithTheFlowerTheFullChargeSolvesThePumpAndCompletesTheMachine)
{
    MakePump(8, 5);
    auto* machine = AddInteractable<LightMachine>("LightMachine", 0, 0.5f);
    machine->White = engine::GameObject::Create("White")->AddComponent<engine::SpriteRenderer>();
    // The link by which a solved pump reaches the machine: the pump knows the spike, and the spike
    // knows the machine.
    spike->LightMachine = machine;
    E().Step();
    // The offer counts as accepted if the call says so or if it leaves DropActive set.
    // OnDropReached then puts the flower on.
    EXPECT_TRUE(spike->OnDropObject(Item("Flower")) || spike->DropActive);
    spike->OnDropReached(Item("Flower"));
    EXPECT_TRUE(spike->FlowerOn());
    spike->OnDropObject(Item("Flower"));
    EXPECT_FALSE(spike->DropActive) << "the flower is on already";
    // With the flower on, the cap no longer holds, so the charge can pass 5/7 and light all 8
    // bulbs.
    Push(8);
    EXPECT_TRUE(pump->Solved());
    EXPECT_TRUE(spike->PumpActivated);
    EXPECT_TRUE(spike->ElectricityActive);
    EXPECT_EQ(LitBulbs(), 8);
    E().Step();
    EXPECT_TRUE(machine->AllComplete());
    // The flash: up over 1.333 s, 0.5 s held, down over 1.333 s.
    StepSeconds(1.1);
    // By the times above the rise alone takes longer than 1.1 s, so full white here needs the
    // flash to have begun during the strokes. Changing their number shifts this check.
    EXPECT_FLOAT_EQ(machine->White->color().a, 1.0f);
    StepSeconds(2.2);
    // 3.3 s have passed since the strokes ended, more than the whole flash of 1.333 + 0.5 + 1.333
    // = 3.166 s.
    EXPECT_NEAR(machine->White->color().a, 0.0f, 1e-3f);
}

// One bulb makes the divisor of the charge share, bulbs - 1, zero. The pump must stay at 0, and
// the twelve frames of pushing must log a single warning, not one each.
TEST_F(LightsTest, APumpWithOneBulbSaysSoOnceAndStaysStill)
{
    MakePump(1, 0);
    Push(2);
    EXPECT_FLOAT_EQ(pump->Amount(), 0.0f);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 1u);
}

TEST_F(LightsTest, TheButtonsSwitchTheLitHalfAfterTheBodysPressAndOnlyTheFirstBarrierFrightens)
{
    auto* machine = AddInteractable<LightMachine>("LightMachine", 0, 0.5f);
    machine->GetGameObject()->SetActive(false);
    machine->FirstStateActiveObstacles = engine::Array<engine::Handle<EdgeObstacle>>::New(2);
    // Each light state has its own list of barriers, and the barriers of the unlit state are
    // disabled. The first list gets two entries so that a barrier beyond index 0 can be tried as
    // well.
    machine->SecondStateActiveObstacles = engine::Array<engine::Handle<EdgeObstacle>>::New(1);
    EdgeObstacle* first = engine::GameObject::Create("Barrier1")->AddComponent<EdgeObstacle>();
    EdgeObstacle* other = engine::GameObject::Create("Barrier2")->AddComponent<EdgeObstacle>();
    EdgeObstacle* second = engine::GameObject::Create("Barrier3")->AddComponent<EdgeObstacle>();
    machine->FirstStateActiveObstacles[0] = first;
    machine->FirstStateActiveObstacles[1] = other;
    machine->SecondStateActiveObstacles[0] = second;
    machine->UpButton = engine::GameObject::Create("Up");
    machine->DownButton = engine::GameObject::Create("Down");
    machine->GetGameObject()->SetActive(true);
    E().Step();
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_FALSE(second->IsEnabled());
    EXPECT_FALSE(machine->DownButton->ActiveSelf());

    BecomeGirl();
    machine->OnUse();
    // The switch waits for the press animation: at 1.1 s the first state still holds, and at 1.2 s
    // it has changed.
    StepSeconds(1.1);
    EXPECT_TRUE(machine->FirstLightState);
    StepSeconds(0.1);
    EXPECT_FALSE(machine->FirstLightState);
    EXPECT_FALSE(first->IsEnabled());
    EXPECT_TRUE(second->IsEnabled());
    EXPECT_TRUE(machine->DownButton->ActiveSelf());

    // This barrier is entry 1 of its list, so it must not block the input. The next one is entry 0
    // of the second list and does, for about 6 s: still blocked at 5.9 s, free at 6.1 s.
    other->DelayStartAction.Invoke();
    EXPECT_FALSE(input->GlobalBlocked);
    second->DelayStartAction.Invoke();
    EXPECT_TRUE(input->GlobalBlocked);
    StepSeconds(5.9);
    EXPECT_TRUE(input->GlobalBlocked);
    StepSeconds(0.2);
    EXPECT_FALSE(input->GlobalBlocked);
}

} // namespace
} // namespace location2_tests

namespace location2_tests
{
namespace
{

// A lamp's glow follows its skeleton's light slot through a copy of the material of its own, and
// each lamp starts 2 s per index further into its animation, so the lamps flicker out of step.
TEST_F(Location2Fixture, LampGlowsFollowTheirLightSlotOutOfStep)
{
    // The slot's alpha falls from full at 0 s to zero at 2 s in a 4 s loop, so two lamps that are
    // 2 s apart show opposite ends of the fade.
    const nlohmann::json rig = {
        {"slots", {{{"name", location2::LightHelper::kSlot}, {"bone", "root"}}}},
        {"animations",
         {{{"name", "idle"},
           {"duration", 4.0},
           {"slots",
            {{location2::LightHelper::kSlot,
              {{"color", {{{"time", 0}, {"color", "#ffffffff"}}, {{"time", 2}, {"color", "#ffffff00"}}}}}}}}}}}};
    auto data = engine::SkeletonJson::Read(rig, "lamp", "test lamp");
    auto glow = engine::Material::Create(nullptr, "glow");
    // 0.5 lies between the two expected results, above 0.9 and below 0.1, so neither lamp can pass
    // with a value it has not written.
    glow->SetFloat("_AlphaMultiplier", 0.5f);
    location2::LightHelper* lamps[2];
    for (int i = 0; i < 2; ++i)
    {
        engine::GameObject* o = engine::GameObject::Create("Lamp" + std::to_string(i));
        auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
        skeleton->DataAsset = engine::SkeletonDataAsset::FromData(data);
        skeleton->AnimationName = "idle";
        skeleton->Loop = true;
        skeleton->Initialize(true);
        lamps[i] = o->AddComponent<location2::LightHelper>();
        lamps[i]->Animator = skeleton;
        lamps[i]->Material = glow;
        lamps[i]->SpriteRenderer = engine::GameObject::Create("Glow" + std::to_string(i))
                                       ->AddComponent<engine::SpriteRenderer>();
        lamps[i]->I = i;
    }
    E().Step(2);
    auto first = lamps[0]->SpriteRenderer->sharedMaterial(), second = lamps[1]->SpriteRenderer->sharedMaterial();
    ASSERT_TRUE(first && second);
    // Both copies must differ from the source and from each other; lamps sharing one material
    // would overwrite each other's glow.
    EXPECT_NE(first, glow);
    EXPECT_NE(first, second);
    EXPECT_GT(first->GetFloat("_AlphaMultiplier"), 0.9f) << "just started: the light is up";
    EXPECT_LT(second->GetFloat("_AlphaMultiplier"), 0.1f) << "2 s further on: the light is out";
    EXPECT_FLOAT_EQ(glow->GetFloat("_AlphaMultiplier"), 0.5f) << "the shared material stays as it is";
}

} // namespace
} // namespace location2_tests

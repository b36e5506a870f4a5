/*
 * Follows the fireflies from capture to use: the cube catches them in a jar, the jar keeps its
 * count in a save holder and a text counter, and the lamp takes the jar once it holds five. The
 * builders set up the one state in which a catch works, and the tests then break single conditions
 * or advance time past known clip lengths. Restored states are made by writing fields before the
 * jar or lamp is switched on.
 */
#include "locations/location2/FireFly.h"
#include "locations/location2/GlassJar.h"
#include "locations/location2/Holes.h"
#include "locations/location2/LightBulb.h"
#include "locations/location2/LighterCounter.h"
#include "locations/location2/MoleHole.h"
#include "locations/location2/SaveHelp21.h"
#include "locations/location2/Skeletons.h"
#include "tests/locations/location2/Location2Fixture.h"

#include "core/movement/Vertice.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Text.h"

using location2::FireFly;
using location2::GlassJar;
using location2::LightBulb;

namespace location2_tests
{
namespace
{

class FirefliesTest : public Location2Fixture
{
protected:
    // A jar with sprites for 0..5 fireflies, its save holder and counter; not started yet when
    // `start` is false (a test first writes restored fields).
    GlassJar* MakeJar(bool start = true)
    {
        // Overwrites the fixture's jar, so after a second call the helpers work on the newest one.
        jar = AddInteractable<GlassJar>("GlassJar", 0, 0.5f);
        jar->GetGameObject()->SetActive(false);
        jar->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        jar->SpriteRenderer = jar->GetGameObject()->AddComponent<engine::SpriteRenderer>();
        jar->CollectedSprite = engine::Array<std::shared_ptr<engine::Sprite>>::New(6);
        for (size_t i = 0; i < 6; ++i)
            jar->CollectedSprite[i] = std::make_shared<engine::Sprite>("jar" + std::to_string(i), nullptr, engine::Rect{});
        save = engine::GameObject::Create("JarSave")->AddComponent<location2::SaveHelp21>();
        save->GlassJar = jar;
        // The jar and its save holder point at each other: the jar's count appears in the holder,
        // and a restore reads the holder's values back into the jar.
        jar->Savehelper = save;
        engine::GameObject* counter = engine::GameObject::Create("Counter");
        jar->LighterCounter = counter->AddComponent<location2::LighterCounter>();
        engine::GameObject* text = engine::GameObject::Create("CounterText");
        text->GetTransform()->SetParent(counter->GetTransform(), false);
        jar->LighterCounter->Txt = text->AddComponent<engine::Text>();
        // Starts hidden, so a test that finds it active knows the jar has shown it.
        text->SetActive(false);
        if (start)
        {
            jar->GetGameObject()->SetActive(true);
            E().Step();
        }
        return jar;
    }
    // The cube holding the jar at rest on vertex 0.
    void HoldJar()
    {
        BecomeCube();
        jar->GetTransform()->SetParent(cube->InHandsTransform.Get(), false);
        player->ObjectInHands = jar;
        location2::Play(cube->Animator.Get(), FireFly::kJarAtRest, true);
        E().Step();
    }
    FireFly* MakeFirefly()
    {
        FireFly* f = AddInteractable<FireFly>("FireFly", 0, 0.5f);
        f->GetGameObject()->SetActive(false);
        // The hovering and the flying look are separate skeletons, and the flying one starts
        // switched off. Its clip lasts 2.0 s and fires "start_cube_catch" at 0.3 s, early enough
        // for the catch to happen during the flight.
        f->AnimatorFireFly = Skeleton("Hover", {{"idle", 1.0f, true}, {"idle_interrupt", 0.5f}, {"morph_in", 0.5f},
                                                {"morph_out", 0.4f}});
        f->AnimatorFly = Skeleton("Flight", {{"animation", 2.0f, false, {{0.3f, "start_cube_catch"}}}});
        f->AnimatorFly->GetGameObject()->SetActive(false);
        f->Collider = f->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        // Vertex 0 is where the cube stands in these tests, so by default the position condition
        // is met.
        f->VerticeToWatch = map->VerticeAt(0);
        f->GetGameObject()->SetActive(true);
        E().Step();
        return f;
    }
    // Reads the text component directly, so it also works while the counter is hidden.
    std::string CounterText() const { return jar->LighterCounter->Txt->text(); }

    GlassJar* jar = nullptr;
    location2::SaveHelp21* save = nullptr;
};

TEST_F(FirefliesTest, TheCubeHoldingTheJarAtRestOnTheWatchedVertexCatchesTheFirefly)
{
    MakeJar();
    HoldJar();
    FireFly* f = MakeFirefly();
    f->OnMouseClick();
    // The collider goes off at once, so the firefly cannot be tapped again in flight.
    EXPECT_FALSE(f->Collider->IsEnabled());
    StepSeconds(2.0);
    EXPECT_EQ(jar->LightersCount(), 1);
    // The saved count must follow the jar's own count, or a load would lose the catch.
    EXPECT_EQ(save->LightCount, 1);
    EXPECT_EQ(CounterText(), "1/5");
    EXPECT_FALSE(f->GetGameObject()->ActiveSelf());
}

TEST_F(FirefliesTest, AFlightWithoutTheRightStanceEndsAndTheFireflyLandsAgain)
{
    enum class Miss
    {
        Vertex,
        Hands,
        Stance
    };
    // Each turn breaks exactly one of the three conditions and leaves the other two met, so a
    // check that ignored one of them would let the count rise to 1.
    for (Miss miss : {Miss::Vertex, Miss::Hands, Miss::Stance})
    {
        MakeJar();
        HoldJar();
        if (miss == Miss::Hands)
            player->ObjectInHands = nullptr;
        if (miss == Miss::Stance)
            location2::Play(cube->Animator.Get(), "singing", true);
        FireFly* f = MakeFirefly();
        if (miss == Miss::Vertex)
            f->VerticeToWatch = map->VerticeAt(2);
        f->OnMouseClick();
        // Leaves 1 s after the 2 s flight clip for the firefly to land and become tappable again.
        StepSeconds(3.0);
        EXPECT_EQ(jar->LightersCount(), 0) << static_cast<int>(miss);
        EXPECT_TRUE(f->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(f->Collider->IsEnabled());
        // Switches off this turn's firefly and jar before the next turn builds new ones under the
        // same names.
        f->GetGameObject()->SetActive(false);
        jar->GetGameObject()->SetActive(false);
        E().Step();
    }
}

TEST_F(FirefliesTest, TheLampRefusesFourFirefliesAndTakesFive)
{
    MakeJar();
    HoldJar();
    auto* lamp = AddInteractable<LightBulb>("Lamp", 0, 0.5f);
    lamp->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    lamp->AnimatorBulb = Skeleton("LampLook", {{"idle", 1.0f, true}, {"activation", 0.5f}, {"burn2", 3.0f}});
    lamp->MoleHole = AddInteractable<location2::MoleHole>("MoleHole", 0, 0.5f);
    lamp->ConnectedHoles = engine::GameObject::Create("Holes")->AddComponent<location2::Holes>();
    lamp->GrassAnimators = engine::Array<engine::Handle<engine::SkeletonAnimation>>::New(3);
    for (size_t i = 0; i < 3; ++i)
        lamp->GrassAnimators[i] = Skeleton("Grass" + std::to_string(i), {{"idle", 1.0f, true}, {"burn", 0.5f}});
    lamp->SoundHelper = Sounds("LampSounds");
    E().Step();
    jar->SetLightersCount(4);
    // HoldJar does not set this flag. It is set by hand so that the check further down shows the
    // lamp clearing it.
    save->AquaInHands = true;
    lamp->OnMouseClick();
    EXPECT_FALSE(lamp->Active);
    // The refusal is announced by a broadcast, and the last one sent must be this one.
    EXPECT_EQ(Broadcasts().back(), "glass_false");

    jar->SetLightersCount(5);
    EXPECT_EQ(CounterText(), "5/5");
    lamp->OnMouseClick();
    EXPECT_TRUE(lamp->Active);
    lamp->OnUse();
    EXPECT_TRUE(input->BlockSaves);
    // The grass stops being active at the moment of use, long before the blades are seen to burn.
    EXPECT_FALSE(lamp->MoleHole->GrassActive);
    // Input is still blocked 1.8 s after the use and free at 1.85 s; by then the jar is gone from
    // the hands and the connected holes are active.
    StepSeconds(1.8);
    EXPECT_TRUE(input->GlobalBlocked);
    StepSeconds(0.05);
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_FALSE(input->BlockSaves);
    EXPECT_FALSE(player->ObjectInHands);
    EXPECT_FALSE(jar->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(lamp->ConnectedHoles->Active);
    // A load after this must not put the used jar back into the hands.
    EXPECT_FALSE(save->AquaInHands);
    // The activation ends 0.5 s after it began; the blades start burning 1.333 s later.
    StepSeconds(1.1);
    EXPECT_EQ(Playing(lamp->GrassAnimators[0].Get()), "idle");
    StepSeconds(0.15);
    EXPECT_EQ(Playing(lamp->GrassAnimators[0].Get()), "burn");
    EXPECT_EQ(Count(lamp->SoundHelper.Get(), "glasspot_explosion"), 0);
    StepSeconds(0.7);
    EXPECT_EQ(Count(lamp->SoundHelper.Get(), "glasspot_explosion"), 1);
    StepSeconds(1.5);
    EXPECT_FALSE(lamp->GrassAnimators[0]->GetGameObject()->ActiveSelf());
}

TEST_F(FirefliesTest, ARestoreWithThreeFirefliesPutsTheJarBackIntoTheHandsAndShowsThreeOfFiveOnce)
{
    // The cube must exist as the current form first, because the restored jar is attached to its
    // hand.
    BecomeCube();
    MakeJar(false);
    // Written between building and activating the jar, so its start-up code finds them as a load
    // would leave them.
    save->AquaInHands = true;
    save->LightCount = 3;
    jar->GetGameObject()->SetActive(true);
    E().Step();
    EXPECT_EQ(jar->GetTransform()->parent(), cube->InHandsTransform.Get());
    const engine::Vector3 pose = jar->GetTransform()->localPosition();
    EXPECT_NEAR(pose.x, -0.135f, 1e-5f);
    EXPECT_NEAR(pose.z, -1.1f, 1e-5f);
    EXPECT_EQ(jar->SpriteRenderer->sprite(), jar->CollectedSprite[3]);
    // A held jar must not be a tap target.
    EXPECT_FALSE(jar->GetGameObject()->GetComponent<engine::Collider2D>()->IsEnabled());
    EXPECT_EQ(CounterText(), "3/5");
    EXPECT_TRUE(jar->LighterCounter->Txt->GetGameObject()->ActiveSelf());
    // The counter is shown for a moment after the restore and has hidden itself 1.1 s later.
    StepSeconds(1.1);
    EXPECT_FALSE(jar->LighterCounter->Txt->GetGameObject()->ActiveSelf());

    // More fireflies than sprites: the jar keeps its last sprite and says so once.
    jar->SetLightersCount(7);
    // The sprites end at index 5, so 7 and 8 both fall back to that one, and the second overflow
    // must not add another warning.
    jar->SetLightersCount(8);
    EXPECT_EQ(jar->SpriteRenderer->sprite(), jar->CollectedSprite[5]);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 1u);
}

TEST_F(FirefliesTest, ALampLitBeforeTheSaveShowsNoGrassAndNoTapTarget)
{
    auto* lamp = AddInteractable<LightBulb>("Lamp", 0, 0.5f);
    lamp->GetGameObject()->SetActive(false);
    lamp->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    lamp->MoleHole = AddInteractable<location2::MoleHole>("MoleHole", 0, 0.5f);
    lamp->GrassAnimators = engine::Array<engine::Handle<engine::SkeletonAnimation>>::New(1);
    lamp->GrassAnimators[0] = Skeleton("Grass", {{"idle", 1.0f, true}});
    // Set while the lamp is inactive, so it starts up as already lit. Its bulb skeleton, holes and
    // sounds stay unassigned, so this path has to work without them.
    SetField(lamp, "_activated", true);
    lamp->GetGameObject()->SetActive(true);
    E().Step();
    EXPECT_FALSE(lamp->GrassAnimators[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(lamp->MoleHole->GrassActive);
    EXPECT_FALSE(lamp->GetGameObject()->GetComponent<engine::Collider2D>()->IsEnabled());
}

} // namespace
} // namespace location2_tests

/*
 * Checks a component that darkens listed sprites, images and meshes together and lightens them
 * again over time. One running amount drives all of them: it rises or falls with time up to a set
 * limit, and the parts are given a grey of 1 minus that amount. Meshes are coloured through their
 * shared material, so the change outlives the component unless it is undone, which is why start-up
 * and destruction both reset the material to white.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Image.h"
#include "frontend/effects/Darkener.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;

namespace
{

// A darkener over a sprite, an interface image and a mesh whose material a second mesh shares.
class DarkenerTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Room");
        sprite = GameObject::Create("Lamp")->AddComponent<engine::SpriteRenderer>();
        image = GameObject::Create("Icon")->AddComponent<engine::Image>();
        shared = engine::Material::Create(nullptr, "Wall");
        // Starts out grey, so that the whitening at start-up leaves a visible change.
        shared->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1.0f});
        mesh = GameObject::Create("Wall")->AddComponent<engine::MeshRenderer>();
        mesh->SetSharedMaterial(shared);
        GameObject::Create("OtherWall")->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
        darkener = GameObject::Create("Darkener")->AddComponent<Darkener>();
        // The parts should end at 1 - 0.6 = 0.4 grey. With a speed of 1 the amount changes by 1
        // per second, so the full way takes 0.6 s.
        darkener->DarkValue = 0.6f;
        darkener->Speed = 1.0f;
        // The empty entry checks that gaps in a list are passed over.
        darkener->Sprites = engine::Array<engine::Handle<engine::SpriteRenderer>>::Of({sprite, nullptr});
        darkener->Images = engine::Array<engine::Handle<engine::Image>>::Of({image});
        darkener->Meshes = engine::Array<engine::Handle<engine::MeshRenderer>>::Of({mesh});
        // Lets the darkener start up before a test begins; the whitening of the material happens
        // here.
        E().Step();
    }
    // The sprite is white when untouched, so this reads as 1 minus the applied amount.
    float Grey() const { return sprite->color().r; }

    engine::SpriteRenderer* sprite = nullptr;
    engine::Image* image = nullptr;
    engine::MeshRenderer* mesh = nullptr;
    std::shared_ptr<engine::Material> shared;
    Darkener* darkener = nullptr;
};

TEST_F(DarkenerTest, StartUpWhitensTheSharedMeshMaterials)
{
    EXPECT_EQ(shared->GetColor("_Color"), engine::Color::White());
}

TEST_F(DarkenerTest, DarkeningTintsEveryListedPartToTheDarkestAmount)
{
    darkener->MakeDarker();
    E().AdvanceTime(0.3);
    EXPECT_NEAR(darkener->CurrentAmount(), 0.3f, 0.02f);
    // In all 1.3 s have passed where 0.6 s are enough, so the amount must have stopped at its
    // limit.
    E().AdvanceTime(1.0);
    EXPECT_FLOAT_EQ(darkener->CurrentAmount(), 0.6f);
    const engine::Color grey{0.4f, 0.4f, 0.4f, 1.0f};
    for (engine::Color c : {sprite->color(), image->color(), shared->GetColor("_Color")})
    {
        EXPECT_NEAR(c.r, grey.r, 1e-5f);
        EXPECT_NEAR(c.b, grey.b, 1e-5f);
        EXPECT_EQ(c.a, 1.0f);
    }
}

TEST_F(DarkenerTest, EachRequestStopsTheOtherAndADarkeningStartsFromFullColour)
{
    darkener->MakeDarker();
    E().AdvanceTime(2.0);
    darkener->MakeLighter();
    // Lightening goes down from the full 0.6 at the same speed, which leaves 0.3.
    E().AdvanceTime(0.3);
    float halfway = darkener->CurrentAmount();
    ASSERT_NEAR(halfway, 0.3f, 0.02f);

    // Asked for while the amount is still 0.3. Going on from there would give a grey below 0.7
    // after one frame, not the 0.983 expected next.
    darkener->MakeDarker();
    E().Step();
    EXPECT_NEAR(Grey(), 1.0f - 1.0f / 60.0f, 1e-4f) << "back to full colour, darkening from 0";
    E().AdvanceTime(0.2);
    float darkening = darkener->CurrentAmount();
    EXPECT_NEAR(darkening, 0.2f, 0.03f);

    // Lightening, unlike darkening, goes on from the current amount. One frame later it is
    // slightly below it: neither reset to 0 nor raised to the limit first.
    darkener->MakeLighter();
    E().Step();
    EXPECT_LT(darkener->CurrentAmount(), darkening) << "lightening from where it was";
    EXPECT_GT(darkener->CurrentAmount(), 0.1f);
    E().AdvanceTime(1.0);
    EXPECT_EQ(darkener->CurrentAmount(), 0.0f);
    EXPECT_EQ(Grey(), 1.0f);
}

TEST_F(DarkenerTest, ADarkValueOfZeroAppliesNothing)
{
    darkener->DarkValue = 0.0f;
    // A colour that is neither white nor opaque, so even a single tint by an amount of 0 would
    // overwrite it and be seen.
    sprite->SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    darkener->MakeDarker();
    E().Step(5);
    EXPECT_EQ(sprite->color(), (engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));
}

TEST_F(DarkenerTest, DestructionWhitensTheMaterialsOfTheMeshesStillThere)
{
    darkener->MakeDarker();
    E().AdvanceTime(2.0);
    engine::Engine::Destroy(darkener->GetGameObject());
    // Destruction takes effect with the frame, so the material can be checked only after this
    // step.
    E().Step();
    EXPECT_EQ(shared->GetColor("_Color"), engine::Color::White());

    // A mesh gone first is skipped.
    auto* second = GameObject::Create("Darkener2")->AddComponent<Darkener>();
    second->Meshes = engine::Array<engine::Handle<engine::MeshRenderer>>::Of({mesh});
    // The mesh goes a frame earlier than the darkener that lists it, so its handle is already
    // empty when the whitening at destruction reaches it.
    engine::Engine::Destroy(mesh->GetGameObject());
    E().Step();
    engine::Engine::Destroy(second->GetGameObject());
    E().Step();
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u);
}

} // namespace

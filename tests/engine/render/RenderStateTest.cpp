/*
 * Checks the render state that the engine records, without drawing anything. A two-pass blur on a
 * camera produces draw commands, which the tests read back from the null output together with the
 * count of temporary textures still out. Other tests cover shared and copied materials, assets and
 * scene objects loaded from JSON, and the mesh's guard against bad triangle indices. Commands come
 * from stepping the engine, so shader and material changes have to be made before the Step() that
 * should show them.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffectBase.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderOutput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// A two-pass blur: down into a half-size temporary through four taps, then up into the destination.
class TwoPassBlur : public ImageEffectBase
{
    ENGINE_CLASS(TwoPassBlur, ImageEffectBase)

public:
    // Set to false by the test that wants one temporary per frame to stay out.
    bool releaseBuffer = true;
    // The destination may be null, which means the screen, so sizes are taken from the source
    // only.
    void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                       const std::shared_ptr<RenderTexture>& destination) override
    {
        auto half = RenderTexture::GetTemporary(source->width() / 2, source->height() / 2);
        Graphics::BlitMultiTap(source, half, material(), {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}});
        Graphics::Blit(half, destination, material());
        // Released only after the second blit has read it, as a released texture can be handed to
        // the next caller.
        if (releaseBuffer)
            RenderTexture::ReleaseTemporary(half);
    }
};
ENGINE_DEFINE_CLASS(TwoPassBlur, "Tests.TwoPassBlur") {}

class RenderStateTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Render");
        // Has to follow the base SetUp(), which brings the engine up. The blur test counts on this
        // size: a 640 wide source and a 320 wide half.
        Screen::SetResolution(640, 360, true);
    }
    RenderSystem& Render() { return *RenderSystem::Get(); }
    // The cast is unchecked, so these tests depend on the engine running with the null output.
    NullRenderOutput& Output() { return static_cast<NullRenderOutput&>(Render().Output()); }
    TwoPassBlur* CameraWithBlur()
    {
        GameObject* o = GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        o->AddComponent<Camera>();
        auto* blur = o->AddComponent<TwoPassBlur>();
        // The shader must be in place before the first Step(), because an effect without a
        // supported shader disables itself.
        blur->shader = std::make_shared<Shader>("Hidden/Blur");
        // The material does not set _Spread itself, so the 1.0 in the recorded state comes from
        // this default.
        blur->shader->Defaults().floats["_Spread"] = 1.0f;
        return blur;
    }
};

TEST_F(RenderStateTest, ImageEffectIsRecordedAndItsTemporariesBalance)
{
    TwoPassBlur* blur = CameraWithBlur();
    E().Step(3);
    EXPECT_EQ(Render().TemporariesOut(), 0u);

    const auto& commands = Output().Commands();
    // Three frames have run but only two commands are present, one per pass, so the list covers
    // the latest frame alone.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].source->width(), 640);
    EXPECT_EQ(commands[0].destination->width(), 320);
    EXPECT_EQ(commands[0].offsets.size(), 4u);
    EXPECT_EQ(commands[1].source, commands[0].destination);
    EXPECT_EQ(commands[1].destination, nullptr); // the last effect draws to the screen
    ASSERT_TRUE(commands[1].materialState.has_value());
    EXPECT_FLOAT_EQ(commands[1].materialState->GetFloat("_Spread"), 1.0f);

    // The record keeps the values of the moment of the draw.
    blur->material()->SetFloat("_Spread", 3.0f);
    EXPECT_FLOAT_EQ(commands[1].materialState->GetFloat("_Spread"), 1.0f);
    // A new frame is needed before the changed value shows up, since the earlier record was a
    // snapshot.
    E().Step();
    EXPECT_FLOAT_EQ(Output().Commands()[1].materialState->GetFloat("_Spread"), 3.0f);
}

TEST_F(RenderStateTest, ATemporaryThatIsNeverReleasedShowsInTheCount)
{
    CameraWithBlur()->releaseBuffer = false;
    E().Step(3);
    // One unreleased texture per frame over three frames gives 3.
    EXPECT_EQ(Render().TemporariesOut(), 3u);
}

TEST_F(RenderStateTest, TemporariesAreReusedAndMisuseIsReported)
{
    auto a = RenderTexture::GetTemporary(1920, 1080);
    RenderTexture::ReleaseTemporary(a);
    auto b = RenderTexture::GetTemporary(1920, 1080);
    // The released texture comes back as the same object because the size matches; with b still
    // out, the next request needs a new one.
    EXPECT_EQ(a, b);
    auto c = RenderTexture::GetTemporary(1920, 1080);
    EXPECT_NE(b, c);
    EXPECT_EQ(Render().TemporariesOut(), 2u);

    RenderTexture::ReleaseTemporary(b);
    // The second release of b and the release of a texture that was never a temporary are one
    // error each. Neither may lower the count, which goes from 2 to 1 for the valid release only.
    RenderTexture::ReleaseTemporary(b);
    RenderTexture::ReleaseTemporary(std::make_shared<RenderTexture>(16, 16));
    EXPECT_EQ(Logs().Count(LogLevel::Error), 2u);
    EXPECT_EQ(Render().TemporariesOut(), 1u);
}

TEST_F(RenderStateTest, AnEffectWithoutASupportedShaderSwitchesItselfOff)
{
    TwoPassBlur* blur = CameraWithBlur();
    blur->shader->SetSupported(false);
    // One frame is enough for the effect to switch off, and that frame already records no command.
    E().Step();
    EXPECT_FALSE(blur->IsEnabled());
    EXPECT_TRUE(Output().Commands().empty());
}

TEST_F(RenderStateTest, OwnMaterialCopiesAndDeliberatelySharedMaterials)
{
    auto glow = Material::Create(std::make_shared<Shader>("Sprites/Glow"), "Glow");
    SpriteRenderer* a = GameObject::Create("A")->AddComponent<SpriteRenderer>();
    SpriteRenderer* b = GameObject::Create("B")->AddComponent<SpriteRenderer>();
    a->SetSharedMaterial(glow);
    b->SetSharedMaterial(glow);

    // Writing the shared material shows on every user.
    a->sharedMaterial()->SetFloat("_Fade", 0.5f);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_Fade"), 0.5f);

    // material() copies once; from then on the copy is the renderer's material.
    auto own = a->material();
    EXPECT_NE(own, glow);
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(own->Name(), "Glow (Instance)");
    own->SetColor("_Color", Color{1, 0, 0, 1});
    own->EnableKeyword("UNDERLAY_ON");
    EXPECT_FLOAT_EQ(own->GetFloat("_Fade"), 0.5f);
    // The colour was never set on glow, and an unset colour reads as clear.
    EXPECT_EQ(glow->GetColor("_Color"), Color::Clear());
    EXPECT_FALSE(glow->IsKeywordEnabled("UNDERLAY_ON"));
    EXPECT_EQ(b->sharedMaterial(), glow);
}

TEST_F(RenderStateTest, AssetsAndRenderersFromContentData)
{
    std::string dir = testing_support::TempDir("content");
    // Assets refer to each other by name: sprite to texture, material to shader and texture. The
    // "broken" sprite has a number where a texture name belongs.
    testing_support::WriteFile(dir + "/render/assets.json", R"({
      "textures": [{"name": "lamps", "width": 256, "height": 128}],
      "sprites": [{"name": "lamp_on", "texture": "lamps", "rect": [0, 0, 128, 128], "pivot": [0.5, 0]},
                  {"name": "broken", "texture": 7}],
      "shaders": [{"name": "Sprites/Glow", "floats": {"_LightnessMod": 1}}],
      "materials": [{"name": "Glow", "shader": "Sprites/Glow", "colors": {"_Color": [1, 1, 1, 0.5]},
                     "textures": {"_BumpMap": {"texture": "lamps", "offset": [0.25, 0]}},
                     "keywords": ["UNDERLAY_ON"]}]
    })");
    // Both objects name the same material, which has to resolve to one shared object and not to
    // two copies.
    testing_support::WriteFile(dir + "/scenes/Lamps.json", R"({"objects": [
      {"name": "Lamp", "components": [{"type": "Engine.SpriteRenderer",
         "fields": {"sprite": "lamp_on", "materials": ["Glow"], "sortingOrder": 4, "flipX": true}}]},
      {"name": "Other", "components": [{"type": "Engine.SpriteRenderer", "fields": {"materials": ["Glow"]}}]}
    ]})");
    UseContent(dir);
    E().Scenes().LoadSceneNow("Lamps", LoadSceneMode::Single);

    auto* lamp = GameObject::Find("Lamp")->GetComponent<SpriteRenderer>();
    auto* other = GameObject::Find("Other")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(lamp->sprite());
    EXPECT_EQ(lamp->sprite()->texture()->width(), 256);
    // The 128 pixel wide rect becomes 1.28 units, which is 100 pixels per unit.
    EXPECT_FLOAT_EQ(lamp->size().x, 1.28f);
    EXPECT_EQ(lamp->sortingOrder(), 4);
    EXPECT_TRUE(lamp->flipX());

    auto glow = lamp->sharedMaterial();
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow, other->sharedMaterial());
    EXPECT_FLOAT_EQ(glow->GetFloat("_LightnessMod"), 1.0f); // the shader's default
    EXPECT_FLOAT_EQ(glow->GetColor("_Color").a, 0.5f);
    EXPECT_EQ(glow->GetTextureOffset("_BumpMap"), (Vector2{0.25f, 0}));
    EXPECT_TRUE(glow->IsKeywordEnabled("UNDERLAY_ON"));
    EXPECT_FLOAT_EQ(glow->GetFloat("_NeverSet"), 0.0f);

    // A malformed entry is one error line, not a crash.
    Logs().Clear();
    // The sprite is still found despite its bad texture entry. The log was cleared just before, so
    // the error counted next is raised by this lookup.
    EXPECT_TRUE(Sprite::Find("broken"));
    EXPECT_GE(Logs().Count(LogLevel::Error), 1u);
}

TEST_F(RenderStateTest, MeshRefusesTrianglesOutsideItsVertices)
{
    Mesh mesh("strip");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh.SetTriangles({0, 1, 2, 2, 1, 3});
    // Index 4 is one past the last of the four vertices. The whole call is refused, so the six
    // earlier indices stay in place.
    mesh.SetTriangles({0, 1, 4});
    EXPECT_EQ(mesh.triangles().size(), 6u);
    EXPECT_EQ(Logs().Count(LogLevel::Error), 1u);

    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds().center, (Vector3{0.5f, 0.5f, 0}));
    EXPECT_EQ(mesh.bounds().size, (Vector3{1, 1, 0}));

    // Cutting the vertices down under existing triangles must not read past them.
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals().size(), 3u);
    // Only the axis is checked; the sign depends on the winding convention.
    EXPECT_NEAR(std::abs(mesh.normals()[0].z), 1.0f, 1e-5f);
}

} // namespace

/*
 * Checks two camera image effects by reading the draws they issue rather than any pixels. The
 * effects are added to a camera, a few frames are run, and the recorded draw commands show which
 * shader was used, which values it was given and where the picture came from and went. Depending
 * on its settings the overlay effect issues a plain copy, an overlay, a colour correction or both
 * in a chain, and the last draw has to end on the screen.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/object/GameObject.h"
#include "engine/render/NullRenderOutput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "frontend/effects/ColorCorrectionHSL.h"
#include "frontend/effects/OverlayEffect.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::Vector4;

namespace
{

class ImageEffectsTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Location");
        // A fixed 16:9 size, since the overlay's numbers are worked out from the screen.
        engine::Screen::SetResolution(1920, 1080);
        camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
    }
    // Both shaders are always supplied, so the texture and the range switches alone decide which
    // passes run.
    OverlayEffect* Overlay(bool texture)
    {
        auto* effect = camera->AddComponent<OverlayEffect>();
        effect->OverlayShader = std::make_shared<engine::Shader>("Hidden/Overlay");
        effect->CorrectionShader = std::make_shared<engine::Shader>("Hidden/Correction");
        if (texture)
            effect->OverlayTexture = std::make_shared<engine::Texture2D>("vignette", 960, 720);
        return effect;
    }
    // The list covers the latest frame only: after two frames a single effect still shows one
    // draw. The cast relies on the tests running with the null output.
    const std::vector<engine::BlitCommand>& Draws()
    {
        return static_cast<engine::NullRenderOutput&>(engine::RenderSystem::Get()->Output()).Commands();
    }
    // An empty name stands for a draw without a material, which is a plain copy.
    static std::string ShaderOf(const engine::BlitCommand& c) { return c.material ? c.material->shader()->Name() : ""; }

    GameObject* camera = nullptr;
};

TEST_F(ImageEffectsTest, WithNothingSetTheFrameIsCopied)
{
    Overlay(false);
    E().Step(2);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].material, nullptr);
    EXPECT_EQ(Draws()[0].destination, nullptr) << "the only effect draws onto the screen";
}

TEST_F(ImageEffectsTest, TheOverlayIsLaidOverTheFrameWithTheScreensAspect)
{
    OverlayEffect* effect = Overlay(true);
    E().Step(2);
    ASSERT_EQ(Draws().size(), 1u);
    const engine::Material& m = *Draws()[0].materialState;
    EXPECT_EQ(ShaderOf(Draws()[0]), "Hidden/Overlay");
    EXPECT_EQ(m.GetTexture("_BlendText"), effect->OverlayTexture);
    // The texture's size as a share of the screen's: 960 / 1920 = 0.5 and 720 / 1080 = 2/3. The
    // vector and the float below share a name but are stored apart.
    EXPECT_EQ(m.GetVector("_Offset"), (Vector4{0.5f, 2.0f / 3.0f, 0.0f, 0.0f})) << "set once, at start-up";
    const float screen = 16.0f / 9.0f, texture = 4.0f / 3.0f;
    // In numbers the offset is (1.778 - 1.333) / 3.556 = 0.125 and the ratio is 0.75, so the
    // overlay fills the middle three quarters with an eighth free on either side.
    EXPECT_FLOAT_EQ(m.GetFloat("_Offset"), (screen - texture) / (2.0f * screen));
    EXPECT_FLOAT_EQ(m.GetFloat("_Ratio"), texture / screen);

    // A screen narrower than the texture: the offset turns negative.
    engine::Screen::SetResolution(1000, 1000);
    E().Step();
    // On a square screen this gives (1 - 1.333) / 2, about -0.167. The float is worked out again
    // after a change of size, unlike the vector.
    EXPECT_FLOAT_EQ(Draws()[0].materialState->GetFloat("_Offset"), (1.0f - texture) / 2.0f);
    EXPECT_LT(Draws()[0].materialState->GetFloat("_Offset"), 0.0f);
}

TEST_F(ImageEffectsTest, TheCorrectionGetsTheAmountsOfTheRangesThatAreOn)
{
    OverlayEffect* effect = Overlay(false);
    effect->Light = true;
    effect->LightRed = 64;
    effect->LightGreen = 128;
    effect->LightBlue = -32;
    effect->Shadow = true;
    effect->ShadowBlue = 256;
    effect->MidtonesRed = 100; // the midtones are off
    E().Step(2);
    ASSERT_EQ(Draws().size(), 1u);
    const engine::Material& m = *Draws()[0].materialState;
    EXPECT_EQ(ShaderOf(Draws()[0]), "Hidden/Correction");
    // Amounts are divided by 128: 64 becomes 0.5 and -32 becomes -0.25. The shadow value of 256
    // becomes 2, so nothing is cut off at 1.
    EXPECT_EQ(m.GetVector("_Lights"), (Vector4{0.5f, 1.0f, -0.25f, 0.0f}));
    EXPECT_EQ(m.GetVector("_Shadows"), (Vector4{0.0f, 0.0f, 2.0f, 0.0f}));
    // A range that is off is not sent at all, not even as zeros, although an amount was entered
    // for it.
    EXPECT_FALSE(m.HasProperty("_Midtones"));
    // Without a texture the overlay's material is not even created.
    EXPECT_EQ(effect->OverlayMaterial(), nullptr);
}

TEST_F(ImageEffectsTest, OverlayAndCorrectionTogetherChainThroughOnePooledImage)
{
    OverlayEffect* effect = Overlay(true);
    effect->Midtones = true;
    effect->MidtonesGreen = 32;
    E().Step(2);
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(ShaderOf(Draws()[0]), "Hidden/Overlay");
    EXPECT_EQ(ShaderOf(Draws()[1]), "Hidden/Correction");
    // The first pass must go to an intermediate image, because the second one needs its result as
    // input.
    ASSERT_NE(Draws()[0].destination, nullptr);
    EXPECT_EQ(Draws()[1].source, Draws()[0].destination) << "the correction reads the overlaid picture";
    EXPECT_EQ(Draws()[0].destination->width(), 1920);
    EXPECT_EQ(Draws()[1].materialState->GetVector("_Midtones"), (Vector4{0.0f, 0.25f, 0.0f, 0.0f}));
    // The intermediate image was handed back within the frame; one kept each frame would make the
    // pool grow without end.
    EXPECT_EQ(engine::RenderSystem::Get()->TemporariesOut(), 0u);
}

TEST_F(ImageEffectsTest, AnOverlayWithoutItsShaderIsReportedAndTheFrameStillReachesTheScreen)
{
    OverlayEffect* effect = Overlay(true);
    // Taken away before the first frame, so the effect already finds it absent at start-up.
    effect->OverlayShader = nullptr;
    E().Step(2);
    EXPECT_TRUE(Logs().ContainsSubstring("an overlay texture without a shader"));
    ASSERT_EQ(Draws().size(), 1u);
    // The overlay is dropped and the frame is copied unchanged, so the picture does not go black.
    EXPECT_EQ(Draws()[0].material, nullptr);
}

TEST_F(ImageEffectsTest, TheHslCorrectionHandsItsAdjustmentsAndTheFrameToItsShader)
{
    auto* hsl = camera->AddComponent<ColorCorrectionHSL>();
    hsl->shader = std::make_shared<engine::Shader>("Hidden/HSL");
    hsl->HSL = {0.1f, -0.2f, 0.3f};
    E().Step(2);
    ASSERT_EQ(Draws().size(), 1u);
    const engine::BlitCommand& draw = Draws()[0];
    EXPECT_EQ(ShaderOf(draw), "Hidden/HSL");
    // The three adjustments are passed on as they are, with 0 filling the fourth component.
    EXPECT_EQ(draw.materialState->GetVector("_HSL"), (Vector4{0.1f, -0.2f, 0.3f, 0.0f}));
    // The frame is also bound under this name, in addition to being the source of the draw.
    EXPECT_EQ(draw.materialState->GetTexture("_MainTexture"), draw.source);
    // The material is made once.
    auto first = draw.material;
    E().Step();
    EXPECT_EQ(Draws()[0].material, first);
}

} // namespace

/*
 * Checks the blur of a camera by the draw commands it issues rather than by pixels. CameraWithBlur
 * builds a main camera whose table maps screen sizes to a pair of pass count and spread step, and
 * stepping the engine renders through a null output that records each blit. The tests then read
 * the recorded sources, destinations and offsets, and also cover the choice of a table entry, an
 * unsupported shader and the material that the blurs share.
 */
#include <gtest/gtest.h>

#include "core/camera/BlurStandartised.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/object/GameObject.h"
#include "engine/render/NullRenderOutput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::Vector2;

namespace
{

class BlurStandartisedTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A scene has to exist before the tests create their game objects.
        E().Scenes().CreateScene("Blur");
    }
    // A main camera with the blur; the table's entries in the order given.
    BlurStandartised* CameraWithBlur(std::initializer_list<std::pair<Vector2, Vector2>> table, bool supported = true)
    {
        GameObject* o = GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        o->AddComponent<engine::Camera>();
        auto* blur = o->AddComponent<BlurStandartised>();
        blur->blurShader = std::make_shared<engine::Shader>("Hidden/FastBlur", supported);
        for (const auto& [key, value] : table)
            blur->ValuesDictionary.Set(key, value);
        return blur;
    }
    const std::vector<engine::BlitCommand>& Draws()
    {
        // The cast is unchecked and relies on the test engine rendering to a NullRenderOutput.
        return static_cast<engine::NullRenderOutput&>(engine::RenderSystem::Get()->Output()).Commands();
    }
};

TEST_F(BlurStandartisedTest, ThePassesRunAtAQuarterSizeWithGrowingSpreadAndReleaseTheirTextures)
{
    engine::Screen::SetResolution(1920, 1080);
    // The entry means three passes with a spread step of 0.6.
    CameraWithBlur({{{1920, 1080}, {3, 0.6f}}});
    E().Step(2);
    const auto& draws = Draws();
    // Two frames are stepped, yet the list holds the draws of one picture: 1 + 3 + 1 = 5.
    ASSERT_EQ(draws.size(), 5u) << "down-sample, three cone passes, the copy to the screen";
    EXPECT_EQ(draws[0].source->width(), 1920);
    // A quarter of each side: 1920 / 4 = 480 and 1080 / 4 = 270.
    EXPECT_EQ(draws[0].destination->width(), 480);
    EXPECT_EQ(draws[0].destination->height(), 270);
    EXPECT_EQ(draws[0].offsets, (std::vector<Vector2>{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}));
    // The spread starts at 0.5 and grows by the entry's step: 0.5, 0.5 + 0.6 = 1.1, 0.5 + 2 * 0.6
    // = 1.7.
    const float spreads[] = {0.5f, 1.1f, 1.7f};
    for (int i = 0; i < 3; ++i)
    {
        const auto& pass = draws[static_cast<size_t>(i + 1)];
        ASSERT_EQ(pass.offsets.size(), 4u);
        EXPECT_NEAR(pass.offsets[2].x, spreads[i], 1e-5f);
        EXPECT_NEAR(pass.offsets[0].y, -spreads[i], 1e-5f);
        // The passes form a chain in which each reads what the draw before it wrote.
        EXPECT_EQ(pass.source, draws[static_cast<size_t>(i)].destination);
        EXPECT_EQ(pass.destination->width(), 480);
    }
    EXPECT_EQ(draws[4].material, nullptr) << "a plain copy";
    EXPECT_EQ(draws[4].destination, nullptr);
    EXPECT_EQ(engine::RenderSystem::Get()->TemporariesOut(), 0u);
}

TEST_F(BlurStandartisedTest, AnEntryWithoutPassesStillSoftensThroughTheSmallPicture)
{
    CameraWithBlur({{{1920, 1080}, {0, 1}}});
    E().Step(2);
    // Without cone passes only the down-sample and the copy to the screen remain, and the copy
    // reads the small texture directly.
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[1].source, Draws()[0].destination);
}

TEST_F(BlurStandartisedTest, TheNearestKeyWinsAndTheFirstOneOnATie)
{
    struct Case
    {
        Vector2 screen;
        bool hdFirst;
        float passes;
    };
    // The pass count serves as a marker: 1 stands for the 1280 x 720 key and 2 for 1920 x 1080.
    // The screen 1680 x 1050 is about 242 pixels from the larger key and 519 from the smaller, so
    // the larger wins although it comes second. The screen 800 x 480 is about 537 from the smaller
    // key and 1271 from the larger.
    const Case cases[] = {
        {{1600, 900}, true, 1}, // 367 pixels from both keys
        {{1600, 900}, false, 2},
        {{1680, 1050}, true, 2},
        {{800, 480}, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.screen << (c.hdFirst ? " 720p first" : " 1080p first"));
        BlurStandartised* blur = c.hdFirst ? CameraWithBlur({{{1280, 720}, {1, 1}}, {{1920, 1080}, {2, 1}}})
                                           : CameraWithBlur({{{1920, 1080}, {2, 1}}, {{1280, 720}, {1, 1}}});
        EXPECT_FLOAT_EQ(blur->EntryFor(c.screen).x, c.passes);
    }
}

TEST_F(BlurStandartisedTest, WithoutARunnableShaderTheBlurSwitchesItselfOff)
{
    BlurStandartised* blur = CameraWithBlur({{{1920, 1080}, {3, 0.6f}}}, false);
    // The blur finds out about the shader while the engine runs, so it is enabled until then.
    E().Step(2);
    EXPECT_FALSE(blur->IsEnabled());
    EXPECT_TRUE(Draws().empty()) << "the picture is passed on unblurred";
    EXPECT_TRUE(Logs().ContainsSubstring("the shader is not supported"));
}

TEST_F(BlurStandartisedTest, AllBlursShareOneMaterialUntilOneIsDisabled)
{
    BlurStandartised* a = CameraWithBlur({{{1920, 1080}, {1, 1}}});
    BlurStandartised* b = CameraWithBlur({{{1920, 1080}, {1, 1}}});
    auto shared = a->material();
    EXPECT_EQ(b->material(), shared);
    // Disabling b drops the material for a as well, and the next call to a->material() makes a new
    // one.
    b->SetEnabled(false);
    EXPECT_NE(a->material(), shared) << "made again after a disable";
}

} // namespace

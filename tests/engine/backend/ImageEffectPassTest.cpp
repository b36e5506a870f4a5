// The camera effects' draws run over real pixels: what each kind of material does to a picture,
// and how a chain through smaller textures reaches the screen.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/ImageEffectPass.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace
{

PixelImage Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    PixelImage p;
    p.width = w;
    p.height = h;
    for (int i = 0; i < w * h; ++i)
        p.rgba.insert(p.rgba.end(), {r, g, b, a});
    return p;
}

// Rows are packed with no padding, four bytes a pixel: (3, 2) in an 8-wide picture starts at (2 x
// 8 + 3) x 4 = 76. Alpha is left out, and the coordinates must lie inside the picture, as nothing
// checks them.
std::vector<int> PixelAt(const PixelImage& p, int x, int y)
{
    const uint8_t* q = &p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4];
    return {q[0], q[1], q[2]};
}

void ExpectRgb(const PixelImage& p, int x, int y, std::vector<int> expected, const char* what)
{
    std::vector<int> got = PixelAt(p, x, y);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], expected[i], 3) << what << ", channel " << i;
}

// A null destination means the screen and a null material a plain copy. The material's state is
// taken as the command is built, so a test sets its parameters first. m is passed on without a
// move because the lines after still read it.
BlitCommand Through(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
                    std::shared_ptr<Material> m)
{
    BlitCommand c{std::move(source), std::move(destination), m, std::nullopt, -1, {}};
    if (m)
        c.materialState = *m;
    return c;
}

TEST(ImageEffectPassTest, EachMaterialKindChangesThePictureItsWay)
{
    auto camera = std::make_shared<RenderTexture>(8, 4);
    auto overlayPicture = std::make_shared<Texture2D>("grain", 2, 2);
    struct Case
    {
        const char* what;
        std::function<void(Material&)> set;
        std::vector<int> in;
        std::vector<int> out;
    };
    // Red has a lightness of one half, so without saturation it becomes 128 in each channel.
    // Doubling the midtones' red takes 64 to 95 and not 128, since a value that dark counts only
    // partly as a midtone.
    const Case cases[] = {
        {"hue turned by 120 degrees", [](Material& m) { m.SetVector("_HSL", {120, 0, 0, 0}); }, {255, 0, 0}, {0, 255, 0}},
        {"saturation taken away", [](Material& m) { m.SetVector("_HSL", {0, -1, 0, 0}); }, {255, 0, 0}, {128, 128, 128}},
        {"midtones' red doubled", [](Material& m) { m.SetVector("_Midtones", {2, 1, 1, 0}); }, {64, 128, 64}, {95, 128, 64}},
        {"overlay of mid grey leaves the picture", [&](Material& m) { m.SetTexture("_BlendText", overlayPicture); },
         {40, 200, 90}, {40, 200, 90}},
        {"no parameters: a copy", [](Material&) {}, {10, 20, 30}, {10, 20, 30}},
    };
    // The overlay's picture: mid grey, fully opaque (an overlay blend with 0.5 changes nothing).
    ImageEffectPass::Loader loader = [](const Texture&) { return std::optional<PixelImage>(Solid(2, 2, 128, 128, 128)); };
    for (const Case& c : cases)
    {
        auto m = Material::Create(nullptr, "Effect");
        c.set(*m);
        PixelImage frame = Solid(8, 4, static_cast<uint8_t>(c.in[0]), static_cast<uint8_t>(c.in[1]),
                                 static_cast<uint8_t>(c.in[2]));
        // The frame is both input and output: the camera texture is never filled here, so its
        // picture comes from frame, and the result is written back there.
        ASSERT_TRUE(ImageEffectPass::Run({Through(camera, nullptr, m)}, frame, loader)) << c.what;
        ExpectRgb(frame, 3, 2, c.out, c.what);
    }
}

TEST(ImageEffectPassTest, AnOverlayCoversOnlyItsBandAndTapsAverageTheirNeighbours)
{
    auto camera = std::make_shared<RenderTexture>(8, 2);
    auto white = std::make_shared<Texture2D>("white", 1, 1);
    auto overlay = Material::Create(nullptr, "Overlay");
    overlay->SetTexture("_BlendText", white);
    // A quarter in and half as wide is pixels 2 .. 5 of the 8, so 0 and 7 are outside and 4
    // inside. Inside, 100 is below mid grey, where overlay gives 2 x 100 x 1 = 200.
    overlay->SetFloat("_Offset", 0.25f); // a texture half as wide as the screen, in the middle
    overlay->SetFloat("_Ratio", 0.5f);
    ImageEffectPass::Loader loader = [](const Texture&) { return std::optional<PixelImage>(Solid(1, 1, 255, 255, 255)); };
    PixelImage frame = Solid(8, 2, 100, 100, 100);
    ASSERT_TRUE(ImageEffectPass::Run({Through(camera, nullptr, overlay)}, frame, loader));
    ExpectRgb(frame, 0, 0, {100, 100, 100}, "left of the band");
    ExpectRgb(frame, 4, 0, {200, 200, 200}, "in the band: overlay with white doubles a dark picture");
    ExpectRgb(frame, 7, 0, {100, 100, 100}, "right of the band");

    // A half-dark picture blurred by taps one texel either side, via a smaller texture and back.
    PixelImage split = Solid(8, 2, 0, 0, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 4; x < 8; ++x)
            for (int ch = 0; ch < 3; ++ch)
                split.rgba[(static_cast<size_t>(y) * 8 + static_cast<size_t>(x)) * 4 + static_cast<size_t>(ch)] = 200;
    auto blurred = std::make_shared<RenderTexture>(8, 2);
    BlitCommand taps = Through(camera, blurred, nullptr);
    // Each pixel becomes the mean of its left and right neighbours, not counting itself: pixel 3
    // takes (0 + 200) / 2 = 100 from pixels 2 and 4.
    taps.offsets = {{-1, 0}, {1, 0}};
    // Run reports whether the chain reached the screen. Ending in a texture gives false and leaves
    // the frame untouched, so the same picture can feed the full chain next.
    EXPECT_FALSE(ImageEffectPass::Run({taps}, split, loader)) << "nothing reached the screen yet";
    ExpectRgb(split, 3, 0, {0, 0, 0}, "an unfinished chain leaves the frame");
    ASSERT_TRUE(ImageEffectPass::Run({taps, Through(blurred, nullptr, nullptr)}, split, loader));
    ExpectRgb(split, 3, 0, {100, 100, 100}, "the edge, averaged");
    ExpectRgb(split, 0, 0, {0, 0, 0}, "far from the edge");
}

} // namespace

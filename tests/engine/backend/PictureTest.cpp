// What the window paints, feature by feature, on the headless picture: each case checks the pixels
// that show the feature and compares the whole picture with a small reference kept beside this
// file (tests/engine/backend/pictures/). GAME_UPDATE_PICTURES=1 rewrites the references.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/backend/GameWindow.h"
#include "engine/camera/Camera.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"
#include "tests/engine/backend/HeadlessWindowFixture.h"

using namespace engine;

namespace
{

// Scales the red channel of the camera's picture through a correction material (all three tonal
// ranges alike), by way of a temporary texture when `viaTemporary` is set.
class RedHalver : public Behaviour, public ImageEffect
{
    ENGINE_CLASS(RedHalver, Behaviour)

public:
    bool viaTemporary = false;
    void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                       const std::shared_ptr<RenderTexture>& destination) override
    {
        auto m = Material::Create(nullptr, "Correction");
        // All three ranges get the same factor, because a single range changes a pixel only by its
        // weight at that brightness. With all alike, red halves at any level: 1.0 becomes 0.5.
        // Green and blue stay as they are.
        for (const char* range : {"_Lights", "_Midtones", "_Shadows"})
            m->SetVector(range, {0.5f, 1.0f, 1.0f, 0.0f});
        if (!viaTemporary)
        {
            Graphics::Blit(source, destination, m);
            return;
        }
        // The longer route copies the picture into a texture of half the width and height and
        // applies the correction on the way back up. The temporary is released only after the Blit
        // that reads it; the image effects test expects none left out.
        auto half = RenderTexture::GetTemporary(source->width() / 2, source->height() / 2);
        Graphics::Blit(source, half);
        Graphics::Blit(half, destination, m);
        RenderTexture::ReleaseTemporary(half);
    }
};
ENGINE_DEFINE_CLASS(RedHalver, "Tests.RedHalver") {}

Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

class PictureTest : public testing_support::HeadlessWindowFixture
{
protected:
    // The probe coordinates and the stored references rest on this size: with an orthographic size
    // of 3.2 the 64 rows show 6.4 units, 10 pixels to a unit, and world (0, 0) is pixel (48, 32).
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 64;

    PictureTest() : HeadlessWindowFixture(kWidth, kHeight) {}

    void SetUp() override
    {
        HeadlessWindowFixture::SetUp();
        _scene = E().Scenes().CreateScene("Test");
        _dir = testing_support::TempDir("pictures");
    }

    // Builds the scene's objects from JSON, then releases and activates them, so tests can look
    // them up by name straight afterwards. Malformed text makes parse throw, which fails the test.
    void Load(const std::string& json)
    {
        SceneLoader::ReleaseAndActivate(SceneLoader::Build(nlohmann::json::parse(json), "scenes/Test.json", *_scene));
    }

    // A camera showing 10 pixels per world unit, centred on the origin, over black.
    static std::string Camera() { return R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Engine.Camera", "fields": {"orthographicSize": 3.2, "backgroundColor": [0, 0, 0, 1]}}]})"; }

    // An overlay canvas (one unit a pixel, the origin in the middle of the picture) holding `children`.
    static std::string Canvas(const std::string& children)
    {
        return R"({"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [)" + children + "]}";
    }
    // x and y are offsets of the box's centre from the picture's centre, in pixels: a box at (-28,
    // 0) of 24 x 24 is centred on (20, 32) and spans x 8 .. 32. The last argument is a JSON object
    // of the Image's fields; the default sets none of them.
    static std::string Box(const char* name, float x, float y, float w, float h, const std::string& image = "{}")
    {
        return nlohmann::json{{"name", name},
                              {"components",
                               {{{"type", "Engine.RectTransform"},
                                 {"fields", {{"sizeDelta", {w, h}}, {"anchoredPosition", {x, y}}}}},
                                {{"type", "Engine.Image"}, {"fields", nlohmann::json::parse(image)}}}}}
            .dump();
    }

    // A picture file of w x h pixels coloured by `colour(x, y)` (y from the bottom), as a sprite.
    std::shared_ptr<Sprite> MakeSprite(const std::string& name, int w, int h, const std::function<Color(int, int)>& colour,
                                       Vector4 border = {}, float pixelsPerUnit = 100.0f)
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // Surface rows run from the top while colour takes y from the bottom, so row 0 of
                // a 12-high picture asks for y = 11.
                Color c = colour(x, h - 1 - y);
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                // Channels must lie in 0 .. 1: lround turns 0.5 into 128, but a value above 1
                // would pass 255 and wrap in the cast.
                p[0] = static_cast<uint8_t>(std::lround(c.r * 255)), p[1] = static_cast<uint8_t>(std::lround(c.g * 255));
                p[2] = static_cast<uint8_t>(std::lround(c.b * 255)), p[3] = static_cast<uint8_t>(std::lround(c.a * 255));
            }
        // The name is also the file name, so two sprites of one name in a test would share a file.
        // The file is written before the texture is made, since the texture is given its path and
        // no pixels.
        std::string file = _dir + "/" + name + ".png";
        EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0);
        SDL_FreeSurface(s);
        auto texture = std::make_shared<Texture2D>(name, w, h, file);
        auto sprite = Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f},
                                     pixelsPerUnit, name);
        sprite->SetBorder(border);
        return sprite;
    }

    static Image* ImageOf(const char* name) { return GameObject::Find(name)->GetComponent<Image>(); }

    // Runs a whole engine frame before the capture, so scene changes made since the last call are
    // taken up and time moves on by a step.
    ScreenCapture Paint()
    {
        EXPECT_TRUE(_window->Frame());
        return _window->Capture();
    }

    // Pixel (x, y) of the picture, counted from the bottom-left, is near `expected`.
    static void ExpectPixel(const ScreenCapture& shot, int x, int y, Color expected, const char* what)
    {
        Color c = shot.Pixel(x, y);
        EXPECT_NEAR(c.r, expected.r, 0.02f) << what << " at " << x << "," << y;
        EXPECT_NEAR(c.g, expected.g, 0.02f) << what << " at " << x << "," << y;
        EXPECT_NEAR(c.b, expected.b, 0.02f) << what << " at " << x << "," << y;
    }

    // The whole picture matches the reference of that name (a few pixels may differ by rounding).
    static void ExpectReference(const ScreenCapture& shot, const std::string& name)
    {
        std::string file = testing_support::SourceDir() + "/tests/engine/backend/pictures/" + name + ".png";
        // Only the exact value 1 rewrites. The helper then stores the picture and returns without
        // comparing, so such a run says nothing about whether the picture is right.
        const char* update = std::getenv("GAME_UPDATE_PICTURES");
        if (update && std::string(update) == "1")
        {
            std::filesystem::create_directories(std::filesystem::path(file).parent_path());
            // The surface borrows the capture's pixels without copying, so freeing it leaves them
            // alone. The const_cast is there because SDL takes a non-const pointer; saving only
            // reads.
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(shot.Rgba().data()), shot.Width(),
                                                                shot.Height(), 32, shot.Width() * 4,
                                                                SDL_PIXELFORMAT_RGBA32);
            ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
            SDL_FreeSurface(s);
            return;
        }
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << "no reference picture " << file;
        // A PNG may load in another pixel format, for instance without alpha. Converting to RGBA32
        // gives both pictures four bytes a pixel in the same channel order, which the loop relies
        // on.
        SDL_Surface* ref = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_EQ(ref->w, shot.Width());
        ASSERT_EQ(ref->h, shot.Height());
        int differing = 0;
        for (int y = 0; y < ref->h; ++y)
            for (int x = 0; x < ref->w; ++x)
            {
                const uint8_t* a = static_cast<const uint8_t*>(ref->pixels) + y * ref->pitch + x * 4;
                const uint8_t* b = shot.Rgba().data() + (static_cast<size_t>(y) * shot.Width() + x) * 4;
                // A pixel counts once, however many channels are off, and differences of up to 8
                // of 255 pass. Alpha is not compared.
                for (int ch = 0; ch < 3; ++ch)
                    if (std::abs(int(a[ch]) - int(b[ch])) > 8)
                    {
                        ++differing;
                        break;
                    }
            }
        SDL_FreeSurface(ref);
        // One percent of the picture, in whole numbers: 96 x 64 / 100 allows 61 pixels.
        EXPECT_LE(differing, shot.Width() * shot.Height() / 100) << "pixels unlike the reference " << name;
    }

    Scene* _scene = nullptr;
    std::string _dir;
};

// A frame sprite: red corners, green edges, a blue middle, 4 pixels of border all round.
Color FramePixel(int x, int y, int w, int h)
{
    // For a 12 x 12 sprite, 0 .. 3 and 8 .. 11 are border and 4 .. 7 the middle. Both conditions
    // together make a corner, one alone an edge.
    bool edgeX = x < 4 || x >= w - 4, edgeY = y < 4 || y >= h - 4;
    if (edgeX && edgeY)
        return {1, 0, 0, 1};
    return edgeX || edgeY ? Color{0, 1, 0, 1} : Color{0, 0, 1, 1};
}

TEST_F(PictureTest, ASlicedFrameKeepsItsCornersAtTwoSizes)
{
    // Stretched is centred on (48, 8), so it spans x 28 .. 68 and y 2 .. 14. Its 4-pixel corner
    // grows by 40 / 12 to about 13 pixels, which is why the pixel 12 in from its left is still
    // red; a sliced corner would have ended at 4.
    Load("{\"objects\": [" + Camera() + "," +
         Canvas(Box("Small", -28, 0, 24, 24, R"({"type": "Sliced"})") + "," +
                Box("Wide", 16, 0, 56, 20, R"({"type": "Sliced"})") + "," +
                Box("Stretched", 0, -24, 40, 12)) +
         "]}");
    auto frame = MakeSprite("frame", 12, 12, [](int x, int y) { return FramePixel(x, y, 12, 12); }, {4, 4, 4, 4});
    for (const char* name : {"Small", "Wide", "Stretched"})
        ImageOf(name)->SetSprite(frame);
    ScreenCapture shot = Paint();

    // Small spans x 8..32, y 20..44; Wide x 36..92, y 22..42 (pixels from the bottom-left).
    struct Case
    {
        int x0, y0, x1, y1;
        const char* what;
    };
    for (const Case& c : {Case{8, 20, 32, 44, "small"}, Case{36, 22, 92, 42, "wide"}})
    {
        // Each pair is the lower left pixel of one corner; (x + 3, y + 3) is the pixel opposite
        // it. Pixel x0 + 4, read after the loop, is the first beyond the corner and must be green.
        for (auto [x, y] : {std::pair{c.x0, c.y0}, std::pair{c.x1 - 4, c.y0}, std::pair{c.x0, c.y1 - 4},
                            std::pair{c.x1 - 4, c.y1 - 4}})
        {
            ExpectPixel(shot, x, y, {1, 0, 0, 1}, c.what);
            ExpectPixel(shot, x + 3, y + 3, {1, 0, 0, 1}, c.what); // four pixels of corner, no more
        }
        ExpectPixel(shot, c.x0 + 4, c.y0, {0, 1, 0, 1}, c.what);
        ExpectPixel(shot, (c.x0 + c.x1) / 2, c.y0 + 3, {0, 1, 0, 1}, c.what);
        ExpectPixel(shot, (c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2, {0, 0, 1, 1}, c.what);
    }
    // Drawn simple, the same sprite stretches its corners with it: 40 x 12 over 12 x 12 pixels.
    ExpectPixel(shot, 28 + 12, 2, {1, 0, 0, 1}, "stretched corner");
    ExpectReference(shot, "sliced");
}

TEST_F(PictureTest, AMaskShowsWhatLiesBelowItOnlyInsideItsRectangle)
{
    // A 40 x 20 mask in the middle (x 28..68, y 22..42) over a red child three times its size.
    nlohmann::json mask = nlohmann::json::parse(Box("List", 0, 0, 40, 20, R"({"color": [0, 0, 0, 0]})"));
    // The mask's own image is fully transparent, so red in the picture comes from the child.
    // Unmasked, the child would cover x 8 .. 88 and y 2 .. 62, taking in both probes expected to
    // be black.
    mask["components"].push_back({{"type", "Engine.RectMask2D"}});
    mask["children"] = nlohmann::json::array({nlohmann::json::parse(Box("Entry", 0, 0, 80, 60, R"({"color": [1, 0, 0, 1]})"))});
    Load("{\"objects\": [" + Camera() + "," + Canvas(mask.dump()) + "]}");
    ScreenCapture shot = Paint();
    ExpectPixel(shot, 48, 32, {1, 0, 0, 1}, "inside the mask");
    ExpectPixel(shot, 29, 23, {1, 0, 0, 1}, "inside the mask's corner");
    ExpectPixel(shot, 20, 32, {0, 0, 0, 1}, "left of the mask");
    ExpectPixel(shot, 48, 50, {0, 0, 0, 1}, "above the mask");
}

TEST_F(PictureTest, ARawImagesUvRectPastItsEdgeRepeatsThePicture)
{
    // A picture red on its left half and blue on its right, shown twice across 40 x 20 (x 28..68).
    Load("{\"objects\": [" + Camera() + "," + Canvas(R"({"name": "Strip", "components": [
        {"type": "Engine.RectTransform", "fields": {"sizeDelta": [40, 20]}}, {"type": "Engine.RawImage"}]})") + "]}");
    auto sprite = MakeSprite("halves", 8, 8, [](int x, int) { return x < 4 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1}; });
    auto* strip = GameObject::Find("Strip")->GetComponent<RawImage>();
    strip->SetTexture(sprite->texture());
    // A width of 2 lays two copies over 40 pixels, 20 each: red 28 .. 38, blue 38 .. 48, then the
    // same again. The probes sit three pixels into each band.
    strip->SetUVRect({0, 0, 2, 1});
    ScreenCapture shot = Paint();
    for (auto [x, colour] : {std::pair{31, Color{1, 0, 0, 1}}, std::pair{41, Color{0, 0, 1, 1}},
                             std::pair{51, Color{1, 0, 0, 1}}, std::pair{61, Color{0, 0, 1, 1}}})
        ExpectPixel(shot, x, 32, colour, "repeat");
}

TEST_F(PictureTest, RadialFillsShowTheirPartFromTheirOrigin)
{
    Load("{\"objects\": [" + Camera() + "," + Canvas(Box("Fill", 0, 0, 40, 40, R"({"type": "Filled"})")) + "]}");
    Image* image = ImageOf("Fill");
    struct Case
    {
        ImageFillMethod method;
        int origin;
        bool clockwise;
        float amount;
        // Whether the bottom-left, top-left, top-right and bottom-right quarters show.
        bool quarters[4];
        const char* what;
    };
    // Origin 0 is the bottom and 2 the top for a full circle. Clockwise from the bottom the sweep
    // first crosses the lower left, so a quarter shows that one alone; from the top it goes down
    // the right side. The last two cases cover a full and an empty image.
    const Case cases[] = {
        {ImageFillMethod::Radial360, 0, true, 0.25f, {true, false, false, false}, "360 from the bottom, clockwise"},
        {ImageFillMethod::Radial360, 0, false, 0.25f, {false, false, false, true}, "360 from the bottom, anticlockwise"},
        {ImageFillMethod::Radial360, 2, true, 0.5f, {false, false, true, true}, "360 from the top, half"},
        {ImageFillMethod::Radial180, 0, true, 0.5f, {true, true, false, false}, "180 from the bottom, half"},
        {ImageFillMethod::Radial90, 0, false, 1.0f, {true, true, true, true}, "90, full"},
        {ImageFillMethod::Radial360, 1, true, 0.0f, {false, false, false, false}, "empty"},
    };
    for (const Case& c : cases)
    {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        ScreenCapture shot = Paint();
        // The image spans x 28..68, y 12..52; each quarter is sampled well inside.
        const std::pair<int, int> centres[4] = {{38, 22}, {38, 42}, {58, 42}, {58, 22}};
        int lit = 0;
        for (int i = 0; i < 4; ++i)
        {
            ExpectPixel(shot, centres[i].first, centres[i].second, c.quarters[i] ? Color::White() : Color::Black(),
                        c.what);
            lit += c.quarters[i];
        }
        size_t white = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                white += shot.Pixel(x, y).r > 0.5f;
        // A quarter of the 40 x 40 image is 400 pixels, so a half fill expects 800. The four
        // probes alone would miss stray pixels elsewhere; the margin of 30 allows for rounding
        // along the cut.
        EXPECT_NEAR(static_cast<double>(white), lit * 400.0, 30.0) << c.what;
        if (c.method == ImageFillMethod::Radial360 && c.clockwise && c.amount == 0.25f)
            ExpectReference(shot, "radial-quarter");
    }
}

TEST_F(PictureTest, MaterialsTintBrightenAndScrollThePicture)
{
    Load("{\"objects\": [" + Camera() + "," +
         Canvas(Box("Plain", -32, 12, 24, 24) + "," + Box("Lighter", 0, 12, 24, 24) + "," +
                Box("Tinted", 32, 12, 24, 24) + "," + Box("Scrolled", 0, -18, 48, 16)) +
         "]}");
    auto grey = MakeSprite("grey", 4, 4, [](int, int) { return Rgb(100, 60, 20); });
    auto halves = MakeSprite("halves", 8, 2, [](int x, int) { return x < 4 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1}; });
    for (const char* name : {"Plain", "Lighter", "Tinted"})
        ImageOf(name)->SetSprite(grey);
    ImageOf("Scrolled")->SetSprite(halves);

    auto base = Material::Create(nullptr, "Hover");
    base->SetFloat("_LightnessMod", 1.0f);
    ImageOf("Plain")->SetMaterial(base);
    // Instantiate makes a separate material: raising the lightness to 1.3 here must not alter
    // base, so Plain still shows 100, 60, 20 while this one shows 130, 78, 26.
    auto lighter = Material::Instantiate(*base);
    lighter->SetFloat("_LightnessMod", 1.3f);
    ImageOf("Lighter")->SetMaterial(lighter);
    auto tint = Material::Create(nullptr, "Tint");
    tint->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1.0f});
    ImageOf("Tinted")->SetMaterial(tint);
    auto scroll = Material::Create(nullptr, "Scroll");
    // Scrolled spans x 24 .. 72. Pixel 30 is about 0.125 of the way across and reads the picture
    // at 0.625, green; pixel 66 is at about 0.875, reads 1.375 and wraps round to 0.375, red.
    scroll->SetTextureOffset("_MainTex", {0.5f, 0.0f});
    ImageOf("Scrolled")->SetMaterial(scroll);
    ScreenCapture shot = Paint();

    ExpectPixel(shot, 16, 44, Rgb(100, 60, 20), "lightness 1");
    ExpectPixel(shot, 48, 44, Rgb(130, 78, 26), "lightness 1.3");
    ExpectPixel(shot, 80, 44, Rgb(50, 30, 10), "colour 0.5");
    // Half a picture on: the right half shows on the left, and the left half again on the right.
    ExpectPixel(shot, 30, 14, {0, 1, 0, 1}, "scrolled, left");
    ExpectPixel(shot, 66, 14, {1, 0, 0, 1}, "scrolled, right");
    ExpectReference(shot, "materials");
}

TEST_F(PictureTest, DarkeningTintsTheChosenSpritesAndSharedMeshMaterialsOnly)
{
    Load("{\"objects\": [" + Camera() + "]}");
    // 10 pixels at 10 per unit make a sprite one unit wide, which this camera shows as 10 pixels.
    // At the default of 100 per unit it would shrink to a single pixel.
    auto white = MakeSprite("white", 10, 10, [](int, int) { return Color::White(); }, {}, 10.0f);
    auto sprite = [&](const char* name, float x, float y) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition({x, y, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(white);
        return r;
    };
    SpriteRenderer* darkened = sprite("Darkened", -3, 1.5f);
    sprite("Untouched", 3, 1.5f);
    // Two quads share one material: darkening it darkens both.
    auto shared = Material::Create(nullptr, "Leaves");
    auto quad = std::make_shared<Mesh>("quad");
    quad->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    for (float x : {-3.0f, 3.0f})
    {
        GameObject* o = GameObject::Create("Leaves");
        o->GetTransform()->SetPosition({x, -1.5f, 0});
        o->AddComponent<MeshFilter>()->SetSharedMesh(quad);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    }
    // The tint for a darkness of 0.6.
    Color tint{0.4f, 0.4f, 0.4f, 1.0f};
    darkened->SetColor(tint);
    // Set after both renderers took the material, so the change must reach them through the shared
    // object. The two sprites share a picture but not a tint: that colour is set on one renderer.
    shared->SetColor("_Color", tint);
    ScreenCapture shot = Paint();

    ExpectPixel(shot, 18, 47, tint, "darkened sprite");
    ExpectPixel(shot, 78, 47, Color::White(), "sprite left out");
    ExpectPixel(shot, 18, 17, tint, "mesh");
    ExpectPixel(shot, 78, 17, tint, "mesh sharing the material");
    ExpectReference(shot, "darkening");
}

TEST_F(PictureTest, AMeshsTextureCoordinatesPastOneRepeatThePicture)
{
    // A 4 x 2 unit quad (40 x 20 pixels, x 28..68) whose coordinates run 0..2 across.
    Load("{\"objects\": [" + Camera() + "]}");
    auto sprite = MakeSprite("halves", 8, 8, [](int x, int) { return x < 4 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1}; });
    auto material = Material::Create(nullptr, "Strip");
    material->SetMainTexture(sprite->texture());
    auto quad = std::make_shared<Mesh>("strip");
    quad->SetVertices({{-2, -1, 0}, {-2, 1, 0}, {2, 1, 0}, {2, -1, 0}});
    // The first coordinate runs to 2 across 40 pixels, so the picture repeats every 20. The probes
    // are the same columns as in the raw image test, which reaches this pattern by its uv
    // rectangle.
    quad->SetUV({{0, 0}, {0, 1}, {2, 1}, {2, 0}});
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    GameObject* o = GameObject::Create("Strip");
    o->AddComponent<MeshFilter>()->SetSharedMesh(quad);
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    ScreenCapture shot = Paint();
    for (auto [x, colour] : {std::pair{31, Color{1, 0, 0, 1}}, std::pair{41, Color{0, 0, 1, 1}},
                             std::pair{51, Color{1, 0, 0, 1}}, std::pair{61, Color{0, 0, 1, 1}}})
        ExpectPixel(shot, x, 32, colour, "repeat");
}

TEST_F(PictureTest, AParticleBurstShowsItsParticles)
{
    Load("{\"objects\": [" + Camera() + R"(, {"name": "Sparks", "components": [{"type": "Engine.ParticleSystem",
        "fields": {"playOnAwake": false, "startSpeed": 0, "startSize": 0.4, "startColor": [1, 1, 0, 1],
                   "shapeRadius": 2, "randomSeed": 7, "useAutoRandomSeed": false}}]}]})");
    auto* sparks = GameObject::Find("Sparks")->GetComponent<ParticleSystem>();
    // The fixed seed gives the same scatter on each run, and a start speed of 0 keeps the
    // particles where they appear though Paint() steps the engine.
    sparks->Emit(25);
    ScreenCapture shot = Paint();

    int yellow = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            Color c = shot.Pixel(x, y);
            if (c.r > 0.9f && c.g > 0.9f && c.b < 0.1f)
            {
                ++yellow;
                // Within the emitter's circle (2 units: 20 pixels) and half a particle.
                outside += std::hypot(x + 0.5f - kWidth / 2.0f, y + 0.5f - kHeight / 2.0f) > 24.0f;
            }
        }
    // The limits are 80 and 625: a 4 x 4 particle off the pixel grid can touch 5 x 5 pixels, 9
    // more than its 16, for each of the 25. Overlapping particles bring the count down.
    EXPECT_GT(yellow, 4 * 4 * 5) << "at least a few whole particles of 4 x 4 pixels";
    EXPECT_LE(yellow, 4 * 4 * 25 + 25 * 9);
    EXPECT_EQ(outside, 0);
}

TEST_F(PictureTest, TheCamerasImageEffectsChangeTheWorldButNotTheOverlay)
{
    Load("{\"objects\": [" + Camera() + "," + Canvas(Box("Button", 30, 0, 20, 20, R"({"color": [1, 1, 1, 1]})")) + "]}");
    auto white = MakeSprite("white", 10, 10, [](int, int) { return Color::White(); }, {}, 10.0f);
    GameObject* thing = GameObject::Create("Thing");
    thing->GetTransform()->SetPosition({-2, 0, 0});
    thing->AddComponent<SpriteRenderer>()->SetSprite(white);
    GameObject* camera = GameObject::Find("Main Camera");
    auto* effect = camera->AddComponent<RedHalver>();
    ScreenCapture direct = Paint();
    ExpectPixel(direct, 28, 32, {0.5f, 1, 1, 1}, "the world through the effect");
    // The button is white and would read 0.5 in red if the effect ran over it, so the overlay has
    // to be painted after the camera's picture is done.
    ExpectPixel(direct, 78, 32, Color::White(), "the overlay over it");

    // The effect reads the flag each time it runs, so the next Paint() takes the longer route. The
    // probe is at the middle of a 10-pixel square, away from edges that the half-size texture may
    // soften.
    effect->viaTemporary = true;
    ScreenCapture chained = Paint();
    ExpectPixel(chained, 28, 32, {0.5f, 1, 1, 1}, "through a smaller temporary");
    EXPECT_EQ(RenderSystem::Get()->TemporariesOut(), 0u);
    ExpectReference(chained, "image-effects");

    effect->SetEnabled(false);
    ExpectPixel(Paint(), 28, 32, Color::White(), "without the effect");
}

TEST_F(PictureTest, AVideoFrameAtAGivenTimeShowsTheClipsPicture)
{
    // The test clip's frame n has a white bar (n + 1) x 3 pixels wide across its top.
    Load("{\"objects\": [" + Camera() + "," + Canvas(R"({"name": "Screen", "components": [
        {"type": "Engine.RectTransform", "fields": {"sizeDelta": [64, 48]}}, {"type": "Engine.RawImage"}]})") + "]}");
    auto target = std::make_shared<RenderTexture>(64, 48);
    GameObject::Find("Screen")->GetComponent<RawImage>()->SetTexture(target);
    auto* player = GameObject::Create("Player")->AddComponent<VideoPlayer>();
    player->SetPlayOnAwake(false);
    player->SetClip(std::make_shared<VideoClip>(
        "counter", 2.0, 10.0, 64, 48, testing_support::SourceDir() + "/tests/engine/video/clips/counter.webm"));
    player->SetTargetTexture(target);
    player->Play();
    // Play() need not take hold at once, so up to three frames are given for it. The pause
    // afterwards keeps the frames that Paint() runs from moving the clip on, leaving SetTime as
    // what picks the picture.
    for (int i = 0; i < 3 && !player->isPlaying(); ++i)
        ASSERT_TRUE(_window->Frame());
    ASSERT_TRUE(player->isPlaying());
    player->Pause();
    // The clip shows 10 pictures a second, and the times fall halfway through one: 0.55 is 5.5, so
    // frame 5. The last jumps back from 1.25 to 0.25, so seeking must work in both directions.
    for (auto [seconds, frame] : {std::pair{0.55, 5}, std::pair{1.25, 12}, std::pair{0.25, 2}})
    {
        player->SetTime(seconds);
        ScreenCapture shot = Paint();
        // The picture spans x 16..80, y 8..56; the bar's middle row is 8 rows below its top.
        int bar = 0;
        for (int x = 16; x < 80; ++x)
            bar += shot.Pixel(x, 47).r > 0.5f;
        // Frame 5 has a bar of 18 pixels, frame 12 one of 39 and frame 2 one of 9. Neighbouring
        // frames differ by 3, so a margin of 2 still tells them apart.
        EXPECT_NEAR(bar, (frame + 1) * 3, 2) << "at " << seconds << " s";
        if (frame == 5)
            ExpectReference(shot, "video-frame-5");
    }
}

TEST_F(PictureTest, TheFontMaterialsUnderlayPutsAShadowBehindTheLetters)
{
    Load("{\"objects\": [" + Camera() + "," + Canvas(R"({"name": "Title", "components": [
        {"type": "Engine.RectTransform", "fields": {"sizeDelta": [90, 30]}},
        {"type": "Engine.Text", "fields": {"text": "Hi", "font": "DejaVuSans", "fontSize": 20}}]})") + "]}");
    auto* text = GameObject::Find("Title")->GetComponent<Text>();
    ASSERT_TRUE(_window->Frame());
    const DrawCommand* plain = _window->LastFrame().Find("Canvas/Title", DrawKind::Text);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->shadow);
    // The material is shared, so the keyword would reach other texts that use it; it is switched
    // off again at the end. The command is looked up afresh after the second Frame(), since the
    // first one belongs to the frame before.
    text->fontSharedMaterial()->EnableKeyword("UNDERLAY_ON");
    ASSERT_TRUE(_window->Frame());
    const DrawCommand* underlaid = _window->LastFrame().Find("Canvas/Title", DrawKind::Text);
    ASSERT_NE(underlaid, nullptr);
    EXPECT_TRUE(underlaid->shadow);
    text->fontSharedMaterial()->DisableKeyword("UNDERLAY_ON");
}

} // namespace

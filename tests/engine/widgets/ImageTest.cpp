/*
 * Checks how Image and RawImage size and draw a picture: native size, the drawn rectangle under a
 * preserved aspect, the clamping of the fill amount, and a RawImage that shows part of its
 * texture. The fixture opens a scene with one canvas and one sheet, and Make hangs a fresh widget
 * of a given size under that canvas. The tests set properties and read the results at once,
 * without stepping the engine.
 */
#include <gtest/gtest.h>

#include "engine/interface/Canvas.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RawImage.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class ImageTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Images");
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        sheet = std::make_shared<Texture2D>("sheet", 512, 256);
    }
    template <class T>
    T* Make(Vector2 size)
    {
        GameObject* o = GameObject::Create("Picture");
        o->GetTransform()->SetParent(canvas->GetTransform(), false);
        T* t = o->AddComponent<T>();
        t->rectTransform()->sizeDelta = size;
        return t;
    }
    GameObject* canvas = nullptr;
    std::shared_ptr<Texture2D> sheet;
};

TEST_F(ImageTest, NativeSizeAndPreservedAspect)
{
    struct Case
    {
        float pixelsPerUnit;
        Vector2 native;
    };
    // The native size is the sprite's pixels times 100 over pixelsPerUnit: 128 x 64 at 200 gives
    // 64 x 32, and at 50 it gives 256 x 128.
    for (const Case& c : {Case{100, {128, 64}}, Case{200, {64, 32}}, Case{50, {256, 128}}})
    {
        Image* image = Make<Image>({10, 10});
        image->SetSprite(Sprite::Create(sheet, {0, 0, 128, 64}, {0.5f, 0.5f}, c.pixelsPerUnit));
        image->SetNativeSize();
        EXPECT_EQ(image->rectTransform()->rect().size(), c.native) << c.pixelsPerUnit;
    }

    // A 2:1 sprite in a square keeps its proportions, centred like the rectangle's pivot.
    Image* image = Make<Image>({200, 200});
    image->SetSprite(Sprite::Create(sheet, {0, 0, 128, 64}));
    EXPECT_EQ(image->DrawnRect(), (Rect{-100, -100, 200, 200}));
    image->SetPreserveAspect(true);
    EXPECT_EQ(image->DrawnRect(), (Rect{-100, -50, 200, 100}));
}

TEST_F(ImageTest, FillAmountStaysWithinZeroAndOne)
{
    Image* image = Make<Image>({100, 100});
    // NAN has its own case because ordered comparisons with it are false, so a clamp built on them
    // can let it through.
    for (auto [in, out] : {std::pair{0.4f, 0.4f}, {1.7f, 1.0f}, {-0.01f, 0.0f}, {NAN, 0.0f}})
    {
        image->SetFillAmount(in);
        EXPECT_FLOAT_EQ(image->fillAmount(), out) << in;
    }
}

TEST_F(ImageTest, RawImageShowsAPartOfItsTexture)
{
    RawImage* raw = Make<RawImage>({10, 10});
    raw->SetTexture(std::make_shared<RenderTexture>(1920, 1080));
    // Half of the 1920 width and the full 1080 height give the native size of 960 x 1080.
    raw->SetUVRect({0, 0, 0.5f, 1});
    raw->SetNativeSize();
    EXPECT_EQ(raw->rectTransform()->rect().size(), (Vector2{960, 1080}));
}

} // namespace

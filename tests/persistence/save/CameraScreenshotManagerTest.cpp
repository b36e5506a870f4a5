// The slot-picture component: one instance per scene, hooks that take no picture, and the capture
// path's sizes and picture files.

#include <gtest/gtest.h>

#include "core/movement/ScreenServices.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "persistence/save/CameraScreenshotManager.h"
#include "persistence/save/SaveFiles.h"
#include "tests/support/EngineTest.h"

namespace
{
using engine::GameObject;

// Gives each test a scene with one screenshot component already in it, which makes that component
// the instance before the test begins.
class CameraScreenshotManagerTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Pictures");
        first = GameObject::Create("Screenshots")->AddComponent<CameraScreenshotManager>();
    }
    CameraScreenshotManager* first = nullptr;
};

TEST_F(CameraScreenshotManagerTest, TheFirstEnabledIsTheInstanceAndALaterOneRemovesOnlyItself)
{
    EXPECT_EQ(CameraScreenshotManager::Instance(), first);
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<CameraScreenshotManager>();
    // The surplus component is gone only after a step; until then it may still be found on its
    // object.
    E().Step();
    EXPECT_EQ(other->GetComponent<CameraScreenshotManager>(), nullptr);
    EXPECT_EQ(GameObject::Find("Other"), other) << "its object stays";
    EXPECT_EQ(CameraScreenshotManager::Instance(), first);

    // DestroyImmediate acts at once, so the instance can be checked without a step.
    engine::Engine::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(CameraScreenshotManager::Instance(), nullptr);
    // The hook stays set after the component has gone, and calling it then must do nothing
    // harmful.
    ASSERT_TRUE(ScreenServices::PrepareTexture());
    ScreenServices::PrepareTexture()(); // a screen exit in a scene without one goes on
}

TEST_F(CameraScreenshotManagerTest, TheHooksWriteNoPictureAndTheCapturePathKeepsTheSizes)
{
    first->SetSave();
    first->PrepareTexture();
    first->SetCachedScreenFromDisc(3);
    // An empty result means that nothing was saved; the check for the file confirms that none was
    // written either.
    EXPECT_TRUE(first->SaveCachedTexture("/Screen_3.png").empty());
    EXPECT_TRUE(first->SaveRememberdTexture("/Screen_3.png").empty());
    EXPECT_FALSE(SaveFiles::Exists("/Screen_3.png"));

    engine::RenderTexture screen(1920, 1080);
    // The scale is applied to both sides: 1920 * 256 / 1920 = 256 and 1080 * 256 / 1920 = 144, so
    // the shape of the screen is kept.
    auto picture = CameraScreenshotManager::ResizeTexture(*CameraScreenshotManager::toTexture2D(screen),
                                                          CameraScreenshotManager::ImageFilterMode::Nearest, 256.0f / 1920.0f);
    EXPECT_EQ(picture->width(), 256);
    EXPECT_EQ(picture->height(), 144);

    // Asked before the file exists, to cover the empty slot. Slot 4 belongs to the file
    // /Screen_4.png, which is written next and then found by the same call.
    EXPECT_EQ(CameraScreenshotManager::GetTextureFromSlot(4), nullptr);
    EXPECT_TRUE(Logs().Contains(" NOT found texture "));
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                      0, 0, 1, 0, 0, 0, 0, 144};
    // The file is only 24 bytes long, far too short for a picture of that size, and the slot read
    // still returns a texture of 256 by 144.
    ASSERT_TRUE(SaveFiles::WriteBytes("/Screen_4.png", png));
    auto read = CameraScreenshotManager::GetTextureFromSlot(4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->width(), 256);
    EXPECT_EQ(read->height(), 144);
    EXPECT_TRUE(Logs().Contains(" found texture "));
}

} // namespace

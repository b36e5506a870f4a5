/*
 * Tests the loading screen's helper against a hand-made AsyncOperation instead of a real scene
 * load. Hold puts the operation on the LoadManager and Place builds the screen; the tests then
 * move the operation's progress and the engine's time, and watch the fades and the moment
 * allowSceneActivation turns true. The load may be there before the screen or come after it, and
 * there is a test for each order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Text.h"
#include "persistence/loading/LoadManager.h"
#include "persistence/loading/LoadProgressHelper.h"
#include "tests/support/EngineTest.h"

namespace
{

class LoadProgressHelperTest : public testing_support::EngineTest
{
protected:
    // The loading screen's helper, with or without its picture and text.
    void Place(bool withPictures)
    {
        engine::Scene* scene = engine::SceneManager::Get().CreateScene("Loader");
        engine::GameObject* object = engine::GameObject::Create("Loader", scene);
        // Inactive while the references are set, so the helper starts running only once it has its
        // picture and text, or is meant to have neither.
        object->SetActive(false);
        auto* helper = object->AddComponent<LoadProgressHelper>();
        if (withPictures)
        {
            _picture = object->AddComponent<engine::SpriteRenderer>();
            _picture->SetColor(engine::Color::White().WithAlpha(0.0f));
            _text = engine::GameObject::Create("Text", scene)->AddComponent<engine::Text>();
            helper->LoaderRender = _picture;
            helper->HeadphonesText = _text;
        }
        object->SetActive(true);
    }
    // Stands in for the target's held load.
    std::shared_ptr<engine::AsyncOperation> Hold()
    {
        auto load = std::make_shared<engine::AsyncOperation>();
        load->allowSceneActivation = false;
        // Test and manager share one operation: the progress a test sets is what the helper sees,
        // and the helper's release shows in the test's own pointer.
        LoadManager::Instance()->LoadingProgress = load;
        return load;
    }
    // Valid only after Place(true); without pictures _picture stays null.
    float PictureAlpha() const { return _picture->color().a; }

    engine::SpriteRenderer* _picture = nullptr;
    engine::Text* _text = nullptr;
};

TEST_F(LoadProgressHelperTest, FadesInHoldsUntilTheLoadIsReadyThenFadesOutAndReleasesIt)
{
    std::shared_ptr<engine::AsyncOperation> load = Hold();
    Place(true);
    E().Step(2);
    EXPECT_GT(PictureAlpha(), 0.0f);
    EXPECT_LT(PictureAlpha(), 0.5f) << "the fade takes AppearTime";
    E().AdvanceTime(0.3);
    EXPECT_FLOAT_EQ(PictureAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(_text->color().a, 1.0f);

    load->SetProgress(0.5f);
    // Two seconds at half progress would expose a screen that left on time alone, without regard
    // to the load.
    E().AdvanceTime(2.0);
    EXPECT_FLOAT_EQ(PictureAlpha(), 1.0f);
    EXPECT_FALSE(load->allowSceneActivation);

    // A progress of 0.9, not 1, is what lets the screen leave.
    load->SetProgress(0.9f);
    double ready = engine::Time::timeAsDouble();
    // At 0.45 seconds the half-second hold is not over, so the picture is still opaque. The
    // release is expected no sooner than 0.7 seconds after the load was ready, 0.2 past the hold,
    // which the fade out takes up.
    E().AdvanceTime(0.45);
    EXPECT_FLOAT_EQ(PictureAlpha(), 1.0f) << "the screen stays half a second once the load is ready";
    ASSERT_TRUE(E().StepUntil([&] { return load->allowSceneActivation; }, 120));
    EXPECT_GE(engine::Time::timeAsDouble() - ready, 0.7 - 1e-9);
    // Checked on the frame of the release: picture and text must already be invisible when the
    // target is let in.
    EXPECT_FLOAT_EQ(PictureAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(_text->color().a, 0.0f);
}

TEST_F(LoadProgressHelperTest, WaitsWhileTheTargetsLoadHasNotBegunAndCopesWithoutPictures)
{
    Place(false);
    // A whole second passes with no operation on the manager, so the helper has to cope with an
    // empty LoadingProgress before Hold supplies one.
    E().AdvanceTime(1.0);
    std::shared_ptr<engine::AsyncOperation> load = Hold();
    load->SetProgress(0.9f);
    ASSERT_TRUE(E().StepUntil([&] { return load->allowSceneActivation; }, 120));
}

} // namespace

/*
 * Instantiates two Location1 templates in a newly created scene and checks that they arrive wired:
 * the lever with both activations and a sound helper, the journal entry with a line it can draw
 * over its text. Both tests end by requiring that no error was logged, so a template that loads
 * with complaints fails too.
 */
#include "locations/location1/DrawRedLine.h"
#include "locations/location1/PultButton.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/interface/Canvas.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Text.h"
#include "tests/support/EngineTest.h"

namespace
{

class Location1TemplatesTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the next line already uses the engine.
        EngineTest::SetUp();
        E().Scenes().CreateScene("Templates");
    }
};

TEST_F(Location1TemplatesTest, LeverTemplateCarriesBothWaysOfPulling)
{
    engine::GameObject* o = E().Scenes().Instantiate("Location1/PultButton");
    ASSERT_NE(o, nullptr);
    auto* lever = o->GetComponent<location1::PultButton>();
    ASSERT_NE(lever, nullptr);
    // Fatal, since both activations are dereferenced just below.
    ASSERT_TRUE(lever->LeverGirlActivation && lever->LeverCubeheadActivation);
    EXPECT_EQ(lever->LeverGirlActivation->Animation, "Level 1-1 - lever");
    EXPECT_EQ(lever->LeverCubeheadActivation->TypeOfActivation, location1::LeverActivationType::Animation);
    EXPECT_NE(lever->SoundHelper.Get(), nullptr);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u);
}

TEST_F(Location1TemplatesTest, JournalEntryStrikesAWrappingText)
{
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* o = E().Scenes().Instantiate("Location1/JournalEntry", canvas->GetTransform());
    ASSERT_NE(o, nullptr);
    auto* line = o->GetComponent<location1::DrawRedLine>();
    ASSERT_TRUE(line && line->RedLine.Get());
    // The text has to be in place before DrawLine, as the child count checked below belongs to
    // this sentence.
    o->GetComponent<engine::Text>()->SetText("Put the stone into the control panel");
    line->DrawLine();
    EXPECT_EQ(o->GetTransform()->childCount(), 2u);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u);
}

} // namespace

/*
 * Tests how a RedLineChanger strikes out a text with red lines. The fixture puts a text and two
 * line objects on a canvas and hands them to the changer. Each test then sets a text, steps the
 * engine and compares the lines with the layout that the text itself reports. The changer does its
 * work during engine steps, so a new text shows no effect until the next one, and the first layout
 * needs two.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/interface/Canvas.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "frontend/hud/RedLineChanger.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::Vector3;

namespace
{

// A crossed-out journal line: a text on a canvas with its two red lines inside it.
class RedLineChangerTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Journal");
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* label = GameObject::Create("Entry");
        label->GetTransform()->SetParent(canvas->GetTransform(), false);
        text = label->AddComponent<engine::Text>();
        text->rectTransform()->sizeDelta = {300, 120};
        text->SetFont(engine::Font::Find("DejaVuSans"));
        text->SetFontSize(36);
        first = Line(label, "RedLine");
        // The first line is hidden through its image's enabled flag, the second through its
        // object's active state, so just the first gets an image here.
        image = first->GetGameObject()->AddComponent<engine::Image>();
        second = Line(label, "SecondLine");
        changer = label->AddComponent<RedLineChanger>();
        changer->ParentText = text;
        changer->Transform = first;
        changer->SecondLine = second;
    }
    static engine::RectTransform* Line(GameObject* parent, const char* name)
    {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetParent(parent->GetTransform(), false);
        return o->AddComponent<engine::RectTransform>();
    }
    // Folds the engine's angle into the signed range of atan2, so that 190 degrees becomes -170
    // and the two can be compared.
    float Angle(const engine::RectTransform* line) const
    {
        float z = line->GetTransform()->localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }

    engine::Text* text = nullptr;
    engine::RectTransform* first = nullptr;
    engine::RectTransform* second = nullptr;
    engine::Image* image = nullptr;
    RedLineChanger* changer = nullptr;
};

TEST_F(RedLineChangerTest, AOneLineTextIsCrossedCornerToCornerAfterOneFrameWithoutTheLine)
{
    text->SetText("Open");
    E().Step();
    EXPECT_FALSE(image->IsEnabled()) << "hidden for the first frame";
    E().Step();
    EXPECT_TRUE(image->IsEnabled());
    const auto& chars = text->textInfo().characterInfo;
    // Both ends sit 20 units inside the text's height. With a top at 30 and a bottom at -10, both
    // come to 10 and the line is level.
    Vector3 p1 = chars.front().topLeft - Vector3{0, 20, 0};
    Vector3 p2 = chars.back().bottomRight + Vector3{0, 20, 0};
    Vector3 d = p1 - p2;
    EXPECT_NEAR(first->sizeDelta.x, std::hypot(d.x, d.y), 1e-3f);
    EXPECT_FLOAT_EQ(first->sizeDelta.y, 40.0f);
    EXPECT_NEAR(first->anchoredPosition().x, (p1.x + p2.x) / 2, 1e-3f);
    EXPECT_NEAR(first->anchoredPosition().y, (p1.y + p2.y) / 2, 1e-3f);
    // The factor turns the radians of atan2 into degrees.
    EXPECT_NEAR(Angle(first), std::atan2(d.y, d.x) * 57.29578f, 0.01f);
    EXPECT_FALSE(second->GetGameObject()->ActiveSelf());
}

TEST_F(RedLineChangerTest, OnlyALengthChangeLaysTheLinesOutAgainAndTheSecondLineFollowsTheLineCount)
{
    text->SetText("WWWW");
    E().Step(2);
    float wide = first->sizeDelta.x;
    // Four narrow letters replace four wide ones, so a new measurement would give a shorter line
    // and fail the check below.
    text->SetText("iiii");
    E().Step();
    EXPECT_FLOAT_EQ(first->sizeDelta.x, wide) << "the same length is not measured again";

    text->SetText("Inventory items of the house");
    E().Step();
    // The long text must really wrap in the 300 wide box, or the checks on the second line would
    // mean nothing.
    ASSERT_GT(text->textInfo().lineCount, 1);
    EXPECT_TRUE(second->GetGameObject()->ActiveSelf());
    EXPECT_GT(first->sizeDelta.x, wide);
    EXPECT_GT(second->sizeDelta.x, 0.0f);

    text->SetText("Short");
    E().Step();
    EXPECT_FALSE(second->GetGameObject()->ActiveSelf()) << "one line again";

    float laid = first->sizeDelta.x;
    text->SetText("");
    E().Step();
    EXPECT_FLOAT_EQ(first->sizeDelta.x, laid) << "an empty text keeps the last layout";
    EXPECT_TRUE(image->IsEnabled());
}

TEST_F(RedLineChangerTest, AFirstTextLineOfOneCharacterLeavesTheSecondLineOff)
{
    // The box is so narrow that each W gets its own row, which leaves the first row with a single
    // character and the second line with nothing to span.
    text->rectTransform()->sizeDelta = {40, 200};
    text->SetText("WWW");
    E().Step(2);
    ASSERT_GT(text->textInfo().lineCount, 1);
    ASSERT_EQ(text->textInfo().lineInfo[0].characterCount, 1) << "the layout breaks the word after each letter";
    EXPECT_FALSE(second->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Logs().ContainsSubstring("no room for the second red line"));
    EXPECT_TRUE(image->IsEnabled());
}

} // namespace

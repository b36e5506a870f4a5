/*
 * Checks text layout against the glyph measurements of a real font: line counts, overflow,
 * character positions, material sharing and the behaviour without a font. MakeText builds a label
 * under the fixture's canvas with a fixed font size of 36, and the tests then query it directly.
 * No test steps the engine, so each query has to reflect the latest string, box and font by
 * itself.
 */
#include <gtest/gtest.h>

#include "engine/interface/Canvas.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Text.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class TextTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Texts");
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        font = Font::Find("DejaVuSans");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a missing
        // font.
        ASSERT_TRUE(font && font->IsValid());
    }
    Text* MakeText(const std::string& s, Vector2 box, bool wrap = true)
    {
        GameObject* o = GameObject::Create("Label");
        o->GetTransform()->SetParent(canvas->GetTransform(), false);
        auto* t = o->AddComponent<Text>();
        t->rectTransform()->sizeDelta = box;
        t->SetFont(font);
        t->SetFontSize(36);
        t->SetEnableWordWrapping(wrap);
        t->SetText(s);
        return t;
    }
    GameObject* canvas = nullptr;
    std::shared_ptr<Font> font;
};

TEST_F(TextTest, OverflowAndLineCountsAreMeasuredWithTheRealFont)
{
    struct Case
    {
        const char* text;
        Vector2 box;
        bool wrap;
        int lines;
        bool overflows;
    };
    // A 36-unit DejaVu line is about 42 units tall; "Inventory items" is wider than 200.
    const Case cases[] = {
        {"Open", {200, 50}, true, 1, false},
        {"", {200, 50}, true, 0, false},
        {"Inventory items", {200, 50}, true, 2, true},
        {"Inventory items", {200, 100}, true, 2, false},
        {"Inventory items", {400, 50}, false, 1, false},
        {"Inventory items", {200, 50}, false, 1, true},
        {"A\nB", {200, 50}, true, 2, true},
        // Measured, not counted: sixteen narrow letters fit where six wide ones do not.
        {"iiiiiiiiiiiiiiii", {200, 50}, false, 1, false},
        {"WWWWWW", {200, 50}, false, 1, true},
    };
    // Wrapped at 200, "Inventory items" takes two lines of about 42 units, or 84 together: too
    // tall for a box of 50 but not for one of 100. Without wrapping it stays on one line and
    // overflows sideways instead. An empty string has no lines and no character info.
    for (const Case& c : cases)
    {
        Text* t = MakeText(c.text, c.box, c.wrap);
        SCOPED_TRACE(std::string("'") + c.text + "' in " + std::to_string(c.box.x) + " x " + std::to_string(c.box.y));
        EXPECT_EQ(t->textInfo().lineCount, c.lines);
        EXPECT_EQ(t->isTextOverflowing(), c.overflows);
        EXPECT_EQ(t->HasCharacterInfo(), c.text[0] != '\0');
    }
}

TEST_F(TextTest, CharactersAndLinesOfAWrappedText)
{
    Text* t = MakeText("Inventory items", {200, 100});
    const TextInfo& info = t->textInfo();
    ASSERT_EQ(info.characterCount, 15);
    ASSERT_EQ(info.lineCount, 2);
    EXPECT_EQ(info.lineInfo[0].characterCount, 10); // "Inventory " with its space
    EXPECT_EQ(info.lineInfo[1].characterCount, 5);

    const auto& ch = info.characterInfo;
    // Stops at index 8, the last letter of "Inventory"; index 9 is the space and index 10 begins
    // the second line.
    for (int i = 1; i < 9; ++i)
        EXPECT_GT(ch[i].topLeft.x, ch[i - 1].topLeft.x) << i;
    EXPECT_EQ(ch[10].lineNumber, 1);
    // Here y points up, so the second line's top must lie below the first line's bottom for the
    // two not to overlap.
    EXPECT_LT(ch[10].topLeft.y, ch[0].bottomLeft.y);
    // The box is 200 x 100 around a centred pivot: the first line starts at its left edge.
    EXPECT_NEAR(ch[0].origin, -100.0f, 1e-3f);
    EXPECT_LE(ch[0].topLeft.y, 50.0f);
    // Real glyph boxes: "I" is narrow, "n" wider; every visible glyph has height.
    EXPECT_LT(ch[0].topRight.x - ch[0].topLeft.x, ch[1].topRight.x - ch[1].topLeft.x);
    EXPECT_GT(ch[1].topLeft.y, ch[1].bottomLeft.y);
    EXPECT_FALSE(ch[9].isVisible);
}

TEST_F(TextTest, LayoutFollowsTheStringAndTheBox)
{
    Text* t = MakeText("Open", {200, 50});
    EXPECT_FALSE(t->isTextOverflowing());
    t->SetText("Open the inventory");
    EXPECT_TRUE(t->isTextOverflowing());
    // A plain field write with no call on the text, so the next query has to notice the new box by
    // itself. At 600 wide, the 18 characters fit on one line again.
    t->rectTransform()->sizeDelta = {600, 50};
    EXPECT_FALSE(t->isTextOverflowing());
    EXPECT_EQ(t->textInfo().characterCount, 18);
}

TEST_F(TextTest, TextsOfAFontShareItsMaterialUntilOneTakesACopy)
{
    Text* a = MakeText("a", {100, 50});
    Text* b = MakeText("b", {100, 50});
    EXPECT_EQ(a->fontSharedMaterial(), b->fontSharedMaterial());
    // Enabled before the copy is made, so that the copy starts with the keyword on.
    a->fontSharedMaterial()->EnableKeyword("UNDERLAY_ON");
    EXPECT_TRUE(b->fontSharedMaterial()->IsKeywordEnabled("UNDERLAY_ON"));

    // Asking for fontMaterial gives this text its own copy, which from then on is also what its
    // fontSharedMaterial returns. The later change through b reaches the font's material but not
    // the copy.
    auto own = a->fontMaterial();
    EXPECT_EQ(a->fontSharedMaterial(), own);
    b->fontSharedMaterial()->DisableKeyword("UNDERLAY_ON");
    EXPECT_TRUE(own->IsKeywordEnabled("UNDERLAY_ON"));
    EXPECT_EQ(font->material(), b->fontSharedMaterial());
}

TEST_F(TextTest, FontKnowsItsOwnCharactersOnly)
{
    EXPECT_TRUE(font->HasCharacter(U'A'));
    // The U prefix makes each literal a single char32_t code point, so characters outside ASCII
    // are passed whole.
    EXPECT_TRUE(font->HasCharacter(U'Ж'));
    EXPECT_FALSE(font->HasCharacter(U'日')); // no fallback font is searched
}

TEST_F(TextTest, ATextWithoutAFontIsNotLaidOutAndSaysSoOnce)
{
    Text* t = MakeText("Hello", {100, 50});
    t->SetFont(nullptr);
    EXPECT_FALSE(t->HasCharacterInfo());
    EXPECT_FALSE(t->isTextOverflowing());
    t->SetText("Hello again");
    t->textInfo();
    // Several queries and a change of string come before this, yet one warning in total is
    // expected. The count covers the whole log, so an unrelated warning would fail the test as
    // well.
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u);
}

} // namespace

/*
 * Checks how a finished journal entry is struck through, depending on whether its text fits on one
 * line. Entry builds a text box with a line object as its child, DrawLine is called on it, and
 * Lines collects the resulting children for counting and measuring. Short text keeps its single
 * line where it was, while wrapped text raises that line and adds a copy below it.
 */
#include "locations/location1/DrawRedLine.h"

#include "engine/interface/Canvas.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Font.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "tests/support/EngineTest.h"

using location1::DrawRedLine;

namespace
{

class DrawRedLineTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Journal");
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    // A journal entry reading `text` in a 200 x 50 box, its strike line at (0, 10, 0).
    DrawRedLine* Entry(const char* text)
    {
        auto* o = engine::GameObject::Create("Entry");
        o->GetTransform()->SetParent(canvas->GetTransform(), false);
        auto* t = o->AddComponent<engine::Text>();
        // Box width, font and size together decide whether a text wraps, so changing one of them
        // can turn the one-line case into the two-line case.
        t->rectTransform()->sizeDelta = {200, 50};
        t->SetFont(engine::Font::Find("DejaVuSans"));
        t->SetFontSize(36);
        t->SetEnableWordWrapping(true);
        t->SetText(text);
        line = engine::GameObject::Create("RedLine");
        line->GetTransform()->SetParent(o->GetTransform(), false);
        line->GetTransform()->SetLocalPosition({0, 10, 0});
        // Pure red gives the copied line a colour that can be recognised later.
        line->AddComponent<engine::Image>()->SetColor(engine::Color(1, 0, 0, 1));
        auto* d = o->AddComponent<DrawRedLine>();
        d->RedLine = line;
        return d;
    }

    // Finds lines by name among the direct children, so a copy is counted only if it is named
    // exactly like the original. The results come in child order, which puts the original first.
    std::vector<engine::GameObject*> Lines(DrawRedLine* d) const
    {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* c : d->GetTransform()->Children())
            if (c->GetGameObject()->Name() == "RedLine")
                out.push_back(c->GetGameObject());
        return out;
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* line = nullptr;
};

TEST_F(DrawRedLineTest, FittingTextKeepsOneLineInPlace)
{
    DrawRedLine* d = Entry("Open");
    d->DrawLine();
    EXPECT_EQ(Lines(d).size(), 1u);
    EXPECT_FLOAT_EQ(line->GetTransform()->localPosition().y, 10.0f);
}

TEST_F(DrawRedLineTest, WrappedTextGetsASecondLineBelowTheRaisedOne)
{
    DrawRedLine* d = Entry("Inventory items");
    // Read before the call, because DrawLine moves the original and both offsets are measured from
    // the old place.
    engine::Vector3 before = line->GetTransform()->position();
    d->DrawLine();
    auto lines = Lines(d);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(line->GetTransform()->position().y, before.y + 0.25f);
    engine::Vector3 second = lines[1]->GetTransform()->position();
    // The original rises by 0.25 and the copy sits 0.4 below the old place, so the two lines end
    // 0.65 apart in world units.
    EXPECT_FLOAT_EQ(second.y, before.y - 0.4f);
    EXPECT_FLOAT_EQ(second.x, before.x);
    EXPECT_FLOAT_EQ(second.z, before.z);
    auto* image = lines[1]->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    // Zero green shows that the copy kept the red of the original.
    EXPECT_FLOAT_EQ(image->color().g, 0.0f);
    // Every call adds one more.
    d->DrawLine();
    EXPECT_EQ(Lines(d).size(), 3u);
}

} // namespace

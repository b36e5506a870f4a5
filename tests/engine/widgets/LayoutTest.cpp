/*
 * Checks where layout groups place their children and how a scroll view moves its content under
 * pointer and wheel input. The fixture fixes the screen at 800 x 600 and builds an event system
 * and a canvas with a raycaster, which the scripted pointer of the scroll test works through. Box
 * builds the nested rectangles, and FromTopLeft turns their positions into top-left coordinates
 * with y down, so the layout expectations read like a page. Layout runs either in an engine step
 * or at once through SetLayout; scripted input takes effect in the step that follows it.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/EventSystem.h"
#include "engine/interface/GraphicRaycaster.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/GridLayoutGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/VerticalLayoutGroup.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class LayoutTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Layouts");
        Screen::SetResolution(800, 600);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
    }
    RectTransform* Box(const char* name, GameObject* parent, Vector2 size)
    {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetParent(parent->GetTransform(), false);
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        return rt;
    }
    // A child's rectangle as (left, top, width, height) from its parent's top-left corner, y down.
    static Rect FromTopLeft(RectTransform& child)
    {
        // Local positions have y up and refer to the pivots, so both rectangles' edges are needed.
        // With centred pivots, a 190 x 40 child at (0, 120) in a 200 x 300 parent gives x = 0 - 95
        // + 100 = 5 and y = 150 - (120 + 20) = 10. Rotation and scale are not taken into account.
        Rect parent = child.ParentRect();
        Rect r = child.rect();
        Vector3 p = child.GetTransform()->localPosition();
        return {p.x + r.xMin() - parent.xMin(), parent.yMax() - (p.y + r.yMax()), r.width, r.height};
    }
    GameObject* canvas = nullptr;
};

TEST_F(LayoutTest, VerticalLayoutStacksTheActiveChildren)
{
    RectTransform* panel = Box("Panel", canvas, {200, 300});
    auto* layout = panel->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding({5, 5, 10, 0});
    layout->SetSpacing(10);
    layout->SetChildControlWidth(true);
    layout->SetChildForceExpandHeight(false);
    RectTransform* a = Box("a", panel->GetGameObject(), {50, 40});
    // At 500 high, this child would push b far down if inactive children still took up room.
    RectTransform* hidden = Box("hidden", panel->GetGameObject(), {50, 500});
    hidden->GetGameObject()->SetActive(false);
    RectTransform* b = Box("b", panel->GetGameObject(), {50, 60});
    RectTransform* free = Box("free", panel->GetGameObject(), {30, 30});
    // The ignored child sits between b and c, so c's position also shows that no gap is left for
    // it.
    free->GetGameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform* c = Box("c", panel->GetGameObject(), {50, 40});
    c->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(70);
    E().Step();

    // The width is 200 less 5 of padding on either side. The tops add up from the top padding: 10,
    // then 10 + 40 + 10 = 60, then 60 + 60 + 10 = 130.
    EXPECT_EQ(FromTopLeft(*a), (Rect{5, 10, 190, 40}));
    EXPECT_EQ(FromTopLeft(*b), (Rect{5, 60, 190, 60}));
    EXPECT_EQ(FromTopLeft(*c), (Rect{5, 130, 190, 40})); // the preferred height counts only when controlled
    EXPECT_EQ(free->sizeDelta, (Vector2{30, 30}));
    EXPECT_EQ(layout->LaidOutChildren().size(), 3u);

    // Growing children share the spare height evenly.
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandHeight(true);
    // Lays the group out immediately, so the new settings show without another engine step.
    layout->SetLayout();
    // Room 290 less spacing 20 and preferred 40 + 60 + 70 leaves 100: each child grows by 33.3.
    EXPECT_NEAR(FromTopLeft(*c).height, 70 + 100.0f / 3, 1e-3f);
    // With no bottom padding, the last child's lower edge must meet the panel's at 300 once all
    // the spare height is handed out.
    EXPECT_NEAR(FromTopLeft(*c).y + FromTopLeft(*c).height, 300.0f, 1e-3f);
}

TEST_F(LayoutTest, GridPlacesCellsByConstraintCornerAndAxis)
{
    struct Case
    {
        const char* what;
        GridConstraint constraint;
        int count;
        GridCorner corner;
        GridAxis axis;
        Vector2 first, fifth; // top-left of children 0 and 4
    };
    // Five 100 x 50 cells with 10 between them, in a 330 x 200 panel: three fit across.
    const Case cases[] = {
        {"flexible rows", GridConstraint::Flexible, 0, GridCorner::UpperLeft, GridAxis::Horizontal, {0, 0}, {110, 60}},
        {"two columns", GridConstraint::FixedColumnCount, 2, GridCorner::UpperLeft, GridAxis::Horizontal, {0, 0}, {0, 120}},
        {"from the right", GridConstraint::Flexible, 0, GridCorner::UpperRight, GridAxis::Horizontal, {220, 0}, {110, 60}},
        {"columns first", GridConstraint::FixedRowCount, 2, GridCorner::UpperLeft, GridAxis::Vertical, {0, 0}, {220, 0}},
        {"from the bottom", GridConstraint::FixedColumnCount, 2, GridCorner::LowerLeft, GridAxis::Horizontal, {0, 120}, {0, 0}},
    };
    // Three cells and two gaps take 320 of the 330 units. Starting from the right mirrors within
    // those 320, not within the panel, so the first cell is at 320 - 100 = 220. Two columns make
    // three rows, 170 high, so from the bottom the first cell is at 170 - 50 = 120 and the fifth,
    // in the third row, is at 0.
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        RectTransform* panel = Box("Grid", canvas, {330, 200});
        auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 10});
        grid->SetConstraint(k.constraint);
        // A count of zero marks the flexible cases, which leave the grid's own count as it is.
        if (k.count)
            grid->SetConstraintCount(k.count);
        grid->SetStartCorner(k.corner);
        grid->SetStartAxis(k.axis);
        std::vector<RectTransform*> cells;
        // The slots start at 10 x 10, so finding 100 x 50 later shows that the grid imposes its
        // cell size.
        for (int i = 0; i < 5; ++i)
            cells.push_back(Box("Slot", panel->GetGameObject(), {10, 10}));
        grid->SetLayout();
        Rect first = FromTopLeft(*cells[0]);
        Rect fifth = FromTopLeft(*cells[4]);
        EXPECT_EQ(first.position(), k.first);
        EXPECT_EQ(fifth.position(), k.fifth);
        EXPECT_EQ(first.size(), (Vector2{100, 50}));
        // Removes the panel within the loop, so that grids do not pile up under the canvas from
        // case to case.
        Engine::DestroyImmediate(panel->GetGameObject());
    }
}

TEST_F(LayoutTest, ScrollViewDragsAndScrollsItsContentWithinBounds)
{
    // A 200 x 200 view over a 200 x 600 list whose top is at the view's top.
    RectTransform* view = Box("View", canvas, {200, 200});
    view->GetGameObject()->AddComponent<Image>();
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Box("Content", view->GetGameObject(), {200, 600});
    // With the pivot at the top edge, the local y is the height of the list's top above the view's
    // centre. It is 100 at the start and 500 at the end, because 600 - 200 = 400 units lie out of
    // view.
    content->pivot = {0.5f, 1.0f};
    content->GetTransform()->SetLocalPosition({0, 100, 0});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollMovementType::Clamped);
    scroll->SetScrollSensitivity(20);
    std::vector<float> seen;
    scroll->onValueChanged.AddListener([&](Vector2 p) { seen.push_back(p.y); });
    E().Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    ScriptedInput& in = InputSystem::Get().Scripted();
    in.MovePointer({400, 250});
    in.PressPointer();
    E().Step();
    in.MovePointer({400, 262}); // past the drag threshold: the drag begins here
    E().Step();
    in.MovePointer({420, 362}); // up by 100, and sideways, which a vertical view ignores
    E().Step();
    EXPECT_TRUE(scroll->isDragging());
    // Only the 100 units moved after the drag began count, not the 12 that crossed the threshold.
    // The normalized position runs from 1 at the top to 0 at the end: 1 - (200 - 100) / 400 =
    // 0.75.
    EXPECT_FLOAT_EQ(content->GetTransform()->localPosition().y, 200.0f);
    EXPECT_FLOAT_EQ(content->GetTransform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.75f);
    in.MovePointer({400, 1000}); // far past the end: the list's bottom stops at the view's bottom
    E().Step(2);
    in.ReleasePointer();
    E().Step();
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_FLOAT_EQ(content->GetTransform()->localPosition().y, 500.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);

    // The wheel turned up moves back towards the top by the sensitivity.
    in.MovePointer({400, 300});
    // Two notches at a sensitivity of 20 move the content by 40, from 500 to 460.
    in.Scroll(2.0f);
    E().Step();
    EXPECT_FLOAT_EQ(content->GetTransform()->localPosition().y, 460.0f);
    // Setting the position from code moves the content without a step and also notifies the
    // listener, whose last value must therefore be 1.
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(content->GetTransform()->localPosition().y, 100.0f);
    EXPECT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

} // namespace

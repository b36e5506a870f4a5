/*
 * Exercises the tile puzzle from opening to closing. Make wires a panel with its markers,
 * manipulator and tiles and turns it on; the tests then drive it through the scripted pointer and
 * direct calls to its handlers, and read back tile cells, markers, sounds and the manipulator. The
 * fixture's pointers refer to the latest board, so Make comes before the other board helpers. Time
 * matters too: a board just opened ignores a close request, so tests that drag tiles wait a second
 * first, and a win takes about four seconds to complete the manipulator.
 */
#include "locations/location2/Manipulator.h"
#include "locations/location2/ManipulatorPuzzle.h"
#include "locations/location2/ManipulatorPuzzleFill.h"
#include "tests/locations/location2/Location2Fixture.h"

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/interface/PointerEventData.h"
#include "engine/interface/RectTransform.h"
#include "engine/widgets/Image.h"

using location2::puzzle::Cell;
using location2::puzzle::ManipulatorPuzzle;
using location2::puzzle::ManipulatorPuzzleFill;

namespace location2_tests
{
namespace
{

// Open sides of a tile, as "RLUD" letters.
struct TileSpec
{
    // For a movable tile this is only a starting value, since the board picks the cell: two
    // movable tiles both given (0, 0) end up on different cells.
    Cell cell;
    std::string open;
    bool fixed = true;
};

class ManipulatorBoardTest : public Location2Fixture
{
protected:
    // The board spans 9 by 6 world units from the origin, so a pointer at (x + 0.5, y + 0.5) lies on
    // cell (x, y) (no camera: the pointer's pixels are its world point).
    ManipulatorPuzzle* Make(const std::vector<TileSpec>& tiles, int markers = 8)
    {
        engine::GameObject* panel = engine::GameObject::Create("ManipulatorPuzzle");
        // The panel is off while it is wired, so the board and its tiles first become active with
        // their fields and references set.
        panel->SetActive(false);
        auto* rect = panel->AddComponent<engine::RectTransform>();
        // With the pivot in the lower left corner and one unit per cell, the 9 by 6 rectangle
        // starts at the origin and cell (8, 5) has its centre at (8.5, 5.5).
        rect->pivot = {0.0f, 0.0f};
        rect->sizeDelta = {9.0f, 6.0f};
        board = panel->AddComponent<ManipulatorPuzzle>();
        board->Transform = rect;
        board->ToDisable = panel;
        board->SoundHelper = sounds = Sounds("BoardSounds");
        board->AliveConnection = std::make_shared<engine::Sprite>("alive", nullptr, engine::Rect{});
        board->DeadConnection = std::make_shared<engine::Sprite>("dead", nullptr, engine::Rect{});
        // Joints and leaks are two pools of the same size. The board turns on as many as it needs,
        // and the tests count the active ones.
        board->ConnectionObjects = engine::Array<engine::Handle<engine::Image>>::New(static_cast<size_t>(markers));
        board->SeedConnectionFalseObjects = engine::Array<engine::Handle<engine::GameObject>>::New(static_cast<size_t>(markers));
        for (int i = 0; i < markers; ++i)
        {
            engine::GameObject* joint = engine::GameObject::Create("Joint" + std::to_string(i));
            joint->GetTransform()->SetParent(panel->GetTransform(), false);
            board->ConnectionObjects[static_cast<size_t>(i)] = joint->AddComponent<engine::Image>();
            engine::GameObject* leak = engine::GameObject::Create("Leak" + std::to_string(i));
            leak->GetTransform()->SetParent(panel->GetTransform(), false);
            board->SeedConnectionFalseObjects[static_cast<size_t>(i)] = leak;
        }
        manipulator = AddInteractable<location2::Manipulator>("Manipulator", 0, 0.5f);
        board->Manipulator = manipulator;
        fills.clear();
        for (const TileSpec& t : tiles)
        {
            engine::GameObject* o = engine::GameObject::Create("Tile");
            o->GetTransform()->SetParent(panel->GetTransform(), false);
            auto* f = o->AddComponent<ManipulatorPuzzleFill>();
            f->Puzzle = board;
            f->Fixed = t.fixed;
            f->CurrentLocation = {t.cell.x, t.cell.y};
            // A letter missing from the string leaves that side closed, so an empty string makes a
            // tile closed on four sides.
            f->DirectionsStruct.Right = t.open.find('R') != std::string::npos;
            f->DirectionsStruct.Left = t.open.find('L') != std::string::npos;
            f->DirectionsStruct.Up = t.open.find('U') != std::string::npos;
            f->DirectionsStruct.Down = t.open.find('D') != std::string::npos;
            fills.push_back(f);
        }
        panel->SetActive(true);
        // Results are read only after these three frames. A board that is already complete is
        // closing by the time Make returns.
        E().Step(3);
        return board;
    }
    engine::ScriptedInput& In() { return engine::InputSystem::Get().Scripted(); }
    void PointAt(Cell c)
    {
        In().MovePointer({c.x + 0.5f, c.y + 0.5f});
        E().Step();
    }
    // A press on one cell and a release on another.
    void Drag(Cell from, Cell to)
    {
        // The event stays at its defaults; the cell comes from the scripted pointer. That is why
        // each PointAt, with its step, must come before the handler call that depends on it.
        engine::PointerEventData e;
        PointAt(from);
        board->OnPointerDown(e);
        PointAt(to);
        board->OnPointerUp(e);
        E().Step();
    }
    Cell Where(const ManipulatorPuzzleFill* f) const { return {f->CurrentLocation.key, f->CurrentLocation.value}; }
    int ActiveJoints() const
    {
        int n = 0;
        for (const auto& h : board->ConnectionObjects)
            n += h->GetGameObject()->ActiveSelf() ? 1 : 0;
        return n;
    }
    int ActiveLeaks() const
    {
        int n = 0;
        for (const auto& h : board->SeedConnectionFalseObjects)
            n += h->ActiveSelf() ? 1 : 0;
        return n;
    }
    std::string AliveFlags() const
    {
        std::string s;
        // One digit per tile in the order of the specs, so "110" would mean that only the third
        // tile is not alive.
        for (const ManipulatorPuzzleFill* f : fills)
            s += f->Alive ? '1' : '0';
        return s;
    }

    ManipulatorPuzzle* board = nullptr;
    location2::Manipulator* manipulator = nullptr;
    SoundHelperObject* sounds = nullptr;
    std::vector<ManipulatorPuzzleFill*> fills;
};

TEST_F(ManipulatorBoardTest, TheConnectionRuleFollowsTheFrameOpeningsAndMatchedSides)
{
    struct Case
    {
        const char* name;
        std::vector<TileSpec> tiles;
        bool complete;
        std::string alive;
        int joints;
        int leaks;
    };
    // A's lower side meets a frame opening, A joins B above it and B joins C to its right: three
    // joints. Without C, B's right side meets nothing, which costs one joint and adds one leak.
    // With A on (1, 0), B and C still match each other, so one dead joint shows, but no tile is
    // alive and no leak is marked.
    const TileSpec a{{0, 0}, "DU"}, b{{0, 1}, "DR"}, c{{1, 1}, "L"};
    const Case cases[] = {
        {"A, B and C", {a, b, c}, true, "111", 3, 0},
        {"C taken away: B leaks", {a, b}, false, "11", 2, 1},
        {"A on (1, 0): nothing alive", {{{1, 0}, "DU"}, b, c}, false, "000", 1, 0},
        {"every tile closed", {{{4, 3}, ""}, {{5, 3}, ""}}, true, "00", 0, 0},
        {"left at column 0", {{{0, 3}, "L"}}, false, "0", 0, 0},
        {"right at column 8", {{{8, 3}, "R"}}, false, "0", 0, 0},
        {"down at row 0, column 1", {{{1, 0}, "D"}}, false, "0", 0, 0},
        {"up at row 5, column 7", {{{7, 5}, "U"}}, false, "0", 0, 0},
        {"up at (6, 5) and (8, 5)", {{{6, 5}, "U"}, {{8, 5}, "U"}}, true, "11", 2, 0},
        {"down at (2, 0)", {{{2, 0}, "D"}}, true, "1", 1, 0},
    };
    // Being complete does not require a living tile: the closed pair has no broken side and passes
    // with "00". At the frame the column decides, as up at row 5 is accepted for columns 6 and 8
    // but not 7.
    for (const Case& k : cases)
    {
        Make(k.tiles);
        EXPECT_EQ(board->Closing(), k.complete) << k.name;
        EXPECT_EQ(AliveFlags(), k.alive) << k.name;
        EXPECT_EQ(ActiveJoints(), k.joints) << k.name;
        EXPECT_EQ(ActiveLeaks(), k.leaks) << k.name;
        // Each pass builds a new panel, so the old one is turned off first.
        board->GetGameObject()->SetActive(false);
    }
}

TEST_F(ManipulatorBoardTest, DropsMoveSwapOrStayAndOnlyAFixedTargetSkipsTheCheck)
{
    // The fixed tile's right side has no partner, and the closed movable tiles cannot give it one.
    // The board therefore never becomes complete and stays usable through the drops.
    Make({{{4, 0}, "R"}, {{0, 0}, "", false}, {{0, 0}, "", false}});
    ManipulatorPuzzleFill* first = fills[1];
    ManipulatorPuzzleFill* second = fills[2];
    StepSeconds(1.0);
    ASSERT_TRUE(board->Usable);
    const Cell a = Where(first), b = Where(second);
    ASSERT_NE(a, b);

    Drag(a, {4, 0});
    EXPECT_EQ(Where(first), a) << "a fixed tile is no target";
    Drag(a, b);
    EXPECT_EQ(Where(first), b);
    EXPECT_EQ(Where(second), a);
    EXPECT_EQ(board->At(a), second);
    // The drop on the fixed tile is counted as well: it moves nothing but still sounds.
    EXPECT_EQ(Count(sounds, "drop_neutral"), 2) << "neither drop changed a tile's state";
    // The search has no upper bound but needs none: only the two movable tiles can lie in row 5,
    // so it stops at column 2 at the latest.
    Cell empty{0, 5};
    while (board->At(empty))
        ++empty.x;
    Drag(b, empty);
    EXPECT_EQ(Where(first), empty);
    EXPECT_EQ(board->At(b), nullptr);
    Drag(empty, {20, 20});
    EXPECT_EQ(Where(first), empty) << "a drop off the board puts the tile back";
    EXPECT_FALSE(board->Held());

    // Losing the focus puts a held tile back.
    engine::PointerEventData e;
    PointAt(empty);
    board->OnPointerDown(e);
    PointAt({8, 5});
    // The held tile follows the pointer to x = 8.5, while its cell stays the old one until the
    // drop.
    EXPECT_GT(first->GetTransform()->localPosition().x, 8.0f);
    board->OnApplicationFocus(false);
    EXPECT_FALSE(board->Held());
    EXPECT_NEAR(first->GetTransform()->localPosition().x, empty.x + 0.5f, 1e-4f);

    // A press on an empty cell or a fixed tile holds nothing but still sounds.
    const size_t picks = sounds->Requested().size();
    PointAt({4, 0});
    board->OnPointerDown(e);
    EXPECT_FALSE(board->Held());
    EXPECT_EQ(sounds->Requested().size(), picks + 1);
    // Searching backwards from position 0 can only match at the start, so this accepts any sound
    // whose name begins with "pick_".
    EXPECT_EQ(sounds->Requested().back().rfind("pick_", 0), 0u);
}

TEST_F(ManipulatorBoardTest, AWonBoardClosesAndCompletesTheMachineAfterItsShow)
{
    Make({{{2, 0}, "DU"}, {{2, 1}, "D"}});
    EXPECT_TRUE(board->Closing());
    EXPECT_FALSE(board->Usable);
    // The two waits bracket the end of the show: not complete at 3.9 seconds, complete by 4.1.
    StepSeconds(3.9);
    EXPECT_FALSE(manipulator->Complete());
    StepSeconds(0.2);
    EXPECT_TRUE(manipulator->Complete());
    EXPECT_FALSE(board->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(input->Blocked);
    EXPECT_FALSE(input->Dragging);
}

TEST_F(ManipulatorBoardTest, ClosingWaitsForTheFirstSecondAndAWinWhileClosingDoesNotCount)
{
    Make({{{0, 0}, "", false}, {{3, 3}, "R"}});
    EXPECT_TRUE(input->Blocked);
    EXPECT_TRUE(input->Dragging);
    // This request comes within the first second and must be dropped, not remembered for later.
    board->CloseGame();
    EXPECT_FALSE(board->Closing());
    StepSeconds(1.0);
    const Cell held = Where(fills[0]);
    engine::PointerEventData e;
    PointAt(held);
    board->OnPointerDown(e);
    ASSERT_TRUE(board->Held());
    In().PressKey(engine::KeyCode::Escape);
    E().Step();
    In().ReleaseKey(engine::KeyCode::Escape);
    EXPECT_TRUE(board->Closing());
    // The fixed tile's right side is broken: the board can only be won by a tile to its right.
    PointAt({4, 3});
    // The tile gets its left opening while it is held, so dropping it on (4, 3) mends the only
    // broken side after closing has begun.
    fills[0]->DirectionsStruct.Left = true;
    board->OnPointerUp(e);
    StepSeconds(1.1);
    EXPECT_FALSE(board->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(board->Usable);
    EXPECT_FALSE(input->Blocked);
    // Together with the 1.1 seconds above this passes the four that a win needs, so a win counted
    // by mistake would have shown by now.
    StepSeconds(3.0);
    EXPECT_FALSE(manipulator->Complete());

    // Reopened, the next check that finds it complete wins.
    board->GetGameObject()->SetActive(true);
    StepSeconds(1.05);
    EXPECT_FALSE(board->Closing());
    // Reopening a complete board does not win it. Dropping the tile on its own cell moves nothing
    // but runs the check.
    Drag({4, 3}, {4, 3});
    EXPECT_TRUE(board->Closing());
}

TEST_F(ManipulatorBoardTest, MoreMovableTilesThanFreeCellsLeavesTheExtrasOffTheBoard)
{
    // The board has 9 * 6 = 54 cells, so one of the 55 tiles finds no place.
    std::vector<TileSpec> tiles(55, TileSpec{{0, 0}, "", false});
    Make(tiles);
    int placed = 0;
    // A tile counts only if the board returns that same tile for its cell; a leftover whose
    // recorded cell belongs to another is not counted.
    for (const ManipulatorPuzzleFill* f : fills)
        placed += board->At(Where(f)) == f ? 1 : 0;
    EXPECT_EQ(placed, 54);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 1u);
}

} // namespace
} // namespace location2_tests

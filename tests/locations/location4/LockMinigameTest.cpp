/*
 * Drives the lock's sliding puzzle with a scripted pointer and follows its result back to the
 * lock. The fixture wires a lock, its bridge and road collider to a panel with four snakes of
 * three pieces on a grid of nine columns and five rows. Tests open the panel, drag snake ends cell
 * by cell, then compare the snakes' logical cells and the pieces' positions. Solving reaches the
 * lock after a delay, and the lock then closes the panel, lowers the bridge and swaps the
 * colliders.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "locations/location4/Lock.h"
#include "locations/location4/LockMinigame.h"
#include "tests/locations/location4/Location4Fixture.h"

using engine::GameObject;
using LockMinigame::CellState;

namespace
{

using Cells = std::vector<std::pair<int, int>>;

// One drag: the end grabbed at `from`, pulled through `path` (columns and rows).
struct DragStep
{
    // Must be where a snake's end stands after all the earlier drags, so the steps of a solution
    // cannot be reordered freely.
    std::pair<int, int> from;
    // Leaves out the starting cell. Each entry is a direct neighbour of the one before it, since
    // jumps and diagonals are refused.
    Cells path;
};

// The start layout solved in 42 one-cell moves, found by a breadth-first search over the rules.
const std::vector<DragStep> Solution = {
    {{8, 2}, {{8, 1}}},
    {{8, 3}, {{7, 3}}},
    {{2, 1}, {{2, 0}}},
    {{4, 3}, {{3, 3}}},
    {{7, 3}, {{6, 3}, {6, 2}, {6, 1}, {5, 1}, {4, 1}, {4, 2}}},
    {{5, 3}, {{6, 3}, {7, 3}, {8, 3}, {8, 4}}},
    {{0, 2}, {{0, 1}}},
    {{0, 3}, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {6, 2}}},
    {{4, 2}, {{4, 3}, {3, 3}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}}},
    {{0, 3}, {{0, 4}}},
    {{5, 3}, {{4, 3}, {3, 3}}},
    {{7, 3}, {{6, 3}, {6, 2}, {6, 1}, {5, 1}}},
    {{5, 3}, {{6, 3}, {7, 3}, {8, 3}, {8, 2}, {8, 1}}},
    {{8, 3}, {{8, 4}}},
};

class LockMinigameTest : public location4_tests::Location4Fixture
{
protected:
    // Builds the lock first and then the panel, because each holds a reference to the other. The
    // panel object stays switched off until Open or the lock itself shows it, so the puzzle first
    // wakes with its rectangle, pieces and sounds assigned.
    void SetUp() override
    {
        Location4Fixture::SetUp();
        lock = AddInteractable<location4::Lock>("Lock", 1, 0.5f);
        lockCollider = lock->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        // Starts off, so that a test can see the lock's Open switch it on.
        lockCollider->SetEnabled(false);
        lock->soundHelper = lockSounds = Sounds("LockSounds");
        lock->BrigdeAnimator = bridge = Skeleton("Bridge", {{"up", 1.0f, true}, {"animation", 2.0f}});
        GameObject* road = GameObject::Create("Road");
        roadCollider = road->AddComponent<engine::BoxCollider2D>();
        lock->CollidersToEnable = engine::Array<engine::Handle<engine::Collider2D>>::Of({roadCollider});

        panelObject = GameObject::Create("LockPanel");
        panelObject->SetActive(false);
        auto* rect = panelObject->AddComponent<engine::RectTransform>();
        // The grid's top-left corner at the origin: cells of 100 x 100.
        rect->pivot = {0.0f, 1.0f};
        rect->sizeDelta = {900.0f, 500.0f};
        panel = panelObject->AddComponent<LockMinigame::LockMinigame>();
        panel->Transform = rect;
        panel->soundHelper = panelSounds = Sounds("PanelSounds");
        panel->Lock = lock;
        // The order gives the snake numbers used throughout: 0 red, 1 green, 2 yellow, 3 blue.
        engine::Array<engine::Handle<engine::Transform>>* colours[4] = {
            &panel->SnakeRedRepresents, &panel->SnakeGreenRepresents, &panel->SnakeYellowRepresents,
            &panel->SnakeBlueRepresents};
        for (int s = 0; s < 4; ++s)
        {
            *colours[s] = engine::Array<engine::Handle<engine::Transform>>::New(3);
            for (int j = 0; j < 3; ++j)
            {
                GameObject* piece = GameObject::Create("Piece" + std::to_string(s) + std::to_string(j));
                // As children of the panel, the pieces have local positions in the panel's own
                // units, which can be compared directly with cell centres.
                piece->GetTransform()->SetParent(panelObject->GetTransform(), false);
                (*colours[s])[static_cast<size_t>(j)] = pieces[s][j] = piece->GetTransform();
            }
        }
        lock->LockMinigame = panelObject;
        Frames(1);
    }
    // The pointer has to be reported as inside the panel, or Escape would not close it.
    void Open()
    {
        panelObject->SetActive(true);
        Frames(1);
        panel->OnPointerEnter(event);
    }
    // Aims at the middle of a cell; y runs downwards as negative values. Cell (8, 4) gives (850,
    // -450), while column -1 gives x = -50 and column 9 gives x = 950, both outside the 900-wide
    // grid.
    static void PointAt(int column, int row)
    {
        Pointer(100.0f * (static_cast<float>(column) + 0.5f), -100.0f * (static_cast<float>(row) + 0.5f));
    }
    // Steps a frame after each pointer move so that the panel sees every cell of the path. Two
    // moves within one frame would look like a jump and be refused.
    void Drag(std::pair<int, int> from, const Cells& path)
    {
        PointAt(from.first, from.second);
        Frames(1);
        panel->OnPointerDown(event);
        for (auto [x, y] : path)
        {
            PointAt(x, y);
            Frames(1);
        }
        panel->OnPointerUp(event);
    }
    // Lists the parts in their fixed order, whichever end was pulled: the first entry is always
    // the same end of the snake.
    Cells SnakeCells(int snake) const
    {
        Cells c;
        for (const auto& p : panel->SnakeAt(snake).Parts)
            c.emplace_back(p.XCoord, p.YCoord);
        return c;
    }
    // Works only from the start layout, so the panel must be freshly opened.
    void Solve()
    {
        for (const DragStep& d : Solution)
            Drag(d.from, d.path);
    }

    location4::Lock* lock = nullptr;
    engine::BoxCollider2D* lockCollider = nullptr;
    engine::BoxCollider2D* roadCollider = nullptr;
    SoundHelperObject* lockSounds = nullptr;
    SoundHelperObject* panelSounds = nullptr;
    engine::SkeletonAnimation* bridge = nullptr;
    GameObject* panelObject = nullptr;
    LockMinigame::LockMinigame* panel = nullptr;
    // The same transforms as handed to the panel, by snake number and then part, matching the
    // order of SnakeCells.
    engine::Transform* pieces[4][3] = {};
};

struct GrabCase
{
    int column;
    int row;
    bool held;
};

class LockGrabTable : public LockMinigameTest, public testing::WithParamInterface<GrabCase>
{
};

TEST_P(LockGrabTable, OnlyASnakeEndCanBeHeld)
{
    const GrabCase& c = GetParam();
    Open();
    PointAt(c.column, c.row);
    Frames(1);
    panel->OnPointerDown(event);
    EXPECT_EQ(panel->Holding(), c.held);
}

// Red starts on (8, 2), (8, 3) and (8, 4): both ends can be held, the middle cannot. (5, 3) is
// part of yellow's body, and the last two rows lie just outside the grid on either side.
INSTANTIATE_TEST_SUITE_P(Cells, LockGrabTable,
                         testing::Values(GrabCase{8, 2, true}, GrabCase{8, 4, true}, GrabCase{8, 3, false},
                                         GrabCase{5, 3, false}, GrabCase{1, 3, false}, GrabCase{-1, 2, false},
                                         GrabCase{9, 2, false}));

TEST_F(LockMinigameTest, OpeningBlocksInputAndLaysThePiecesOnTheStartLayout)
{
    Open();
    EXPECT_TRUE(input->Blocked);
    EXPECT_TRUE(input->Dragging);
    // Red's third part, which starts on (8, 4): x = 100 * 8.5 and y = -100 * 4.5.
    engine::Vector3 p = pieces[0][2]->localPosition();
    EXPECT_FLOAT_EQ(p.x, 850.0f);
    EXPECT_FLOAT_EQ(p.y, -450.0f);
    EXPECT_EQ(panel->CellAt(0, 0).State, CellState::Blocked);
    EXPECT_EQ(panel->CellAt(8, 3).State, CellState::Taken);
    EXPECT_EQ(panel->CellAt(8, 0).State, CellState::Free);
    // Switching the object off is enough to give input back; no pointer or key event is needed.
    panelObject->SetActive(false);
    EXPECT_FALSE(input->Blocked);
    EXPECT_FALSE(input->Dragging);
}

TEST_F(LockMinigameTest, APulledEndDragsTheBodyAndFreesTheTail)
{
    Open();
    Drag({8, 2}, {{8, 1}});
    // Every part takes the place of the one ahead of it: the pulled end goes to (8, 1), the others
    // follow to (8, 2) and (8, 3), and (8, 4) falls free.
    EXPECT_EQ(SnakeCells(0), (Cells{{8, 1}, {8, 2}, {8, 3}}));
    EXPECT_EQ(panel->CellAt(8, 4).State, CellState::Free);
    EXPECT_EQ(panel->CellAt(8, 1).State, CellState::Taken);
    // The held end stays held: one drag goes on along a path.
    Drag({8, 3}, {{7, 3}, {6, 3}});
    // Pulled by its other end, the snake moves back and turns the corner. The second cell of that
    // path is refused, so only one step counts.
    EXPECT_EQ(SnakeCells(0), (Cells{{8, 2}, {8, 3}, {7, 3}})) << "yellow stands on (6, 3)";
    // Gives the pieces time to arrive. The cells checked above change at once, while the positions
    // are read only after this wait.
    Seconds(0.3);
    engine::Vector3 p = pieces[0][2]->localPosition();
    EXPECT_FLOAT_EQ(p.x, 750.0f) << "every piece reaches its cell";
    EXPECT_FLOAT_EQ(p.y, -350.0f);
    // Two accepted moves times twelve pieces make 24; the refused step adds no sound.
    EXPECT_EQ(Count(panelSounds, "move_"), 24) << "each of the twelve pieces clicks at each move";
}

TEST_F(LockMinigameTest, BlockedCellsTheSnakesOwnBodyJumpsAndDiagonalsAreRefused)
{
    Open();
    const Cells before = SnakeCells(2);
    // Yellow's end at (4, 3): its own body (5, 3), a blocked cell (4, 4), a diagonal, a jump.
    for (const Cells& path : {Cells{{5, 3}}, Cells{{4, 4}}, Cells{{3, 2}}, Cells{{4, 1}}})
        Drag({4, 3}, path);
    // Each refused pull leaves the end on (4, 3), which is why every drag in the loop can start
    // from the same cell.
    EXPECT_EQ(SnakeCells(2), before);
    // Off the grid while an end is held: no cell, nothing moves.
    PointAt(4, 3);
    Frames(1);
    panel->OnPointerDown(event);
    // Left of the grid, at a height that belongs to row 3, so only the column is out of range.
    Pointer(-250.0f, -350.0f);
    Frames(2);
    // Below the grid: x is in column 4, but y = -650 would be row 6 and the last row is 4.
    Pointer(450.0f, -650.0f);
    Frames(2);
    EXPECT_EQ(SnakeCells(2), before);
}

TEST_F(LockMinigameTest, TheSearchedSolutionCompletesOnceAndLetsTheBridgeDown)
{
    Open();
    Solve();
    EXPECT_TRUE(panel->CheckCompletion());
    // One more move that keeps red and blue in place must not complete again.
    Drag({6, 2}, {{6, 3}});
    // Past the short delay before the win sound, yet well within the second that follows before
    // the lock is told.
    Seconds(0.2 + 0.05);
    EXPECT_EQ(Count(panelSounds, "win"), 1);
    EXPECT_FALSE(lock->Solved) << "the lock hears of it a second later";
    // About 1.25 s after the last drag in total, enough for the lock to be solved and to close the
    // panel.
    Seconds(1.0);
    EXPECT_TRUE(lock->Solved);
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_EQ(Current(bridge), "animation");
    EXPECT_EQ(Count(lockSounds, "animation"), 1);
    EXPECT_TRUE(roadCollider->IsEnabled());
    EXPECT_FALSE(lockCollider->IsEnabled());
    // A second completion started by the extra move would have sounded by now.
    Seconds(1.0);
    EXPECT_EQ(Count(panelSounds, "win"), 1);
}

TEST_F(LockMinigameTest, EscapeClosesOnlyOverThePanelAndTheNextOpeningStartsAfresh)
{
    Open();
    Drag({8, 2}, {{8, 1}});
    panel->OnPointerExit(event);
    engine::InputSystem::Get().Scripted().TapKey(engine::KeyCode::Escape);
    Seconds(1.2);
    EXPECT_TRUE(panelObject->ActiveSelf()) << "the pointer was off the panel";
    // The only thing that differs from the first try: the key and the wait are the same, so the
    // closing depends on the pointer being over the panel.
    panel->OnPointerEnter(event);
    engine::InputSystem::Get().Scripted().TapKey(engine::KeyCode::Escape);
    Seconds(1.2);
    EXPECT_FALSE(panelObject->ActiveSelf());
    Open();
    EXPECT_EQ(SnakeCells(0), (Cells{{8, 2}, {8, 3}, {8, 4}}));
    // The pieces are back as well as the cells: red's first part is on row 2 again, y = -100 *
    // 2.5, one frame after opening and with no wait for a glide.
    EXPECT_FLOAT_EQ(pieces[0][0]->localPosition().y, -250.0f);
}

TEST_F(LockMinigameTest, TheLockOpensThePanelTwoSecondsAfterItsGesture)
{
    lock->Open();
    EXPECT_TRUE(lock->Opened);
    EXPECT_TRUE(lockCollider->IsEnabled());
    EXPECT_FALSE(roadCollider->IsEnabled()) << "the bridge is up";
    lock->OnUse();
    EXPECT_EQ(Count(lockSounds, "girl_modal"), 1);
    // Checks at about 1.9 s and 2.1 s enclose the two-second delay.
    Seconds(1.9);
    EXPECT_FALSE(panelObject->ActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(panelObject->ActiveSelf());
}

TEST_F(LockMinigameTest, ARestoredSolvedLockShowsTheBridgeDownAndStaysUnusable)
{
    GameObject* o = GameObject::Create("SolvedLock");
    // Kept off until both flags are restored, so the lock comes up already solved and does not
    // pass through its unsolved state.
    o->SetActive(false);
    auto* solved = o->AddComponent<location4::Lock>();
    auto* own = o->AddComponent<engine::BoxCollider2D>();
    auto* bridgeDown = Skeleton("Bridge2", {{"up", 1.0f, true}, {"animation", 2.0f}});
    solved->BrigdeAnimator = bridgeDown;
    GameObject* road = GameObject::Create("Road2");
    auto* roadOn = road->AddComponent<engine::BoxCollider2D>();
    // Off beforehand, so finding it on later shows that the restored lock enabled it.
    roadOn->SetEnabled(false);
    solved->CollidersToEnable = engine::Array<engine::Handle<engine::Collider2D>>::Of({roadOn});
    GameObject* panel2 = GameObject::Create("Panel2");
    panel2->SetActive(false);
    solved->LockMinigame = panel2;
    SetSaved(solved, "Opened", true);
    SetSaved(solved, "Solved", true);
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(Current(bridgeDown), "animation");
    // The animation lasts 2.0 s, so a track time of at least that means the bridge is shown at its
    // end after a single frame and does not play its fall again.
    EXPECT_GE(bridgeDown->GetAnimationState()->GetCurrent(0)->TrackTime(), 2.0f);
    EXPECT_TRUE(roadOn->IsEnabled());
    EXPECT_FALSE(own->IsEnabled());
    solved->OnUse();
    // Longer than the two seconds that a usable lock takes to open its panel.
    Seconds(2.5);
    EXPECT_FALSE(panel2->ActiveSelf());
}

} // namespace

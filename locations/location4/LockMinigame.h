#pragma once
// The lock's sliding puzzle: four three-cell snakes on a 9 x 5 grid. A snake end is held and
// dragged cell by cell into free cells, the body following; red and blue must swap places.

#include <array>
#include <cstdint>

#include "engine/curves/AnimationCurve.h"
#include "engine/interface/EventHandlers.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/EnumInfo.h"

class SoundHelperObject;
namespace engine
{
class Animator;
class RectTransform;
} // namespace engine
namespace location4
{
class Lock;
}

namespace LockMinigame
{

enum class CellState : int32_t
{
    Free = 0,
    Taken = 1,
    Blocked = 2,
};
ENGINE_ENUM(CellState, "LockMinigame.CellState", Free = 0, Taken = 1, Blocked = 2)

enum class ColorState : int32_t
{
    Neutral = 0,
    Blue = 1,
    Green = 2,
    Red = 3,
    Yellow = 4,
};
ENGINE_ENUM(ColorState, "LockMinigame.ColorState", Neutral = 0, Blue = 1, Green = 2, Red = 3, Yellow = 4)

struct Cell
{
    Cell() = default;
    Cell(CellState state, ColorState color) : State(state), Color(color) {}
    CellState State = CellState::Free;
    // The colour whose snake this cell is a target for.
    ColorState Color = ColorState::Neutral;
};

struct SnakePart
{
    SnakePart() = default;
    SnakePart(int x, int y, int index) : XCoord(x), YCoord(y), Index(index) {}
    int XCoord = 0;
    int YCoord = 0;
    // 0 and 2 are the ends.
    int Index = 0;
};

struct Snake
{
    Snake() = default;
    Snake(SnakePart a, SnakePart b, SnakePart c, ColorState color) : Parts{a, b, c}, ColorState(color) {}
    std::array<SnakePart, 3> Parts;
    LockMinigame::ColorState ColorState = LockMinigame::ColorState::Neutral;
};

class LockMinigame : public engine::Behaviour,
                     public engine::PointerEnterHandler,
                     public engine::PointerExitHandler,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler
{
    ENGINE_CLASS(LockMinigame, engine::Behaviour)

public:
    static constexpr int Width = 9;
    static constexpr int Height = 5;

    LockMinigame();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // Plays the closing state and switches the panel off a second later.
    void Close();

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::RectTransform> Transform;
    engine::Array<engine::Handle<engine::Transform>> SnakeRedRepresents;
    engine::Array<engine::Handle<engine::Transform>> SnakeGreenRepresents;
    engine::Array<engine::Handle<engine::Transform>> SnakeYellowRepresents;
    engine::Array<engine::Handle<engine::Transform>> SnakeBlueRepresents;
    engine::Handle<location4::Lock> Lock;
    engine::AnimationCurve MoveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float InAnimTime = 0.1f;
    float InOutAnimTime = 0.1f;
    float AnimationFrontOffK = 100.0f;
    engine::Handle<engine::Animator> Animator;

    // Read by tests and playthroughs.
    const Cell& CellAt(int column, int row) const { return _cellsCurrent[static_cast<size_t>(row)][static_cast<size_t>(column)]; }
    const Snake& SnakeAt(int index) const { return _snakesCurrent[static_cast<size_t>(index)]; }
    bool Holding() const { return _clicked; }
    bool PointerOn() const { return _on; }
    bool CheckCompletion() const;
    // The local position of the piece standing on (column, row).
    engine::Vector3 PiecePosition(int column, int row) const;

private:
    using Grid = std::array<std::array<Cell, Width>, Height>;

    void ResetGame();
    void SetRepresentsWithoutAnimation();
    void SetRepresentsWithAnimation();
    // The cell under the pointer; false when it lies outside the grid.
    bool GetCursorPoint(int& column, int& row) const;
    void Drag();
    engine::Transform* Piece(int snake, int part) const;
    engine::Routine PartMovement(engine::Handle<engine::Transform> piece, engine::Vector3 toPos);
    engine::Routine Completed();
    engine::Routine Closing();

    float _sizeX = 0.0f;
    float _sizeY = 0.0f;
    bool _on = false;
    bool _started = false;
    bool _clicked = false;
    int _currentTakenSnake = 0;
    int _currentTakenPart = 0;
    // One completion per opening, however the pieces move after it.
    bool _completed = false;
    Grid _cellsInitial{};
    Grid _cellsCurrent{};
    std::array<Snake, 4> _snakesInitial{};
    std::array<Snake, 4> _snakesCurrent{};
};

class LockMinigameBack : public engine::Behaviour, public engine::PointerDownHandler
{
    ENGINE_CLASS(LockMinigameBack, engine::Behaviour)

public:
    void OnPointerDown(engine::PointerEventData& e) override;

    engine::Handle<engine::GameObject> ToDisable;
};

} // namespace LockMinigame

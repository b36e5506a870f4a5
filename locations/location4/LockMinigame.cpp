/*
 * Runs a sliding puzzle on a grid of cells, where four snakes of three parts are pulled by their
 * ends. A press picks an end in OnPointerDown, and Update then calls Drag, which moves the snake
 * one cell at a time and checks for the win. The cell states and the snake parts describe the same
 * board and have to change together; the pieces on screen just follow them. Enabling the panel
 * resets the board and takes over input, and disabling it gives input back. A win ends in Lock's
 * MinigameCompleted.
 */
#include "locations/location4/LockMinigame.h"

#include <cmath>

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/interface/RectTransform.h"
#include "engine/math/MathTypes.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "locations/location4/Lock.h"

namespace LockMinigame
{

ENGINE_DEFINE_CLASS(LockMinigame, "LockMinigame.LockMinigame")
{
    builder.Field("soundHelper", &LockMinigame::soundHelper).DontSave();
    builder.Field("Transform", &LockMinigame::Transform).DontSave();
    builder.Field("SnakeRedRepresents", &LockMinigame::SnakeRedRepresents).DontSave();
    builder.Field("SnakeGreenRepresents", &LockMinigame::SnakeGreenRepresents).DontSave();
    builder.Field("SnakeYellowRepresents", &LockMinigame::SnakeYellowRepresents).DontSave();
    builder.Field("SnakeBlueRepresents", &LockMinigame::SnakeBlueRepresents).DontSave();
    builder.Private("_sizeX", &LockMinigame::_sizeX);
    builder.Private("_sizeY", &LockMinigame::_sizeY);
    builder.Field("Lock", &LockMinigame::Lock).DontSave();
    builder.Field("MoveCurve", &LockMinigame::MoveCurve).DontSave();
    builder.Field("InAnimTime", &LockMinigame::InAnimTime);
    builder.Field("InOutAnimTime", &LockMinigame::InOutAnimTime);
    builder.Field("AnimationFrontOffK", &LockMinigame::AnimationFrontOffK);
    builder.Field("Animator", &LockMinigame::Animator).DontSave();
    builder.Private("_on", &LockMinigame::_on);
    builder.Private("_started", &LockMinigame::_started);
    builder.Private("_clicked", &LockMinigame::_clicked);
    builder.Private("_currentTakenSnake", &LockMinigame::_currentTakenSnake);
    builder.Private("_currentTakenPart", &LockMinigame::_currentTakenPart);
    builder.Private("_completed", &LockMinigame::_completed).DontSave();
}

ENGINE_DEFINE_CLASS(LockMinigameBack, "LockMinigame.LockMinigameBack")
{
    builder.Field("ToDisable", &LockMinigameBack::ToDisable).DontSave();
}

// Builds the starting board once, and ResetGame copies it back for a new try. The T cells have to
// match the starting snakes below, since a cell marked taken with no snake on it would stay
// blocked.
LockMinigame::LockMinigame()
{
    // Row 0 is the top: B blocked, F free, T under a snake at the start; the letter after a T is
    // the colour the cell is a target for.
    static const char* const layout[Height][Width] = {
        {"B", "B", "F", "B", "B", "B", "B", "B", "F"},
        {"F", "B", "Tg", "B", "F", "F", "F", "B", "F"},
        {"Tr", "B", "Tg", "B", "F", "B", "F", "B", "Tb"},
        {"Tr", "F", "Tg", "F", "Ty", "Ty", "Ty", "F", "Tb"},
        {"Tr", "B", "F", "B", "B", "F", "B", "B", "Tb"},
    };
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
        {
            const char* c = layout[y][x];
            CellState state = c[0] == 'B' ? CellState::Blocked : c[0] == 'T' ? CellState::Taken : CellState::Free;
            ColorState color = c[0] != 'T'   ? ColorState::Neutral
                               : c[1] == 'r' ? ColorState::Red
                               : c[1] == 'g' ? ColorState::Green
                               : c[1] == 'y' ? ColorState::Yellow
                                             : ColorState::Blue;
            _cellsInitial[static_cast<size_t>(y)][static_cast<size_t>(x)] = Cell(state, color);
        }
    // Lays a straight snake from its first cell along a step: line(8, 2, 0, 1, Red) gives the
    // cells (8,2), (8,3) and (8,4).
    auto line = [](int x0, int y0, int dx, int dy, ColorState color) {
        return Snake(SnakePart(x0, y0, 0), SnakePart(x0 + dx, y0 + dy, 1), SnakePart(x0 + 2 * dx, y0 + 2 * dy, 2), color);
    };
    // Red starts on the blue targets in column 8 and blue on the red targets in column 0, so
    // solving means swapping these two. The order red, green, yellow, blue is the index used by
    // Piece and CheckCompletion.
    _snakesInitial = {line(8, 2, 0, 1, ColorState::Red), line(2, 1, 0, 1, ColorState::Green),
                      line(4, 3, 1, 0, ColorState::Yellow), line(0, 2, 0, 1, ColorState::Blue)};
    _cellsCurrent = _cellsInitial;
    _snakesCurrent = _snakesInitial;
}

void LockMinigame::OnEnable()
{
    // Until _started is set, enabling does nothing; Start sets it, measures the cells and then
    // calls this itself.
    if (!_started)
        return;
    if (InputController* input = InputController::Instance())
    {
        input->Dragging = true;
        input->Blocked = true;
    }
    ResetGame();
    SetRepresentsWithoutAnimation();
}

void LockMinigame::Start()
{
    _started = true;
    if (engine::RectTransform* r = Transform.Get())
    {
        _sizeX = r->rect().width / static_cast<float>(Width);
        _sizeY = r->rect().height / static_cast<float>(Height);
    }
    OnEnable();
}

// Also drops the hover and the hold, so a panel shown again does not go on with an old drag.
void LockMinigame::OnDisable()
{
    if (InputController* input = InputController::Instance())
    {
        input->Dragging = false;
        input->Blocked = false;
    }
    _on = false;
    _clicked = false;
}

void LockMinigame::ResetGame()
{
    _cellsCurrent = _cellsInitial;
    _snakesCurrent = _snakesInitial;
    for (const Snake& s : _snakesCurrent)
        for (const SnakePart& p : s.Parts)
            _cellsCurrent[static_cast<size_t>(p.YCoord)][static_cast<size_t>(p.XCoord)].State = CellState::Taken;
    _completed = false;
}

// Gives the centre of a cell in the panel's space, with y going down as rows grow: column 8, row 2
// lies at 8.5 cell widths and -2.5 cell heights.
engine::Vector3 LockMinigame::PiecePosition(int column, int row) const
{
    return {_sizeX * (static_cast<float>(column) + 0.5f), -(_sizeY * (static_cast<float>(row) + 0.5f)), 0.0f};
}

// Returns null when fewer pieces are assigned than the snake has parts, and the callers skip
// those.
engine::Transform* LockMinigame::Piece(int snake, int part) const
{
    const engine::Array<engine::Handle<engine::Transform>>* arrays[4] = {&SnakeRedRepresents, &SnakeGreenRepresents,
                                                                        &SnakeYellowRepresents, &SnakeBlueRepresents};
    const auto& pieces = *arrays[snake];
    return static_cast<size_t>(part) < pieces.Length() ? pieces[static_cast<size_t>(part)].Get() : nullptr;
}

void LockMinigame::SetRepresentsWithoutAnimation()
{
    for (int s = 0; s < 4; ++s)
        for (const SnakePart& p : _snakesCurrent[static_cast<size_t>(s)].Parts)
            if (engine::Transform* piece = Piece(s, p.Index))
                piece->SetLocalPosition(PiecePosition(p.XCoord, p.YCoord));
}

// Starts a movement for the unmoved snakes' pieces as well; their way has zero length, so they
// stay where they are.
void LockMinigame::SetRepresentsWithAnimation()
{
    for (int s = 0; s < 4; ++s)
        for (const SnakePart& p : _snakesCurrent[static_cast<size_t>(s)].Parts)
            if (engine::Transform* piece = Piece(s, p.Index))
                StartRoutine(PartMovement(piece, PiecePosition(p.XCoord, p.YCoord)));
}

bool LockMinigame::GetCursorPoint(int& column, int& row) const
{
    // The first touch, else the mouse, through the main camera into the grid's space.
    engine::Vector3 world = Utils::GetPointerPositionDueToCamera(engine::Camera::main());
    engine::Vector3 local = Transform.Get() ? Transform->GetTransform()->InverseTransformPoint(world)
                                            : GetTransform()->InverseTransformPoint(world);
    // Without a measured cell size the divisions below would have no meaning, so no cell is
    // reported.
    if (_sizeX <= 0.0f || _sizeY <= 0.0f)
        return false;
    // Floor rather than a plain cast: a point half a cell left of the grid gives -1 and is
    // rejected, where a cast would give column 0.
    column = static_cast<int>(std::floor(local.x / _sizeX));
    row = static_cast<int>(std::floor(local.y / -_sizeY));
    return column >= 0 && column < Width && row >= 0 && row < Height;
}

void LockMinigame::OnPointerEnter(engine::PointerEventData&) { _on = true; }

// Leaving the panel lets go of the snake, and coming back with the button still down does not pick
// it up again.
void LockMinigame::OnPointerExit(engine::PointerEventData&)
{
    _on = false;
    _clicked = false;
}

void LockMinigame::OnPointerDown(engine::PointerEventData&)
{
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("take");
    _clicked = false;
    int x = 0;
    int y = 0;
    if (!GetCursorPoint(x, y))
        return;
    // Just the ends, parts 0 and 2, can be taken; a press on a middle part leaves _clicked false,
    // so nothing is dragged.
    for (int s = 0; s < 4; ++s)
        for (const SnakePart& p : _snakesCurrent[static_cast<size_t>(s)].Parts)
            if (p.XCoord == x && p.YCoord == y && (p.Index == 0 || p.Index == 2))
            {
                _currentTakenSnake = s;
                _currentTakenPart = p.Index;
                _clicked = true;
                return;
            }
}

void LockMinigame::OnPointerUp(engine::PointerEventData&)
{
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("release");
    _clicked = false;
}

void LockMinigame::Update()
{
    // Both Escape and dragging need the pointer over the panel.
    if (!_on)
        return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Close();
    if (_clicked)
        Drag();
}

// Moves the held end into the cell under the pointer, if that cell is free and directly beside it,
// and lets the other two parts follow. A pointer that jumps two cells or goes diagonally moves
// nothing, so a snake stays connected and cannot cut corners.
void LockMinigame::Drag()
{
    int x = 0;
    int y = 0;
    // Over the panel but off the grid there is no cell to move to.
    if (!GetCursorPoint(x, y) || _currentTakenSnake < 0 || _currentTakenSnake > 3 ||
        (_currentTakenPart != 0 && _currentTakenPart != 2))
        return;
    Cell& target = _cellsCurrent[static_cast<size_t>(y)][static_cast<size_t>(x)];
    if (target.State != CellState::Free)
        return;
    auto& parts = _snakesCurrent[static_cast<size_t>(_currentTakenSnake)].Parts;
    SnakePart& held = parts[static_cast<size_t>(_currentTakenPart)];
    bool neighbour = (std::abs(x - held.XCoord) == 1 && y == held.YCoord) ||
                     (std::abs(y - held.YCoord) == 1 && x == held.XCoord);
    if (!neighbour)
        return;
    // The far end gives up its cell and the parts shift from back to front, since each takes the
    // old place of the one ahead. With red held at (8,2) and pulled to (8,1), (8,4) becomes free,
    // the tail goes to (8,3), the middle to (8,2) and the held end to (8,1).
    SnakePart& tail = parts[_currentTakenPart == 2 ? 0 : 2];
    _cellsCurrent[static_cast<size_t>(tail.YCoord)][static_cast<size_t>(tail.XCoord)].State = CellState::Free;
    tail.XCoord = parts[1].XCoord;
    tail.YCoord = parts[1].YCoord;
    parts[1].XCoord = held.XCoord;
    parts[1].YCoord = held.YCoord;
    held.XCoord = x;
    held.YCoord = y;
    target.State = CellState::Taken;
    SetRepresentsWithAnimation();
    // The snakes can still be dragged after the win, so _completed keeps a second Completed
    // routine from starting.
    if (!_completed && CheckCompletion())
    {
        _completed = true;
        StartRoutine("Completed", Completed());
    }
}

// Red and blue alone decide the win; green and yellow are obstacles and may lie anywhere. The
// order of a snake's parts does not matter, just the colour of the cells under them.
bool LockMinigame::CheckCompletion() const
{
    auto on = [this](const Snake& s, ColorState color) {
        for (const SnakePart& p : s.Parts)
            if (CellAt(p.XCoord, p.YCoord).Color != color)
                return false;
        return true;
    };
    return on(_snakesCurrent[0], ColorState::Red) && on(_snakesCurrent[3], ColorState::Blue);
}

// Slides a piece a little past its target and then back onto it. From x = 10 to x = 20 with
// AnimationFrontOffK at 2, it runs to 22 during InAnimTime and returns to 20 during InOutAnimTime.
// The handle is checked again after the waits because the piece may be destroyed in between.
engine::Routine LockMinigame::PartMovement(engine::Handle<engine::Transform> piece, engine::Vector3 toPos)
{
    if (!piece)
        co_return;
    engine::Vector3 start = piece->localPosition();
    engine::Vector3 way = toPos - start;
    // A piece that does not move has no direction to normalize, so its target is used as it is.
    engine::Vector3 overshoot = way.SqrMagnitude() > 0.0f ? toPos + way.Normalized() * AnimationFrontOffK : toPos;
    float t = 0.0f;
    while (t < InAnimTime)
    {
        t += engine::Time::deltaTime();
        if (!piece)
            co_return;
        piece->SetLocalPosition(engine::Vector3::Lerp(start, overshoot, MoveCurve.Evaluate(t / InAnimTime)));
        co_await engine::NextFrame();
    }
    if (!piece)
        co_return;
    // The last step can carry t past InAnimTime, so the exact point is set here; with a zero time
    // the loop is skipped and this line alone moves the piece.
    piece->SetLocalPosition(overshoot);
    co_await engine::NextFrame();
    t = 0.0f;
    while (t < InOutAnimTime)
    {
        t += engine::Time::deltaTime();
        if (!piece)
            co_return;
        piece->SetLocalPosition(engine::Vector3::Lerp(overshoot, toPos, MoveCurve.Evaluate(t / InOutAnimTime)));
        co_await engine::NextFrame();
    }
    if (!piece)
        co_return;
    piece->SetLocalPosition(toPos);
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("move_", true, 1, 6, 0.0f);
}

// Waits out the last move before playing "Out", then leaves a second for that before the lock
// hides the panel and lowers the bridge.
engine::Routine LockMinigame::Completed()
{
    co_await engine::WaitForSeconds(static_cast<double>(InAnimTime + InOutAnimTime));
    if (engine::Animator* a = Animator.Get())
        a->Play("Out");
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("win");
    co_await engine::WaitForSeconds(1.0);
    if (location4::Lock* lock = Lock.Get())
        lock->MinigameCompleted();
}

void LockMinigame::Close()
{
    if (engine::Animator* a = Animator.Get())
        a->Play("Out");
    StartRoutine("Closing", Closing());
}

// Hides the animated object a second after "Out" starts, falling back to this object when no
// animator is set.
engine::Routine LockMinigame::Closing()
{
    co_await engine::WaitForSeconds(1.0);
    engine::GameObject* o = Animator.Get() ? Animator->GetGameObject() : GetGameObject();
    o->SetActive(false);
}

// A press on the backdrop switches its object off at once, without the "Out" animation and delay
// that Close uses.
void LockMinigameBack::OnPointerDown(engine::PointerEventData&)
{
    if (engine::GameObject* o = ToDisable.Get())
        o->SetActive(false);
}

} // namespace LockMinigame

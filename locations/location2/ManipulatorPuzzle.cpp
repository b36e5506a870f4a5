/*
 * Runs a board of tiles whose open sides must all meet. Tiles join through RegisterFill, Shuffle
 * spreads the movable ones over the free cells a frame after Start, and the pointer handlers move
 * or swap them. Each change of the layout ends in CheckCompletion, which floods life in from the
 * openings, redraws the markers and starts Win once no side is broken. _map and each tile's
 * CurrentLocation describe the same layout and must agree, so tiles are set down through Place.
 * Usable and _closing hold back input while the panel opens or closes.
 */
#include "locations/location2/ManipulatorPuzzle.h"

#include <cmath>

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/interface/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Image.h"
#include "locations/location2/Manipulator.h"
#include "locations/location2/ManipulatorPuzzleFill.h"
#include "locations/location2/Players.h"
#include "locations/location2/Skeletons.h"

namespace location2::puzzle
{

ENGINE_DEFINE_CLASS(ManipulatorPuzzle, "InteractableObjects.Location2.ManipulatorPuzzle.ManipulatorPuzzle")
{
    using P = ManipulatorPuzzle;
    builder.Field("Transform", &P::Transform).DontSave();
    builder.Field("Manipulator", &P::Manipulator).DontSave();
    builder.Field("ToDisable", &P::ToDisable).DontSave();
    builder.Field("ConnectionObjects", &P::ConnectionObjects).DontSave();
    builder.Field("SeedConnectionFalseObjects", &P::SeedConnectionFalseObjects).DontSave();
    builder.Field("AliveConnection", &P::AliveConnection).DontSave();
    builder.Field("DeadConnection", &P::DeadConnection).DontSave();
    builder.Field("TileGo", &P::TileGo).DontSave();
    builder.Field("TileAnim", &P::TileAnim).DontSave();
    builder.Field("Usable", &P::Usable);
    builder.Field("ParentForFlowers", &P::ParentForFlowers).DontSave();
    builder.Field("Animator", &P::Animator).DontSave();
    builder.Private("_sizeX", &P::_sizeX);
    builder.Private("_sizeY", &P::_sizeY);
    builder.Private("_started", &P::_started);
    builder.Private("_clicked", &P::_clicked);
    builder.Private("_closing", &P::_closing);
    builder.Field("SoundHelper", &P::SoundHelper).DontSave();
    builder.Private("_currentFillStatus", &P::_currentFillStatus);
    builder.Method("CloseGame", &P::CloseGame);
    builder.Method("OnApplicationFocus", &P::OnApplicationFocus);
}

namespace
{
bool Inside(Cell c) { return c.x >= 0 && c.x < ManipulatorPuzzle::Width && c.y >= 0 && c.y < ManipulatorPuzzle::Height; }

// The location is stored as a pair: key is the column, value the row.
Cell CellOf(const ManipulatorPuzzleFill* f) { return {f->CurrentLocation.key, f->CurrentLocation.value}; }

engine::Transform* TransformOf(ManipulatorPuzzleFill* f)
{
    return f->Transform ? f->Transform.Get() : f->GetTransform();
}

void PlaceMarker(engine::Transform* t, float x, float y, float degrees)
{
    t->SetLocalPosition({x, y, 0.0f});
    t->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}
} // namespace

// Created on first need, because tiles may register before this object's Start has run.
void ManipulatorPuzzle::EnsureMap()
{
    if (!_map)
        _map = engine::Array<engine::Handle<ManipulatorPuzzleFill>, 2>::New(Width, Height);
}

// Each tile has to register exactly once and before Shuffle runs, since Shuffle counts and places
// every entry of the list.
void ManipulatorPuzzle::RegisterFill(ManipulatorPuzzleFill* fill)
{
    EnsureMap();
    _fills.emplace_back(fill);
}

// Gives null for a cell outside the board as well as for an empty one, so callers can ask for a
// neighbour without checking the edges first.
ManipulatorPuzzleFill* ManipulatorPuzzle::At(Cell c) const
{
    if (!Inside(c) || !_map)
        return nullptr;
    return const_cast<engine::Array<engine::Handle<ManipulatorPuzzleFill>, 2>&>(_map)(c.x, c.y).Get();
}

// A tile that found no free cell still carries some location, so the map is asked whether that
// cell really holds this tile.
bool ManipulatorPuzzle::OnBoard(const ManipulatorPuzzleFill* fill) const { return fill && At(CellOf(fill)) == fill; }

// Writes both sides of the layout but does not clear the tile's former cell; a caller that moves a
// tile has to do that. The cell must lie inside the board.
void ManipulatorPuzzle::Place(ManipulatorPuzzleFill* fill, Cell c)
{
    _map(c.x, c.y) = fill;
    fill->CurrentLocation = {c.x, c.y};
}

void ManipulatorPuzzle::PutAtCellCentre(ManipulatorPuzzleFill* fill)
{
    engine::Transform* t = TransformOf(fill);
    const Cell c = CellOf(fill);
    // The board's local origin is the corner of cell (0, 0). With cells of 50 by 50, cell (2, 1)
    // has its centre at (125, 75). The depth is kept.
    t->SetLocalPosition({(c.x + 0.5f) * _sizeX, (c.y + 0.5f) * _sizeY, t->localPosition().z});
}

void ManipulatorPuzzle::ManipulatorLoop(bool on)
{
    location2::Manipulator* m = Manipulator.Get();
    if (SoundHelperObject* s = m ? m->SoundHelper.Get() : nullptr)
        s->OnSoundLoopEvent("modalka_open_idle", on);
}

void ManipulatorPuzzle::Start()
{
    _started = true;
    _startRan = true;
    if (engine::RectTransform* r = Transform.Get())
    {
        // The cell size has to be known before Shuffle places tiles and before the pointer is
        // turned into a cell, which divides by it.
        _sizeX = r->rect().width / Width;
        _sizeY = r->rect().height / Height;
    }
    ListenComplete(TileAnim.Get(), this, &ManipulatorPuzzle::OnTileAnimComplete);
    if (engine::GameObject* g = TileGo.Get())
        g->SetActive(false);
    Enabling();
    StartRoutine("Shuffle", Shuffle());
}

void ManipulatorPuzzle::OnEnable()
{
    _closing = false;
    // On the first opening OnEnable comes before Start, which calls Enabling itself; the flag
    // prevents a double opening. Unlike _started it is not registered with the class builder, so a
    // save cannot set it too early.
    if (_startRan)
        Enabling();
}

void ManipulatorPuzzle::Enabling()
{
    if (InputController* input = InputController::Instance())
    {
        // Keeps the scene behind the panel from taking input while the board is up; OnDisable
        // gives it back.
        input->Dragging = true;
        input->Blocked = true;
    }
    // For one second neither tiles nor Escape nor the backdrop react, while the opening animation
    // plays.
    Usable = false;
    if (engine::Animator* a = Animator.Get())
        a->Play("On");
    PlayClip(SoundHelper.Get(), "start_modal");
    ManipulatorLoop(false);
    StartRoutine("UsableAfterASecond", UsableAfterASecond());
}

engine::Routine ManipulatorPuzzle::UsableAfterASecond()
{
    co_await engine::WaitForSeconds(1.0);
    Usable = true;
}

void ManipulatorPuzzle::OnDisable()
{
    if (InputController* input = InputController::Instance())
    {
        input->Dragging = false;
        input->Blocked = false;
    }
    _clicked = false;
}

// Hides the drop effect once its animation has ended; OnPointerUp leaves it visible for that
// purpose.
void ManipulatorPuzzle::OnTileAnimComplete(engine::TrackEntry* entry)
{
    if (entry && entry->AnimationName() == "tile_drop")
        if (engine::GameObject* g = TileGo.Get())
            g->SetActive(false);
}

engine::Routine ManipulatorPuzzle::Shuffle()
{
    // The frame of delay lets tiles that register during this same frame still take part.
    co_await engine::NextFrame();
    EnsureMap();
    int fixedCount = 0;
    int movable = 0;
    for (const auto& h : _fills)
        if (ManipulatorPuzzleFill* f = h.Get())
        {
            if (!f->Fixed)
                ++movable;
            else if (Inside(CellOf(f)) && !At(CellOf(f)))
            {
                Place(f, CellOf(f));
                ++fixedCount;
            }
        }
    int free = Width * Height - fixedCount;
    // Without a free cell for each, the random draw below would never end.
    if (movable > free)
        engine::Log::Warning("ManipulatorPuzzle \"" + GetGameObject()->Name() + "\": " + std::to_string(movable) +
                             " movable tiles but " + std::to_string(free) + " free cells; " +
                             std::to_string(movable - free) + " stay off the board");
    for (const auto& h : _fills)
    {
        ManipulatorPuzzleFill* f = h.Get();
        // Stopping at zero free cells guarantees that the draw below finds an empty one. With 12
        // movable tiles and 10 free cells, the last two are skipped and later ignored through
        // OnBoard.
        if (!f || f->Fixed || free == 0)
            continue;
        Cell c;
        do
            c = {engine::Random::Range(0, Width), engine::Random::Range(0, Height)};
        while (At(c));
        Place(f, c);
        PutAtCellCentre(f);
        --free;
    }
    // Shows the joints and live tiles of the shuffled layout before the first move.
    CheckCompletion();
}

Cell ManipulatorPuzzle::GetCursorPoint() const
{
    const engine::Vector3 world = Utils::GetPointerPositionDueToCamera(engine::Camera::main());
    const engine::Transform* board = Transform ? Transform->GetTransform() : GetTransform();
    const engine::Vector3 local = board->InverseTransformPoint({world.x, world.y, 0.0f});
    // Rounds down instead of just casting, because a cast goes towards zero: with a cell width of
    // 50, a pointer at -10 gives -0.2, which floor makes column -1, outside the board, while a
    // cast would make it column 0.
    return {static_cast<int>(std::floor(local.x / _sizeX)), static_cast<int>(std::floor(local.y / _sizeY))};
}

void ManipulatorPuzzle::Update()
{
    if (!Usable)
        return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        CloseGame();
    ManipulatorPuzzleFill* held = _clicked ? _currentTakenFill.Get() : nullptr;
    if (!held)
        return;
    const engine::Vector3 p = Utils::GetPointerPositionDueToCamera(engine::Camera::main());
    engine::Transform* t = TransformOf(held);
    // The tile follows the pointer in x and y and keeps its depth. Its cell in _map is untouched
    // while it is carried, so the move can still be undone.
    t->SetPosition({p.x, p.y, t->position().z});
    if (engine::GameObject* g = TileGo.Get())
        g->GetTransform()->SetPosition(t->position());
}

void ManipulatorPuzzle::OnPointerDown(engine::PointerEventData&)
{
    if (_closing || !Usable)
        return;
    const Cell c = GetCursorPoint();
    _clicked = false;
    if (!Inside(c))
        return;
    ManipulatorPuzzleFill* f = At(c);
    // Empty cells and fixed tiles leave _clicked false, so the matching pointer-up does nothing.
    // The click sound below plays for them all the same.
    if (f && !f->Fixed)
    {
        _clicked = true;
        _currentTakenFill = f;
        if (engine::GameObject* g = TileGo.Get())
        {
            g->GetTransform()->SetPosition(TransformOf(f)->position());
            g->SetActive(true);
        }
    }
    Play(TileAnim.Get(), "idle", false);
    PlayClip(SoundHelper.Get(), "pick_" + std::to_string(engine::Random::Range(1, 4)));
}

// Cancels a drag. The map still has the tile in its old cell, so moving the picture back to that
// cell's centre is enough, and no new check is needed.
void ManipulatorPuzzle::PutBackHeldTile()
{
    if (ManipulatorPuzzleFill* held = _currentTakenFill.Get())
        PutAtCellCentre(held);
    if (engine::GameObject* g = TileGo.Get())
        g->SetActive(false);
    _clicked = false;
    _currentTakenFill = nullptr;
}

void ManipulatorPuzzle::OnApplicationFocus(bool hasFocus)
{
    // A button released while another window has the focus may never be reported here, so the drag
    // is ended at once.
    if (!hasFocus && _clicked)
        PutBackHeldTile();
}

engine::Routine ManipulatorPuzzle::DropSound()
{
    // Waits until OnPointerUp has finished its check, then compares the tile's life with the value
    // from before the drop. The neutral sound plays just when the move changed nothing for this
    // tile.
    co_await engine::NextFrame();
    if (ManipulatorPuzzleFill* f = _rememberFillForSound.Get(); f && f->Alive == _currentFillStatus)
        PlayClip(SoundHelper.Get(), "drop_neutral");
}

void ManipulatorPuzzle::OnPointerUp(engine::PointerEventData&)
{
    if (!Usable)
        return;
    ManipulatorPuzzleFill* held = _clicked ? _currentTakenFill.Get() : nullptr;
    if (!held)
    {
        _clicked = false;
        return;
    }
    _rememberFillForSound = held;
    // Has to be read before CheckCompletion, which works out Alive anew for all tiles.
    _currentFillStatus = held->Alive;
    StartRoutine(DropSound());
    const Cell target = GetCursorPoint();
    if (!Inside(target))
    {
        PutBackHeldTile();
        return;
    }
    const Cell old = CellOf(held);
    // Three cases follow: an empty cell takes the tile, a movable tile swaps with it, and a fixed
    // one leaves the map unchanged, so the tile goes back to its old cell. Dropping a tile on its
    // own cell counts as a swap with itself and changes nothing.
    ManipulatorPuzzleFill* there = At(target);
    if (!there)
    {
        // Place does not clear the old cell, and without this line the map would hold the tile
        // twice.
        _map(old.x, old.y) = nullptr;
        Place(held, target);
        CheckCompletion();
    }
    else if (!there->Fixed)
    {
        // A tile carried from (1, 1) to (3, 2) sends the one lying there to (1, 1). Both entries
        // are overwritten, so no cell has to be cleared.
        Place(there, old);
        PutAtCellCentre(there);
        Place(held, target);
        CheckCompletion();
    }
    // Uses the tile's current location, which by now is the new cell or, over a fixed tile, still
    // the old one.
    PutAtCellCentre(held);
    if (engine::GameObject* g = TileGo.Get())
        g->GetTransform()->SetPosition(TransformOf(held)->position());
    Play(TileAnim.Get(), "tile_drop", false);
    _clicked = false;
    _currentTakenFill = nullptr;
}

void ManipulatorPuzzle::Flood(ManipulatorPuzzleFill* fill)
{
    // Marked before the neighbours are visited, so closed loops of tiles end the recursion. All
    // tiles must have been cleared beforehand, as a live one is taken as already visited.
    fill->Alive = true;
    const Cell c = CellOf(fill);
    const auto& d = fill->DirectionsStruct;
    struct Step
    {
        bool open;
        Cell next;
        bool ManipulatorPuzzleFill::Directions::*back;
    };
    const Step steps[] = {{d.Right, {c.x + 1, c.y}, &ManipulatorPuzzleFill::Directions::Left},
                          {d.Left, {c.x - 1, c.y}, &ManipulatorPuzzleFill::Directions::Right},
                          {d.Up, {c.x, c.y + 1}, &ManipulatorPuzzleFill::Directions::Down},
                          {d.Down, {c.x, c.y - 1}, &ManipulatorPuzzleFill::Directions::Up}};
    for (const Step& s : steps)
        if (ManipulatorPuzzleFill* n = s.open ? At(s.next) : nullptr; n && n->DirectionsStruct.*s.back && !n->Alive)
            Flood(n);
}

namespace
{
// What one open side of a tile meets.
enum class Side
{
    // Also the value of a closed side, so a caller that draws something has to check that the side
    // is open as well.
    Matched,
    // An open side at one of the places where the board's edge lets the flow in or out.
    Opening,
    // An open side that meets a closed side, an empty cell or the plain edge.
    Broken
};

struct Sides
{
    Side down = Side::Matched, up = Side::Matched, left = Side::Matched, right = Side::Matched;
};

// Judges each open side by the cell next to it. The openings are fixed: columns 0 and 2 on the
// bottom edge, 6 and 8 on the top. A tile at (2, 0) open downwards is an Opening, the same tile at
// (1, 0) is Broken. The left and right edges have none.
Sides Examine(const ManipulatorPuzzle& board, const ManipulatorPuzzleFill* t)
{
    const Cell c = CellOf(t);
    const auto& d = t->DirectionsStruct;
    const int top = ManipulatorPuzzle::Height - 1;
    const int right = ManipulatorPuzzle::Width - 1;
    auto meets = [&](Cell n, bool ManipulatorPuzzleFill::Directions::*back) {
        const ManipulatorPuzzleFill* f = board.At(n);
        return f && f->DirectionsStruct.*back;
    };
    Sides s;
    if (d.Down)
        s.down = c.y > 0 && meets({c.x, c.y - 1}, &ManipulatorPuzzleFill::Directions::Up) ? Side::Matched
                 : c.y == 0 && (c.x == 0 || c.x == 2)                                    ? Side::Opening
                                                                                         : Side::Broken;
    if (d.Up)
        s.up = c.y < top && meets({c.x, c.y + 1}, &ManipulatorPuzzleFill::Directions::Down) ? Side::Matched
               : c.y == top && (c.x == 8 || c.x == 6)                                      ? Side::Opening
                                                                                           : Side::Broken;
    if (d.Left)
        s.left = c.x > 0 && meets({c.x - 1, c.y}, &ManipulatorPuzzleFill::Directions::Right) ? Side::Matched : Side::Broken;
    if (d.Right)
        s.right =
            c.x < right && meets({c.x + 1, c.y}, &ManipulatorPuzzleFill::Directions::Left) ? Side::Matched : Side::Broken;
    return s;
}
} // namespace

// Solved means that no tile on the board has a broken side. Empty cells and tiles left off the
// board do not count against it.
void ManipulatorPuzzle::CheckCompletion()
{
    for (const auto& h : _fills)
        if (ManipulatorPuzzleFill* f = h.Get())
            f->Alive = false;
    bool complete = true;
    for (const auto& h : _fills)
    {
        ManipulatorPuzzleFill* t = h.Get();
        if (!OnBoard(t))
            continue;
        const Sides s = Examine(*this, t);
        // Down, Up, Left, Right: the order in which the sides are looked at.
        for (Side side : {s.down, s.up, s.left, s.right})
            if (side == Side::Opening)
                Flood(t);
            else if (side == Side::Broken)
                complete = false;
    }
    // Waits for the whole loop, since a flood from a later tile can still bring an earlier one to
    // life and change its marker.
    RedrawMarkers();
    if (complete)
    {
        // Blocks further moves at once, so the solved layout stays as it is while Win plays.
        Usable = false;
        StartRoutine("Win", Win());
    }
}

void ManipulatorPuzzle::RedrawMarkers()
{
    for (const auto& h : ConnectionObjects)
        if (engine::Image* i = h.Get())
            i->GetGameObject()->SetActive(false);
    for (const auto& h : SeedConnectionFalseObjects)
        if (engine::GameObject* g = h.Get())
            g->SetActive(false);
    // Takes the first marker of the pool that is still hidden, which is why all of them are
    // switched off above. When the pool is used up, further markers are left out.
    auto joint = [this](bool alive, float x, float y, float degrees) {
        for (const auto& h : ConnectionObjects)
            if (engine::Image* i = h.Get(); i && !i->GetGameObject()->ActiveSelf())
            {
                i->GetGameObject()->SetActive(true);
                i->SetSprite(alive ? AliveConnection : DeadConnection);
                PlaceMarker(i->GetTransform(), x, y, degrees);
                return;
            }
    };
    auto leak = [this](float x, float y, float degrees) {
        for (const auto& h : SeedConnectionFalseObjects)
            if (engine::GameObject* g = h.Get(); g && !g->ActiveSelf())
            {
                g->SetActive(true);
                PlaceMarker(g->GetTransform(), x, y, degrees);
                return;
            }
    };
    const float w = _sizeX;
    const float hgt = _sizeY;
    for (const auto& h : _fills)
    {
        ManipulatorPuzzleFill* t = h.Get();
        if (!OnBoard(t))
            continue;
        const Cell c = CellOf(t);
        const Sides s = Examine(*this, t);
        const auto& d = t->DirectionsStruct;
        // A matched edge is drawn just by the tile on its left or below it, so it gets one marker
        // instead of two: the edge between (3, 1) and (4, 1) comes from (3, 1), at x = 4 * w.
        if (d.Right && s.right == Side::Matched)
            joint(t->Alive, (c.x + 1) * w, (c.y + 0.5f) * hgt, 0.0f);
        if (d.Up && s.up == Side::Matched)
            joint(t->Alive, (c.x + 0.5f) * w, (c.y + 1) * hgt, 90.0f);
        // An opening has no neighbour that could draw it, so the tile does so itself, on the
        // board's lower edge here and the upper edge below.
        if (d.Down && s.down == Side::Opening)
            joint(t->Alive, (c.x + 0.5f) * w, 0.0f, 90.0f);
        if (d.Up && s.up == Side::Opening)
            joint(t->Alive, (c.x + 0.5f) * w, Height * hgt, 90.0f);
        // Leaks appear just where a live tile has a broken side; the angle turns the marker to
        // point out of that side.
        if (!t->Alive)
            continue;
        if (d.Down && s.down == Side::Broken)
            leak((c.x + 0.5f) * w, c.y * hgt, 0.0f);
        if (d.Left && s.left == Side::Broken)
            leak(c.x * w, (c.y + 0.5f) * hgt, -90.0f);
        if (d.Right && s.right == Side::Broken)
            leak((c.x + 1) * w, (c.y + 0.5f) * hgt, 90.0f);
        if (d.Up && s.up == Side::Broken)
            leak((c.x + 0.5f) * w, (c.y + 1) * hgt, 180.0f);
    }
}

engine::Routine ManipulatorPuzzle::Win()
{
    if (_closing)
        co_return;
    // Set for the whole scene, so neither the backdrop nor Escape can close the panel before the
    // machine is told about the win.
    _closing = true;
    PlayClip(SoundHelper.Get(), "win");
    for (const auto& h : _fills)
    {
        ManipulatorPuzzleFill* f = h.Get();
        engine::GameObject* flower = f ? f->Flower.Get() : nullptr;
        if (!flower)
            continue;
        flower->SetActive(true);
        // Held as a handle because the flower may be destroyed during the wait. Each flower takes
        // 0.1 seconds, so ten of them delay the rest by one second.
        engine::Handle<engine::GameObject> kept(flower);
        co_await engine::WaitForSeconds(0.1);
        if (engine::GameObject* fl = kept.Get())
            fl->GetTransform()->SetParent(ParentForFlowers.Get(), true);
    }
    co_await engine::WaitForSeconds(1.0);
    if (engine::Animator* a = Animator.Get())
        a->Play("Off");
    PlayClip(SoundHelper.Get(), "end_woosh");
    co_await engine::WaitForSeconds(1.0);
    BroadcastToPlayer("win");
    co_await engine::WaitForSeconds(2.0);
    if (location2::Manipulator* m = Manipulator.Get())
        m->SetCompleted();
    if (engine::GameObject* g = ToDisable.Get())
        g->SetActive(false);
}

void ManipulatorPuzzle::CloseGame()
{
    if (_closing || !Usable)
        return;
    if (engine::Animator* a = Animator.Get())
        a->Play("Off");
    PlayClip(SoundHelper.Get(), "end_woosh");
    // The machine behind the panel is unfolded again to the ear: its idle sound, silenced in
    // Enabling, returns. Win leaves it off, as the machine shuts down.
    ManipulatorLoop(true);
    _closing = true;
    StartRoutine("CloseLater", CloseLater());
}

engine::Routine ManipulatorPuzzle::CloseLater()
{
    // Gives the closing animation a second before the panel disappears. _closing stays set
    // meanwhile and is cleared by OnEnable at the next opening.
    co_await engine::WaitForSeconds(1.0);
    if (engine::GameObject* g = ToDisable.Get())
        g->SetActive(false);
}

} // namespace location2::puzzle

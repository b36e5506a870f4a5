#pragma once
// The manipulator's tile board: 9 by 6 cells with four openings in its frame. Movable tiles are
// scattered when the board is first shown and dragged around; the board is solved when every open
// side of every tile meets a matching side or a frame opening.

#include <memory>
#include <vector>

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Animator;
class Image;
class RectTransform;
class SkeletonGraphic;
class Sprite;
class TrackEntry;
class Transform;
} // namespace engine

namespace location2
{
class Manipulator;
}

namespace location2::puzzle
{

class ManipulatorPuzzleFill;

// A cell of the board; it may lie outside it.
struct Cell
{
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};

class ManipulatorPuzzle : public engine::Behaviour, public engine::PointerDownHandler, public engine::PointerUpHandler
{
    ENGINE_CLASS(ManipulatorPuzzle, engine::Behaviour)

public:
    static constexpr int Width = 9;
    static constexpr int Height = 6;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnApplicationFocus(bool hasFocus);

    void RegisterFill(ManipulatorPuzzleFill* fill);
    void CloseGame();
    Cell GetCursorPoint() const;
    void CheckCompletion();

    // The tile on a cell of the board, null for an empty cell or one off the board.
    ManipulatorPuzzleFill* At(Cell c) const;
    bool Closing() const { return _closing; }
    bool Held() const { return _clicked; }

    engine::Handle<engine::RectTransform> Transform;
    engine::Handle<location2::Manipulator> Manipulator;
    engine::Handle<engine::GameObject> ToDisable;
    engine::Array<engine::Handle<engine::Image>> ConnectionObjects;
    engine::Array<engine::Handle<engine::GameObject>> SeedConnectionFalseObjects;
    std::shared_ptr<engine::Sprite> AliveConnection;
    std::shared_ptr<engine::Sprite> DeadConnection;
    engine::Handle<engine::GameObject> TileGo;
    engine::Handle<engine::SkeletonGraphic> TileAnim;
    bool Usable = true;
    engine::Handle<engine::Transform> ParentForFlowers;
    engine::Handle<engine::Animator> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void Enabling();
    engine::Routine UsableAfterASecond();
    engine::Routine Shuffle();
    engine::Routine DropSound();
    engine::Routine Win();
    engine::Routine CloseLater();
    void OnTileAnimComplete(engine::TrackEntry* entry);
    void EnsureMap();
    void Place(ManipulatorPuzzleFill* fill, Cell c);
    void PutAtCellCentre(ManipulatorPuzzleFill* fill);
    void PutBackHeldTile();
    void Flood(ManipulatorPuzzleFill* fill);
    void RedrawMarkers();
    bool OnBoard(const ManipulatorPuzzleFill* fill) const;
    void ManipulatorLoop(bool on);

    float _sizeX = 1.0f;
    float _sizeY = 1.0f;
    bool _started = false;
    bool _clicked = false;
    bool _closing = false;
    bool _currentFillStatus = false;
    // Whether the start-up step has run in this scene (the saved _started may come from a load).
    bool _startRan = false;
    std::vector<engine::Handle<ManipulatorPuzzleFill>> _fills;
    engine::Array<engine::Handle<ManipulatorPuzzleFill>, 2> _map;
    engine::Handle<ManipulatorPuzzleFill> _currentTakenFill;
    engine::Handle<ManipulatorPuzzleFill> _rememberFillForSound;
};

} // namespace location2::puzzle

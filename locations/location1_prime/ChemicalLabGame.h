#pragma once
// The laboratory panel: a heater and three ingredient taps; the start control fills the next of
// three flasks with what is on, the third fill pours the flasks into the tube; flush and close.

#include "core/inventory/InventoryObject.h"
#include "engine/math/Color.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class ButtonExtended;
class InventoryOnFloorObject;
class SoundHelperObject;
namespace engine
{
class Animator;
class SkeletonGraphic;
class Sprite;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class ChemicalLabGame : public engine::Behaviour
{
    ENGINE_CLASS(ChemicalLabGame, engine::Behaviour)

public:
    using Grid = engine::Array<bool, 2>;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void StartWater();
    void FlushAway();
    void TurnFire();
    void TurnLiquid(int i);
    void CloseMinigame();
    void EmptyTestTube();
    void OnComplete(engine::TrackEntry* entry);
    static engine::Color GetColorFromState(const engine::Array<bool>& s);
    static Grid NewGrid() { return Grid::New(3, 4); }
    // Whether two 3 x 4 grids hold the same cells (a missing or misshapen grid matches nothing).
    static bool Same(const Grid& a, const Grid& b);
    int FilledFlasks() const { return _currentMachineTube; }

    engine::Handle<InventoryOnFloorObject> TestTube;
    engine::Handle<engine::SkeletonGraphic> Animator;
    engine::Handle<engine::Animator> AnimatorMove;
    InventoryObjectRef FullTestTubeRepresentation;
    InventoryObjectRef EmptyTestTubeRepresentation;
    std::shared_ptr<engine::Sprite> EmptyTestTubeSprite;
    engine::Handle<ButtonExtended> StartButton;
    engine::Handle<ButtonExtended> FlushButton;
    engine::Handle<ButtonExtended> CloseButton;
    engine::Array<bool> CurrentActives = engine::Array<bool>::New(4);
    Grid StateOfTheMachine = NewGrid();
    Grid StateOfTestTube = NewGrid();
    Grid FirstReciept = NewGrid();
    Grid SecondReciept = NewGrid();
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<SoundHelperObject> LabSoundHelper;

private:
    bool Refused() const;
    void Buttons(bool interactable);
    void CloseHits(bool on);
    void Tint(const char* slot, engine::Color c);
    void Play(int track, const std::string& name, bool loop);
    void TakeSound();
    engine::Routine Fill();
    engine::Routine Flush();
    engine::Routine closeDelay();

    int32_t _currentMachineTube = 0;
    bool _animating = false;
    bool _blockButtons = false;
};

} // namespace Location1_

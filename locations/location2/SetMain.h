/*
 * Declares the cabinet's controller, which gathers the sliders, keeps the last stop reported for
 * each and owns the ride. A slider calls PlaySound when its move begins and ButtonWasSet when it
 * ends, and both work on the same stored stops.
 */
#pragma once
// The cabinet with three sliders: set to 2, 0 and 1, the camera rides over to the fireplace, which
// turns.

#include <vector>

#include "engine/curves/AnimationCurve.h"
#include "engine/math/MathTypes.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Camera;
}

namespace location2
{

class Fireplace;
class Room;
class RoomsController;
class SetMainButton;

class SetMain : public engine::Behaviour
{
    ENGINE_CLASS(SetMain, engine::Behaviour)

public:
    void Start() override;

    void ButtonWasSet(int inI, int inJ);
    void PlaySound(int current, int index);
    void AddButton(SetMainButton* b) { Buttons.emplace_back(b); }
    // The stops begin at 0, 0, 0, so a new cabinet is unsolved although its second slider already
    // stands right.
    bool Solved() const { return _first == 2 && _second == 0 && _third == 1; }

    engine::Handle<Room> RoomToShow;
    engine::Handle<location2::RoomsController> RoomsController;
    std::vector<engine::Handle<SetMainButton>> Buttons;
    engine::Array<engine::Handle<engine::Transform>> Sets;
    engine::Handle<engine::Camera> Camera;
    engine::Handle<location2::Fireplace> Fireplace;
    engine::Vector3 TargetCameraPosition;
    engine::AnimationCurve CameraCurve;
    float CameraFlyTime = 1.0f;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine Ride();
    engine::Routine Fly(engine::Vector3 from, engine::Vector3 to);
    void Lock();

    // The settled stops of the sliders with IndexJ 0, 1 and 2; a move still under way does not
    // show here.
    int _first = 0;
    int _second = 0;
    int _third = 0;
};

} // namespace location2

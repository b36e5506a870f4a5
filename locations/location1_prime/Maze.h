#pragma once
// The stone with the maze and three rune sockets: it opens the maze minigame, lights a socket per
// found rune and the maze once solved, tells the centrifuge and the screen's controller, and once
// it shines its next use starts the ending.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace Location1_
{

class Cutscene15;
class RotatingMechanism;
class Symbol;

class Maze : public InteractableObject
{
    ENGINE_CLASS(Maze, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnButton(int index);
    int ActiveRunes() const;
    bool Completed() const { return _completed; }
    bool LastActionArmed() const { return _lastAction; }
    void OnSuccess();
    void LastAnimation();

    engine::Handle<engine::GameObject> MazeMinigame;
    engine::Handle<::Location1_::RotatingMechanism> RotatingMechanism;
    engine::Handle<Cutscene15> Cutscene;
    engine::Array<engine::Handle<Symbol>> Symbols;
    engine::Handle<engine::SkeletonAnimation> StonesAnimator;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    bool AllRunes() const { return ActiveRunes() == 3; }
    void SetCollider(bool on);
    void checkoutFinish();
    engine::Routine freezeAnimation(int index);
    engine::Routine lastAnimationDelay();

    engine::Array<bool> _buttons = engine::Array<bool>::New(3);
    bool _completed = false;
    bool _lastAction = false;
};

} // namespace Location1_

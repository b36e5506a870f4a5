#pragma once
// The forest's closing scene, in three parts joined by fades: the player, the chameleon, a
// dragonfly and the grandmother play their outro; the second dragonfly carries the totem to
// screen 4; back at the glade the chameleon has become a dragon, the player walks off and the game
// goes on to the next location.

#include "engine/math/MathTypes.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location6
{

class CutsceneOutro : public engine::Behaviour
{
    ENGINE_CLASS(CutsceneOutro, engine::Behaviour)

public:
    void StartScene();
    void ContinueScene() {}

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Babka;
    engine::Handle<engine::SkeletonAnimation> Fly;
    engine::Handle<engine::SkeletonAnimation> Fly2;
    engine::Handle<engine::SkeletonAnimation> Chameleon;
    engine::Handle<engine::SkeletonAnimation> Chameleon2;
    engine::Handle<engine::SkeletonAnimation> Totem;
    engine::Handle<engine::GameObject> Window4;
    engine::Vector3 CameraPositionInitial;
    engine::Vector3 CameraPositionChanged;

private:
    engine::Routine cutsceneProcess();
    engine::Routine PartTwo();
    engine::Routine PartThree();
    // Fades to black and runs `then` once, when the screen is black.
    void FadeThen(std::function<void()> then);
    void MoveCamera(engine::Vector3 to);
};

} // namespace location6

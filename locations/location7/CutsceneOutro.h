#pragma once
// The fair's farewell once the code is entered: saves blocked, the fair switched off tent by tent
// at the girl's outro events, a fade to the second fly and totem on another screen, a fade back
// to the girl's closing pose, and a last fade to the transition towards location 6.

#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"
#include "locations/location7/Skeletons.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
struct SkeletonEvent;
} // namespace engine

namespace InteractableObjects::Location7
{

class CutsceneIntro;
class Lights;
class MoleBoard;
class PuzzleBoard;
class SoftLight;
class SpiritualBoard;

class CutsceneOutro : public engine::Behaviour
{
    ENGINE_CLASS(CutsceneOutro, engine::Behaviour)

public:
    void StartScene();

    engine::Handle<engine::SkeletonAnimation> IllusionistAnimator;
    engine::Handle<engine::SkeletonAnimation> CannonAnimator;
    engine::Handle<engine::SkeletonAnimation> CannonBottomAnimator;
    engine::Handle<engine::SkeletonAnimation> Totem;
    engine::Handle<engine::SkeletonAnimation> LeftRing;
    engine::Handle<engine::SkeletonAnimation> RightRing;
    engine::Handle<engine::SkeletonAnimation> Fly;
    engine::Handle<engine::SkeletonAnimation> Fly2;
    engine::Handle<engine::SkeletonAnimation> Totem2;
    engine::Handle<engine::SkeletonAnimation> Curtains;
    engine::Handle<engine::SkeletonAnimation> Prikoluha;
    engine::Handle<Lights> LightsLeft;
    engine::Handle<Lights> LightsMiddle;
    engine::Handle<Lights> LightsRight;
    engine::Handle<MoleBoard> Mole;
    engine::Handle<PuzzleBoard> Puzzle;
    engine::Handle<SpiritualBoard> Spirit;
    engine::Handle<engine::GameObject> Window4;
    engine::Vector3 CameraPositionInitial;
    engine::Vector3 CameraPositionChanged;
    engine::Vector3 GirlLastPosition;
    engine::Handle<CutsceneIntro> Intro;
    engine::Handle<SoundHelperObject> Main;
    engine::Handle<SoundHelperObject> Ambient;
    engine::Handle<SoftLight> LightCannon1;
    engine::Handle<SoftLight> LightCannon2;
    engine::Handle<SoftLight> LightTotem1;
    engine::Handle<SoftLight> LightTotem2;

private:
    engine::Routine sceneDelay();
    engine::Routine SecondPart();
    engine::Routine ThirdPart();
    void handleOutroEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);
    void fadedInHandle();
    void fadedInHandle2();
    void flyEventHandle(engine::TrackEntry* entry, const engine::SkeletonEvent& e);
    void totemPlacedHandle(engine::TrackEntry* entry);
    void SetVolumes(float volume);
    void AddFadeHandler(void (CutsceneOutro::*handler)());
    void DropFadeHandler();

    engine::Handle<engine::SkeletonAnimation> _body;
    skeleton::Token _bodyEvents = 0;
    skeleton::Token _flyEvents = 0;
    skeleton::Token _flyCompletions = 0;
    uint64_t _fadeToken = 0;
};

} // namespace InteractableObjects::Location7

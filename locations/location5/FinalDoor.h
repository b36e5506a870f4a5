#pragma once
// The exit of the mountain: it opens only when its three sign cubes show their right faces; using
// it then plays the outro, which ends by loading the way to the last location.

#include "core/interaction/InteractableObject.h"
#include "engine/math/MathTypes.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
class SpeechBubbleBig;
namespace engine
{
class GameObject;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location5
{

class Chief;
class Cube;

class FinalDoor : public InteractableObject
{
    ENGINE_CLASS(FinalDoor, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void SetState(int index, bool state);
    void OnComplete(engine::TrackEntry* entry);
    bool Solved() const { return _solved; }

    engine::Handle<Location5::Chief> Chief;
    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Array<engine::Handle<Cube>> ToDisable;
    engine::Handle<engine::SkeletonAnimation> ChiefAnimator;
    engine::Handle<engine::SkeletonAnimation> Fly;
    engine::Handle<engine::SkeletonAnimation> Fly2;
    engine::Handle<engine::SkeletonAnimation> Totem;
    engine::Vector3 CameraFirstTranslate;
    engine::Vector3 CameraSecondTranslate;
    engine::Handle<engine::GameObject> Window1;
    engine::Handle<engine::GameObject> Window4;
    engine::Vector3 ChiefPosition;
    engine::Vector3 ChiefPosition2;
    engine::Vector3 GirlPosition2;
    engine::Vector3 GirlPosition;
    float GirlScale = 1.0f;
    engine::Handle<SpeechBubbleBig> Bubble;
    engine::Handle<engine::GameObject> TipsToActivate;
    engine::Handle<engine::GameObject> TipsToActivate2;
    engine::Handle<SoundHelperObject> Window4Sound;
    engine::Handle<SoundHelperObject> CurrentSound;
    engine::Handle<SoundHelperObject> Window1Sound;
    engine::Array<engine::Handle<SoundHelperObject>> ToDisableSounds;

private:
    void DisableCubes();
    engine::Routine Outro();
    void AfterDialogue();
    engine::Routine ChiefLoop();
    engine::Routine ToSecondPart();
    engine::Routine SecondPart();
    engine::Routine TotemPart();
    void LastPart();
    // Fades to black and runs `then` once, when it is.
    void FadeToBlack(std::function<void(FinalDoor&)> then);
    void MoveCamera(engine::Vector3 position);

    engine::Array<bool> _correctSign;
    bool _solved = false;
};

} // namespace InteractableObjects::Location5

#pragma once
// The house's big mirror: broken, it takes the shards and opens the glass panel; mended, it shows
// a live reflection, and the cube can arm-wrestle it (and wins with three effects at once).

#include <memory>
#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
class VerticeMovementMap;
namespace engine
{
class AudioClip;
class SkeletonAnimation;
} // namespace engine

namespace location2
{

namespace glass
{
class GlassMinigame;
}
class Hellium;

class MainMirror : public InteractableObject
{
    ENGINE_CLASS(MainMirror, InteractableObject)

public:
    void OnUse() override;
    void OnDropReached(InventoryObjectRef obj) override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnMouseClick() override;

    void FixMirror();
    bool MirrorFixed() const { return _mirrorFixed; }
    bool PlayerWon() const { return _playerWon; }
    bool Wrestling() const { return _wrestling; }
    // The reflection's x for a player at x p.
    float ReflectionX(float p) const;

    int MirrorPartsInserted = 0;
    engine::Handle<glass::GlassMinigame> GlassMinigame;
    InventoryObjectRef InventoryObjectToGive;
    engine::Handle<engine::SkeletonAnimation> AnimatorPyramidHead;
    engine::Handle<engine::SkeletonAnimation> AnimatorGirlCopy;
    engine::Handle<VerticeMovementMap> MapToWatch;
    engine::Handle<location2::Hellium> Hellium;
    int EdgeToWatch = 0;
    float TToWatch = 0.0f;
    engine::Handle<engine::GameObject> ToActivateOnMirror;
    engine::Handle<engine::Transform> PyramidTransform;
    engine::Handle<engine::Transform> GirlCopyTransform;
    engine::Handle<engine::Transform> PositionCentered;
    float MaxXOffset = 1.0f;
    engine::Handle<engine::GameObject> Crack;
    engine::AnimationCurve ShakeCurve;
    engine::AnimationCurve CameraInCurve;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion2;
    engine::Handle<engine::GameObject> UIToDeactivateOnCompletion;
    engine::Handle<engine::GameObject> UIToActivateOnCompletionWinFight;
    engine::Handle<engine::GameObject> UIToDeactivateOnCompletionWinFight;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine Fight();
    engine::Routine Shake();
    void CheckoutSave();
    void MeasureMinOffset();
    void InsertShardsAndOpen();
    void ReflectCube(float r);
    void ReflectGirl(float r);
    void RestoreSteps();

    float _minXOffset = 0.0f;
    bool _mirrorFixed = false;
    bool _playerWon = false;
    bool _wrestling = false;
    // The cube's outdoor step clips as the fight found them ("step_outdoor1".."4"); a missing one
    // stays empty and is not put back.
    std::shared_ptr<engine::AudioClip> _steps[4];
};

} // namespace location2

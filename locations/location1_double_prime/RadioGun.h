#pragma once
// The gun put together from four parts: the radio item the player drops on it and three freed
// creatures that walk in (amplifier, cable, plate). With all four in, the girl can board it; the
// boarding ends in the shooting mode, where every tap fires a 2.3 s firing sequence.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/math/Vector3.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
}

namespace location1pp
{

class EvilGuy;
class PlateMover;
class SaveHelper;

class RadioGun : public InteractableObject
{
    ENGINE_CLASS(RadioGun, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;

    void InsertRadio();
    void InsertAmplifier();
    void InsertCable();
    void InsertPlate();
    void SetSolved();
    // Fires, unless a firing sequence is running.
    void Shoot();

    bool RadioIn() const { return _radioInserted; }
    bool AmplifierIn() const { return _amplifierInserted; }
    bool Ready() const { return _ready; }
    bool PlayerIn() const { return _playerIn; }
    bool ShootDelay() const { return _shootDelay; }

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> AnimatorChair;
    engine::Handle<engine::SkeletonAnimation> AmplAnimator;
    engine::Handle<engine::SkeletonAnimation> ShootAnimator;
    engine::Handle<location1pp::PlateMover> PlateMover;
    engine::Handle<engine::GameObject> Amplifier;
    engine::Handle<engine::GameObject> Cabel;
    engine::Handle<engine::GameObject> Plate;
    std::string ShootPref;
    engine::Handle<location1pp::EvilGuy> EvilGuy;
    engine::Handle<engine::GameObject> ShootHelper;
    engine::Vector3 ScaleToSet = engine::Vector3::One();
    engine::Vector3 PosToSet;
    engine::Vector3 PosToSetOut;
    engine::Handle<engine::Transform> Root;
    engine::Handle<engine::GameObject> RadioMinigame;
    engine::Array<engine::Handle<engine::Collider2D>> ToDisable;
    engine::Handle<engine::GameObject> ToActivateRadio;
    engine::Handle<engine::GameObject> ToActivateCabel;
    engine::Handle<engine::GameObject> ToActivateAmpl;
    engine::Handle<engine::GameObject> ToActivatePlate;
    engine::Handle<engine::GameObject> Bubble;
    engine::Handle<location1pp::SaveHelper> SaveHelper;

private:
    void CheckComplete();
    void RestorePart(const engine::Handle<engine::GameObject>& part, bool inserted, bool freed);
    void OnBodyComplete(engine::TrackEntry* entry);
    void EnterShootingMode();
    engine::Routine SeatRoutine();
    engine::Routine FireRoutine(engine::Vector3 target);

    bool _radioInserted = false;
    bool _amplifierInserted = false;
    bool _cableInserted = false;
    bool _plateInserted = false;
    bool _ready = false;
    bool _solved = false;
    InventoryObjectRef _rememberItem;
    bool _playerIn = false;
    bool _shootDelay = false;
};

} // namespace location1pp

#pragma once
// The yard's mole lottery machine and its lever: the chosen colour and kind of mole decide what a
// launch places; once the grass is gone each launch sets one figure, and the last one wakes the
// manipulator.

#include <vector>

#include "core/interaction/InteractableObject.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"
#include "locations/location2/MoleType.h"
#include "locations/location2/MoleTypeToMoleInfoDictionary.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class Transform;
} // namespace engine

namespace location2
{

class Holes;
class Laser;
class Manipulator;
class MoleHoleButton;

class MoleHole : public InteractableObject
{
    ENGINE_CLASS(MoleHole, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;

    void CheckoutSave();
    void SetButton(int i);
    void SetColor(bool red);
    void Disable();

    bool Solved() const { return _solved; }
    const std::vector<MoleType>& MolesWas() const { return _molesWas; }

    MoleType CurrentMoleType;
    MoleTypeToMoleInfoDictionary MolesDictionary;
    bool GrassActive = true;
    engine::Handle<engine::SkeletonAnimation> AnimatorMachine;
    engine::Handle<engine::SkeletonAnimation> AnimatorTube;
    engine::Handle<engine::SkeletonAnimation> AnimatorHoles;
    engine::Array<engine::Handle<engine::SkeletonAnimation>> AnimatorsGrass;
    engine::Handle<MoleHoleButton> RedButton;
    engine::Handle<MoleHoleButton> BlueButton;
    engine::Array<engine::Handle<Laser>> Lasers;
    engine::Handle<location2::Holes> Holes;
    engine::Handle<location2::Manipulator> Manipulator;
    engine::Handle<engine::GameObject> MolePrefab;
    engine::Handle<engine::Transform> MoleFrom;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine ColorButton();
    engine::Routine LeverSound();
    engine::Routine Launch();
    engine::Routine PopSound();
    void SetAllUsable(bool usable);
    void JumpOut();
    // The first figure of the current key still to come up, or null.
    MoleInfo* NextFigure();
    bool AllFiguresSet() const;

    bool _solved = false;
    int _currentSoundBlue = 0;
    int _currentSoundRed = 0;
    std::vector<MoleType> _molesWas;
};

} // namespace location2

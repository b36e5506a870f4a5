#pragma once
// The porridge pan: it takes the full mug of the strongest waves, the seeds and a tube of the lab's
// second recipe in any order; the third right ingredient plays its sequence, the wall goes and
// the talking snail walks in. Wrong mugs and tubes come back empty.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class PlayableDirector;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class ChemicalLab;
class SnailTalker;

class Pan : public InteractableObject
{
    ENGINE_CLASS(Pan, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    bool OnDropObject(InventoryObjectRef item) override;
    void OnDropReached(InventoryObjectRef item) override;
    void OnComplete(engine::TrackEntry* entry);
    int RightIngredients() const { return _rightIngredients; }
    bool Gone() const { return _gone; }

    engine::Handle<::Location1_::ChemicalLab> ChemicalLab;
    InventoryObjectRef MugEmpty;
    engine::Handle<engine::GameObject> Wall;
    engine::Handle<engine::GameObject> Eater;
    engine::Handle<engine::GameObject> GoTo;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion2;
    engine::Handle<engine::SkeletonAnimation> ReceipAnimator;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::PlayableDirector> Director;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<SnailTalker> Snail;

private:
    void Glow();
    void Idle();
    void Pause();
    void Refuse(const char* sound);
    void OnRightIngredient();
    void Finished();
    void EaterBack();
    void OpenTheWay();
    void Collider(bool on);
    float SequenceLength() const;
    engine::Routine SoundLater(int id);
    engine::Routine EndRoutine();
    engine::Routine HideSound();

    int32_t _rightIngredients = 0;
    bool _gone = false;
    bool _mug = false;
    bool _berry = false;
    bool _cup = false;
};

} // namespace Location1_

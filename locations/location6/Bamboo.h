#pragma once
// The bamboo shower: its panel of leaves must be solved to make the water run; then the dirty mask
// dropped on it is washed and the clean mask given back.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SaveHelper63;
class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class Bamboo : public InteractableObject
{
    ENGINE_CLASS(Bamboo, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;
    // The panel was closed.
    void CloseModal();
    // The panel was solved.
    void MinigameSolved();

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<SoundHelperObject> MainSound;
    engine::Handle<engine::GameObject> Minigame;
    InventoryObjectRef ToAdd;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::Collider2D> Collider;
    engine::Handle<::SaveHelper63> SaveHelper;

private:
    void Wash();

    InventoryObjectRef _toDestroy;
    bool _puzzleSolved = false;
    bool _maskCleaned = false;
};

} // namespace location6

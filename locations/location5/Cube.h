#pragma once
// A sign cube on the final door: a touch turns it to its next face (4 turns to 1); the face counts
// once the turn animation has completed, and the door hears whether it is the right one.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class AnMovementMainObject;
class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location5
{

class FinalDoor;

class Cube : public InteractableObject
{
    ENGINE_CLASS(Cube, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    void OnComplete(engine::TrackEntry* entry);
    // The turn animation that ends on `face` (1..4).
    static std::string AnimationEndingOn(int face);

    engine::Handle<engine::SkeletonAnimation> Animator;
    bool NeedAnimationMove = false;
    engine::Handle<AnMovementMainObject> ConnectedToObject;
    int AnMoveIndex = 0;
    int Index = 1;
    engine::Handle<Location5::FinalDoor> FinalDoor;
    engine::Handle<SoundHelperObject> SoundHelper;
    int CurrentlyChosen = 1;
    int CorrentVariant = 1;

private:
    bool _load = false;
};

} // namespace InteractableObjects::Location5

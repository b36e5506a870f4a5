#pragma once
// A numbered basket of the puzzle's lower level. It is offered (glowing, clickable) only while its
// cell is open, it is empty, it lies on the current walk map and the cube carries something.

#include "core/inventory/HandObjectPlaceLightup.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
struct SkeletonEvent;
} // namespace engine

namespace InteractableObjects::Location5
{

class Basket : public HandObjectPlaceLightup
{
    ENGINE_CLASS(Basket, HandObjectPlaceLightup)

public:
    void OnUse() override;
    void Start() override;
    void Update() override;
    void OnGrab() override;
    void Reset();
    // An animal sits under one of its holders.
    bool Occupied() const;

    engine::Handle<engine::SkeletonAnimation> Animator;
    int Index = 0;
    bool Block = false;

private:
    void ListenToBody();
};

} // namespace InteractableObjects::Location5

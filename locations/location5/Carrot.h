#pragma once
// The carrot: carried like the animals, it never watches anything.

#include "locations/location5/HandObjects.h"

namespace InteractableObjects::Location5
{

class Carrot : public HandObjects
{
    ENGINE_CLASS(Carrot, HandObjects)

public:
    void OnUse() override;
    void Start() override;
    void GrabOutStarted() override;
    void OnInHands() override;
    void PutOnFloor(HandObjectPlaceLightup* place) override;
    void FullReset() override;

private:
    void loadState();
    // Its own look after a put-down on the level it is on.
    void Landed(bool jumpToEnd);
};

} // namespace InteractableObjects::Location5

#pragma once
// The wolf: hidden until the altar frees it; then it eats the goat when it is near and the player
// is away.

#include "locations/location5/HandObjects.h"

namespace InteractableObjects::Location5
{

class Wolf : public HandObjects
{
    ENGINE_CLASS(Wolf, HandObjects)

public:
    void OnUse() override;
    void Start() override;
    void GrabOutStarted() override;
    void OnInHands() override;
    void PutOnFloor(HandObjectPlaceLightup* place) override;
    void FullReset() override;
    void OnComplete(engine::TrackEntry* entry);

private:
    void loadState();
};

} // namespace InteractableObjects::Location5

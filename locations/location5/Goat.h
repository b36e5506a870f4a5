#pragma once
// The goat: eats the carrot when it is near and the player is away.

#include "locations/location5/HandObjects.h"

namespace InteractableObjects::Location5
{

class Goat : public HandObjects
{
    ENGINE_CLASS(Goat, HandObjects)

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

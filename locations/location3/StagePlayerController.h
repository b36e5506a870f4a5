#pragma once
// The seated player in front of the stage: a silhouette that sits down, idles and gets up.

#include "engine/event/Event.h"
#include "engine/object/Behaviour.h"
#include "locations/location3/Location3Calls.h"

namespace InteractableObjects::Location3
{

class StagePlayerController : public engine::Behaviour
{
    ENGINE_CLASS(StagePlayerController, engine::Behaviour)

public:
    void SetState(bool on);

    engine::Event<> OnFinishAnimation;
    bool CanBack = false;

private:
    void OnBodyComplete(engine::TrackEntry* e);

    SkeletonListener _body;
};

} // namespace InteractableObjects::Location3

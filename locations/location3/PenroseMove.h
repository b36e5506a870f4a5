#pragma once
// A passage that puts the player onto another walk map and walks her on there.

#include "engine/object/HandleType.h"
#include "core/interaction/InteractableObject.h"

class HandObjectPlaceLightup;

namespace InteractableObjects::Location3
{

class PenroseMove : public InteractableObject
{
    ENGINE_CLASS(PenroseMove, InteractableObject)

public:
    void OnUse() override;
    void OnMouseOn() override;
    void OnMouseClick() override;

    engine::Handle<VerticeMovementMap> MapToSet;
    engine::Handle<Edge> EdgeToSet;
    float EdgeTToSet = 0.0f;
    float TargetTToSet = 0.0f;
    engine::Handle<HandObjectPlaceLightup> PlaceToChange;
    std::string NewPut;
    bool Left = false;
    int Index = 0;

private:
    bool MayUse() const;
};

} // namespace InteractableObjects::Location3

#pragma once
// Watches one edge and turns the player back when it walks past a point of it in one direction,
// optionally after a reaction animation.

#include <string>

#include "core/movement/VerticeMovementMap.h"
#include "engine/event/Event.h"

class EdgeObstacle : public engine::Behaviour
{
    ENGINE_CLASS(EdgeObstacle, engine::Behaviour)

public:
    void Update() override;

    engine::Handle<VerticeMovementMap> MapToWatch;
    int EdgeToWatch = 0;
    float EdgeTToSetDirection = 0.0f;
    float Direction = 1.0f;
    std::string AnimationToPlayOnReturn;
    std::string SoundToPlay;
    engine::Event<> OnPlayerFacedObstacle;
    // Raised at the first turn of an approach that plays the return animation.
    engine::Event<> DelayStartAction;

protected:
    // The player is on the watched edge of the watched map.
    bool PlayerOnWatchedEdge() const;
    bool PastThePoint() const;
    float PlayerT() const;
    void SendBack();

    bool _animated = false;
};

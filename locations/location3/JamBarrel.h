/*
 * Declares the behaviour behind the jam barrel, with the references to skeleton, sound, aquarium
 * and movement maps that it holds. Other code starts it through AquaAction and reads the outcome
 * from Filled.
 */
#pragma once
// The jam barrel that fills the aquarium set under it; its place is reached from two screens.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"
#include "locations/location3/Location3Calls.h"

class Edge;
class HandObjectPlaceLightup;
class SoundHelperObject;
class VerticeMovementMap;
namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location3
{

class Aquarium;

class JamBarrel : public engine::Behaviour
{
    ENGINE_CLASS(JamBarrel, engine::Behaviour)

public:
    void Start() override;
    void Update() override;
    void AquaAction();
    bool Filled() const { return _filled; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    // The member has the same name as its class, so the type is written with its full path to keep
    // the two apart.
    engine::Handle<::InteractableObjects::Location3::Aquarium> Aquarium;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<HandObjectPlaceLightup> PlaceToWatch;
    engine::Handle<VerticeMovementMap> Map1;
    engine::Handle<VerticeMovementMap> Map2;
    engine::Handle<Edge> Map1Edge;
    engine::Handle<Edge> Map2Edge;
    float Map1EdgeT = 0.0f;
    float Map2EdgeT = 0.0f;

private:
    engine::Routine Jam();
    void Follow(Edge* edge, float t);

    // Starts false and is private, so other classes can read it through Filled but not set it.
    bool _filled = false;
    SkeletonListener _completion;
};

} // namespace InteractableObjects::Location3

#pragma once
// What the four pirates share when they go overboard towards the ship: the shore figure goes, the
// in-ship figure (held on "boat_in" at time scale 0 by the scene) plays its climb in, and its
// completion counts the landing and rests it on "boat_idle".

namespace engine
{
class GameObject;
class SkeletonComponent;
} // namespace engine

namespace location4
{

class Ship;

// Starts the in-ship figure's "boat_in"; at its end the ship counts one more pirate.
void BoardShip(engine::GameObject* pirate, engine::SkeletonComponent* figure, engine::SkeletonComponent* shipFigure,
               Ship* ship, bool restWithoutMix = true);
// A pirate restored aboard: no shore figure, no collider, the in-ship figure resting.
void RestAboard(engine::GameObject* pirate, engine::SkeletonComponent* figure, engine::SkeletonComponent* shipFigure,
                bool activateFigure = true);
// Switches the pirate's own 2D collider.
void SetCollider(engine::GameObject* pirate, bool on);

} // namespace location4

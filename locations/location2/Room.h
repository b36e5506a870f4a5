#pragma once
// One room of a house screen's walk map. It watches the player and, when the player crosses one of
// its borders, asks its controller to make it the current room. Its clickable objects are on only
// while it is current.

#include "engine/reflect/Array.h"
#include "engine/collections/StringToFloatDictionary.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

class VerticeMovementMap;
class SoundHelperObject;
namespace engine
{
class Collider2D;
class Sprite;
} // namespace engine

namespace location2
{

class RoomsController;

class Room : public engine::Behaviour
{
    ENGINE_CLASS(Room, engine::Behaviour)

public:
    void Start() override;
    void Update() override;

    // The room's own sound player, if its object carries one.
    SoundHelperObject* Sounds() const;
    void EnableColliders(bool on);

    engine::Handle<location2::RoomsController> RoomsController;
    engine::Vector3 CameraPosition;
    std::shared_ptr<engine::Sprite> DarkenSprite;
    engine::Vector2 DarkenOffset;
    engine::Vector2 DarkenSizing;
    float CurrentA = 0.0f;
    engine::Handle<VerticeMovementMap> ConnectedToMap;
    int EdgeConnectedLeft = 0;
    float TEdgeConnectedLeft = 0.0f;
    int EdgeConnectedRight = 0;
    float TEdgeConnectedRight = 0.0f;
    engine::Array<engine::Handle<engine::Collider2D>> ConnectedObjectsColliders;
    engine::StringToFloatDictionary SoundVolumes;
};

} // namespace location2

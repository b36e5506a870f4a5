#pragma once
// A dragonfly of the bridge: it flies back and forth over the gap carrying a stick, drops it when a
// shot hits it and gets a new one at its next turn. It flies once the intro sets Active.

#include <string>

#include "engine/math/MathTypes.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
struct SkeletonEvent;
} // namespace engine

namespace location6
{

class BridgePart;
class BridgePartsAdjuster;

class Dragonfly : public engine::Behaviour
{
    ENGINE_CLASS(Dragonfly, engine::Behaviour)

public:
    engine::Handle<engine::Transform> Transform;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::Collider2D> Collider;
    float Speed = 1.0f;
    float MinX = -10.0f;
    float MaxX = 10.0f;
    engine::Vector3 BridgePartPosition;
    std::string BridgePartPrefab;
    engine::Handle<BridgePart> ToDrop;
    engine::Handle<BridgePartsAdjuster> BridgePartsAdjusterLeft;
    engine::Handle<BridgePartsAdjuster> BridgePartsAdjusterRight;
    int BridgeStep = 0;
    bool Active = false;

private:
    bool _bridgePlaying = false;
    bool firstfly = true;
    float _startY = 0.0f;
};

} // namespace location6

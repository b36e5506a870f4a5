#pragma once
// The parrot of RoundShouldered: each time the player comes to rest on its next check position it
// flies one stage further; at the end of the fourth it lands on its owner.

#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/ClassRegistry.h"

class BezierSpline;
class SoundHelperObject;
class VerticeMovementMap;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location4
{

class RoundShouldered;

class Parrot : public engine::Behaviour
{
    ENGINE_CLASS(Parrot, engine::Behaviour)

public:
    class ParrotCheckPosition
    {
        ENGINE_RECORD(ParrotCheckPosition)
    public:
        engine::Handle<VerticeMovementMap> Map;
        int Edge = 0;
        float EdgeT = 0.0f;
    };

    void Start() override;
    void Update() override;

    void Gone() { _gone = true; }
    void Reset() { CurrentPosition = 0; }
    void Return();

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::Transform> Transform;
    engine::Array<std::shared_ptr<ParrotCheckPosition>> CheckPositions;
    engine::Array<bool> RotateBeforeFly;
    engine::Handle<RoundShouldered> Pirate;
    engine::Array<engine::Handle<BezierSpline>> Splines;
    engine::Handle<BezierSpline> ReturnSpline;
    engine::Handle<engine::SkeletonAnimation> Animator;
    int CurrentPosition = 0;

    bool Moving() const { return _move; }

private:
    void Mirror();
    bool TurnsBefore(int stage) const;
    void PlayWithSound(const char* name, bool loop, float mix = -1.0f);
    float Duration(const char* name) const;
    void OnComplete(engine::TrackEntry* entry);
    void PlaceOn(BezierSpline* spline, float t);
    engine::Routine Stage();
    engine::Routine LastStage();
    engine::Routine ReturnFlight();

    bool _gone = false;
    bool _move = false;
};

} // namespace location4

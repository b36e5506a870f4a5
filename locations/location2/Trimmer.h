/*
 * Holds the settings and the running state of one tappable creature; CreatureTaps is a friend and
 * so can reach the private index, time and collected flag.
 */
#pragma once
// The bug trimmer: each tap (or, when set, a self-timed trigger) plays its next reaction.

#include <string>

#include "core/interaction/InteractableObjectMini.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class Trimmer : public InteractableObjectMini
{
    ENGINE_CLASS(Trimmer, InteractableObjectMini)
    friend struct CreatureTaps;

public:
    void Start() override;
    void Update() override;
    void OnMouseClick() override;

    int CurrentAnimation() const { return _currAnim; }
    bool Collected() const { return _collected; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Array<std::string> Animations;
    bool RandomlyActivate = false;
    // The middle of the random wait in seconds; RandomlyActivateDelta is how far the wait may fall
    // to either side of it.
    float RandomlyActivateTime = 5.0f;
    float RandomlyActivateDelta = 1.0f;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Array<std::string> Sounds;
    bool NeedsIdle = false;
    std::string IdleAnimation;
    std::string CollectionPrefab;

private:
    void OnComplete(engine::TrackEntry* entry);

    int _currAnim = 0;
    float _t = 0.0f;
    // The wait that must pass after _t before the next self-made tap; Update draws a new one at
    // each trigger.
    float _nextT = 0.0f;
    bool _collected = false;
};

} // namespace location2

#pragma once
// The turtle: each tap plays its next reaction; it rests in its second idle between the two.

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

class Turtle : public InteractableObjectMini
{
    ENGINE_CLASS(Turtle, InteractableObjectMini)
    friend struct CreatureTaps;

public:
    void Start() override;
    void OnMouseClick() override;

    int CurrentAnimation() const { return _currAnim; }
    bool Collected() const { return _collected; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Array<std::string> Animations;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Array<std::string> Sounds;
    bool NeedsIdle = false;
    std::string IdleAnimation;
    std::string CollectionPrefab;

private:
    void OnComplete(engine::TrackEntry* entry);

    int _currAnim = 0;
    float _t = 0.0f;
    bool _collected = false;
};

} // namespace location2

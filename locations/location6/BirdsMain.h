#pragma once
// The flock of birds: every tap on a bird counts towards the birds' achievement and, unless the
// flock already reacts, makes both halves of the flock flutter.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class BirdsMain : public engine::Behaviour
{
    ENGINE_CLASS(BirdsMain, engine::Behaviour)

public:
    void Start() override;
    // index: the tapped bird (not used).
    void BirdClicked(int index);

    engine::Handle<engine::SkeletonAnimation> Animator1;
    engine::Handle<engine::SkeletonAnimation> Animator2;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void OnComplete(engine::TrackEntry* entry);
    void Both(const char* animation, bool loop);

    bool _animationProcess = false;
};

} // namespace location6

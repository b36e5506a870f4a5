#pragma once
// The mouse by the fireplace: whispered to, it runs past the owl, and while the owl watches it the
// power glove can be taken.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
class VerticeMovementMap;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class Owl;
class PowerGlove;

class Mice : public InteractableObject
{
    ENGINE_CLASS(Mice, InteractableObject)

public:
    static constexpr double kDistractionDelay = 2.5;

    void Start() override;
    void OnUse() override;

    bool CheckCoordinates() const;
    void CancelCor();

    engine::Handle<PowerGlove> Glove;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> AnimatorOwl;
    int VerticeToWatch = 0;
    engine::Handle<VerticeMovementMap> MapToWatch;
    float WaitCube = 1.0f;
    float WaitGirl = 1.0f;
    std::string PlayerAnimationKey;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<location2::Owl> Owl;

private:
    engine::Routine Arrive(double delay);
    engine::Routine Whisper();
    engine::Routine Distraction();
    void OnComplete(engine::TrackEntry* entry);
};

} // namespace location2

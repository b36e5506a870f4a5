#pragma once
// What world skeletons (SkeletonAnimation) and interface skeletons (SkeletonGraphic) share: the
// skeleton data named by scene data, a posable skeleton, its animation state, and the per-frame
// advance that SkeletonSystem drives.
//
// Scene fields: "SkeletonData" (the data file's name), "InitialSkinName", "AnimationName" and
// "Loop" (played on track 0 when the component is initialised), "TimeScale" (the skeleton's play
// speed; it multiplies the animation state's own time scale), "UnscaledTime" (the frame's pass
// advances it by real time, so it keeps playing while the game's time scale is 0, as interface
// characters in a modal box do).
//
// One advance (Advance, or the frame's pass): the state updates by seconds x TimeScale and poses the
// skeleton; local-update listeners, constraints and override bones adjust bones; world transforms
// are computed; world-update listeners run; follow bones and bone followers move their objects;
// complete-update listeners run.

#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonDataAsset.h"

namespace engine
{

class BoneFollower;
class SkeletonUtilityBone;
class SkeletonUtilityConstraint;

class SkeletonComponent : public Component
{
    ENGINE_CLASS(SkeletonComponent, Component)

public:
    SkeletonDataAsset DataAsset;
    std::string InitialSkinName;
    std::string AnimationName;
    bool Loop = false;
    float TimeScale = 1.0f;
    bool UnscaledTime = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Builds the skeleton and its animation state from the data, sets the initial skin and plays the
    // initial animation. An initialised component is left alone unless `overwrite` is set, which
    // starts over with a new state (its listeners and tables are dropped).
    void Initialize(bool overwrite = false);
    // The animation state has been created (Initialize ran).
    bool IsValid() const { return _state != nullptr; }
    AnimationState* GetAnimationState() const { return _state.get(); }
    Skeleton* GetSkeleton() const { return _skeleton.get(); }
    // The data in use; an empty description (no bones of note, no animations) when none was given.
    const SkeletonData* GetSkeletonData() const { return _skeleton ? &_skeleton->Data() : nullptr; }
    // Drawn in the interface rather than in the world.
    virtual bool IsInterface() const { return false; }

    // Advances by `seconds` (times TimeScale) at once and poses everything; 0 applies the current
    // state without moving time.
    void Advance(float seconds);

    // Bones by name in the current skeleton; null (no log) when there is none.
    Bone* FindBone(std::string_view name) const { return _skeleton ? _skeleton->FindBone(name) : nullptr; }
    // A skeleton-space point (a bone's WorldPosition) in world space, through the object's transform.
    Vector3 SkeletonToWorld(Vector2 point) const;

    // Write bone values here so that they win over the animations.
    Event<SkeletonComponent&> OnUpdateLocal;
    Event<SkeletonComponent&> OnUpdateWorld;
    Event<SkeletonComponent&> OnUpdateComplete;

    // ---- parts that follow or drive bones (they register themselves) ----
    void Attach(BoneFollower* follower);
    void Detach(BoneFollower* follower);
    void Attach(SkeletonUtilityBone* bone);
    void Detach(SkeletonUtilityBone* bone);
    void Attach(SkeletonUtilityConstraint* constraint);
    void Detach(SkeletonUtilityConstraint* constraint);
    // Moves the followers and follow bones onto the current world pose now.
    void UpdateFollowers();

private:
    std::string Label() const;

    std::shared_ptr<Skeleton> _skeleton;
    std::shared_ptr<AnimationState> _state;
    std::vector<Handle<BoneFollower>> _followers;
    std::vector<Handle<SkeletonUtilityBone>> _utilityBones;
    std::vector<Handle<SkeletonUtilityConstraint>> _constraints;
    bool _registered = false;
};

} // namespace engine

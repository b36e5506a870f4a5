#pragma once
// Pins its object to a bone of a skeleton: after every advance of that skeleton the object takes
// the bone's position (and, when asked, its rotation). The skeleton is "SkeletonRenderer" when set,
// else the nearest skeleton component on this object or up its parents whose data has the bone
// (the nearest one when none has it). It may be added and destroyed
// at run time: AddComponent<BoneFollower>() then SetBone("GRAB_THING").
//
// Scene fields: "SkeletonRenderer", "BoneName", "FollowXYPosition", "FollowZPosition" (false keeps
// the object's own depth), "FollowBoneRotation".

#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace engine
{

class Bone;
class SkeletonComponent;

class BoneFollower : public Component
{
    ENGINE_CLASS(BoneFollower, Component)

public:
    Handle<SkeletonComponent> SkeletonRenderer;
    std::string BoneName;
    bool FollowXYPosition = true;
    bool FollowZPosition = false;
    bool FollowBoneRotation = true;

    void OnEnable() override;
    void OnDisable() override;

    // Follows `boneName` from now on and moves there at once; false (one log line) when the
    // skeleton has no such bone or none is found.
    bool SetBone(std::string_view boneName);
    SkeletonComponent* GetSkeleton() const { return _bound.Get(); }
    Bone* GetBone() const;
    // Moves the object onto the bone now.
    void Follow();

private:
    SkeletonComponent* FindSkeleton() const;
    void Bind();
    void Unbind();

    Handle<SkeletonComponent> _bound;
};

} // namespace engine

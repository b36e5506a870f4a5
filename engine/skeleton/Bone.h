#pragma once
// One bone of a skeleton instance. The local pose (x, y, rotation, scale) is what animations write;
// code may write it too, from a skeleton's local-update notice so that it wins over the animation.
// The world transform (skeleton space: the skeleton object's local space) is computed from it by
// Skeleton::UpdateWorldTransform.

#include <string>

#include "engine/math/Vector2.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine
{

class Bone
{
public:
    Bone(const BoneData& data, Bone* parent) : _data(&data), _parent(parent) { SetToSetupPose(); }

    const BoneData& Data() const { return *_data; }
    const std::string& Name() const { return _data->name; }
    Bone* Parent() const { return _parent; }

    // Local pose, relative to the parent bone.
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f; // degrees
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    void SetToSetupPose();

    // ---- world transform (after UpdateWorldTransform) ----
    float WorldX() const { return _worldX; }
    float WorldY() const { return _worldY; }
    Vector2 WorldPosition() const { return {_worldX, _worldY}; }
    // Direction of the bone's x axis, in degrees.
    float WorldRotationX() const;
    float WorldScaleX() const;
    float WorldScaleY() const;
    // Skeleton-space point from this bone's local space, and back.
    Vector2 LocalToWorld(Vector2 local) const;
    Vector2 WorldToLocal(Vector2 world) const;
    // A skeleton-space angle as a rotation in this bone's local space, and back.
    float WorldToLocalRotation(float worldDegrees) const;
    float LocalToWorldRotation(float localDegrees) const;

    // Computes the world transform from the parent's (or, for a root, the skeleton's placement).
    void UpdateWorldTransform(float rootX, float rootY, float rootScaleX, float rootScaleY);

private:
    const BoneData* _data;
    Bone* _parent;
    float _a = 1, _b = 0, _c = 0, _d = 1;
    float _worldX = 0, _worldY = 0;
};

} // namespace engine

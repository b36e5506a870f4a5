#pragma once
// A scene object standing for one bone. In Follow mode the object is moved onto the bone after every
// advance; in Override mode the bone is set from the object (blended by OverrideAlpha) after the
// animations, so code or other components move the bone by moving the object. The skeleton is
// "Skeleton" when set, else the first skeleton component up the parent chain.
//
// Scene fields: "BoneName", "Mode" ("Follow"/"Override"), "Position", "Rotation", "Scale",
// "OverrideAlpha", "Skeleton".

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/reflect/EnumInfo.h"

namespace engine
{

class Bone;
class SkeletonComponent;

enum class SkeletonBoneMode : int32_t
{
    Follow,
    Override,
};
ENGINE_ENUM(SkeletonBoneMode, "Engine.SkeletonBoneMode", Follow, Override)

class SkeletonUtilityBone : public Component
{
    ENGINE_CLASS(SkeletonUtilityBone, Component)

public:
    std::string BoneName;
    SkeletonBoneMode Mode = SkeletonBoneMode::Follow;
    bool Position = true;
    bool Rotation = true;
    bool Scale = false;
    float OverrideAlpha = 1.0f;
    Handle<SkeletonComponent> Skeleton;

    void OnEnable() override;
    void OnDisable() override;

    void SetMode(SkeletonBoneMode mode) { Mode = mode; }
    SkeletonComponent* GetSkeleton() const { return _bound.Get(); }
    Bone* GetBone() const;

    // ---- called by the skeleton during its advance ----
    // Override mode: object -> bone (local pose).
    void PushToBone();
    // Follow mode: bone (world pose) -> object.
    void PullFromBone();

private:
    Handle<SkeletonComponent> _bound;
};

} // namespace engine

/*
 * Keeps an object placed on a bone by binding to one skeleton component and copying the bone's
 * world pose into the object's transform. Enabling looks up the skeleton, attaches to it and moves
 * the object once; disabling detaches. The bound handle is shared by all steps: without it GetBone
 * returns null and Follow does nothing.
 */
#include "engine/skeleton/BoneFollower.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace engine
{

ENGINE_DEFINE_CLASS(BoneFollower, "Engine.BoneFollower")
{
    builder.Field("SkeletonRenderer", &BoneFollower::SkeletonRenderer);
    builder.Field("BoneName", &BoneFollower::BoneName);
    builder.Field("FollowXYPosition", &BoneFollower::FollowXYPosition);
    builder.Field("FollowZPosition", &BoneFollower::FollowZPosition);
    builder.Field("FollowBoneRotation", &BoneFollower::FollowBoneRotation);
}

void BoneFollower::OnEnable()
{
    Bind();
    Follow();
}

void BoneFollower::OnDisable() { Unbind(); }

SkeletonComponent* BoneFollower::FindSkeleton() const
{
    if (SkeletonComponent* s = SkeletonRenderer.Get())
        return s;
    // The nearest skeleton up the chain that has the bone, so that an object with a skeleton of its
    // own still follows the one that holds it; without a match, the nearest skeleton.
    SkeletonComponent* nearest = nullptr;
    for (const GameObject* o = GetGameObject(); o; o = o->ParentObject())
        for (SkeletonComponent* s : o->GetComponents<SkeletonComponent>())
        {
            if (!nearest)
                nearest = s;
            if (BoneName.empty())
                return s;
            // A skeleton that is not valid yet is judged by its asset's data, so the search can
            // match before it is initialized.
            const SkeletonData* data = s->IsValid() ? s->GetSkeletonData() : s->DataAsset.Data().get();
            if (data && data->FindBone(BoneName))
                return s;
        }
    return nearest;
}

void BoneFollower::Bind()
{
    SkeletonComponent* target = FindSkeleton();
    // Binding again to the same skeleton must not attach twice.
    if (target == _bound.Get())
        return;
    Unbind();
    _bound = target;
    if (target)
        target->Attach(this);
}

void BoneFollower::Unbind()
{
    // The handle may have gone empty with its skeleton, in which case there is nothing to detach
    // from.
    if (SkeletonComponent* s = _bound.Get())
        s->Detach(this);
    _bound.Reset();
}

bool BoneFollower::SetBone(std::string_view boneName)
{
    // The name is stored before any check, so it stays in place even when the call returns false.
    BoneName = std::string(boneName);
    if (IsActiveAndEnabled())
        Bind();
    // A disabled follower is not bound, so the bone is checked on the skeleton it would find;
    // Follow then moves nothing until OnEnable binds.
    SkeletonComponent* s = _bound ? _bound.Get() : FindSkeleton();
    if (!s)
    {
        Log::Error(Str(GetGameObject() ? GetGameObject()->Path() : std::string(), ": bone follower for '", boneName,
                       "' finds no skeleton"));
        return false;
    }
    s->Initialize(false);
    if (!s->FindBone(boneName))
    {
        Log::Error(Str(GetGameObject() ? GetGameObject()->Path() : std::string(), ": skeleton '",
                       s->GetGameObject()->Path(), "' has no bone '", boneName, "' to follow"));
        return false;
    }
    Follow();
    return true;
}

Bone* BoneFollower::GetBone() const
{
    SkeletonComponent* s = _bound.Get();
    return s && !BoneName.empty() ? s->FindBone(BoneName) : nullptr;
}

void BoneFollower::Follow()
{
    SkeletonComponent* s = _bound.Get();
    Bone* bone = GetBone();
    Transform* t = GetTransform();
    if (!s || !bone || !t)
        return;
    Transform* skeletonTransform = s->GetTransform();
    float rotation = bone->WorldRotationX();
    // For a direct child of the skeleton, skeleton space is its own local space, so the bone's
    // values are written without conversion. Following depth here means local z 0.
    if (t->parent() == skeletonTransform)
    {
        if (FollowXYPosition)
            t->SetLocalPosition({bone->WorldX(), bone->WorldY(), FollowZPosition ? 0.0f : t->localPosition().z});
        if (FollowBoneRotation)
            t->SetLocalRotation(Quaternion::Euler(0, 0, rotation));
        return;
    }
    if (FollowXYPosition)
    {
        Vector3 world = skeletonTransform->TransformPoint({bone->WorldX(), bone->WorldY(), 0.0f});
        // The depth kept here is the world one, put back after the transform has changed all three
        // coordinates.
        if (!FollowZPosition)
            world.z = t->position().z;
        t->SetPosition(world);
    }
    // The bone's angle is relative to the skeleton, so the skeleton's world rotation comes first
    // in the product.
    if (FollowBoneRotation)
        t->SetRotation(skeletonTransform->rotation() * Quaternion::Euler(0, 0, rotation));
}

} // namespace engine

/*
 * Ties a game object's transform to one named bone of a skeleton. PushToBone blends the object's
 * pose into the bone's local values, and PullFromBone copies the bone's world pose onto the
 * object. Both work through the skeleton bound in OnEnable and do nothing without it or the bone.
 * Neither looks at Mode, so the caller picks the direction.
 */
#include "engine/skeleton/SkeletonUtilityBone.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace engine
{

ENGINE_DEFINE_CLASS(SkeletonUtilityBone, "Engine.SkeletonUtilityBone")
{
    builder.Field("BoneName", &SkeletonUtilityBone::BoneName);
    builder.Field("Mode", &SkeletonUtilityBone::Mode);
    builder.Field("Position", &SkeletonUtilityBone::Position);
    builder.Field("Rotation", &SkeletonUtilityBone::Rotation);
    builder.Field("Scale", &SkeletonUtilityBone::Scale);
    builder.Field("OverrideAlpha", &SkeletonUtilityBone::OverrideAlpha);
    builder.Field("Skeleton", &SkeletonUtilityBone::Skeleton);
}

namespace
{
// Shortest signed turn in degrees, above -180 and up to 180. From 170 to -170 the raw difference
// is -340, which becomes 20, so a blend does not swing the long way round.
float Turn(float from, float to)
{
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    else if (d <= -180.0f)
        d += 360.0f;
    return d;
}
} // namespace

void SkeletonUtilityBone::OnEnable()
{
    SkeletonComponent* target = Skeleton.Get();
    if (!target && GetGameObject())
        target = GetGameObject()->GetComponentInParent<SkeletonComponent>(true);
    // Remembered apart from the Skeleton field, so OnDisable detaches from the skeleton that was
    // attached to even if the field has changed since.
    _bound = target;
    if (target)
        target->Attach(this);
}

void SkeletonUtilityBone::OnDisable()
{
    if (SkeletonComponent* s = _bound.Get())
        s->Detach(this);
    _bound.Reset();
}

Bone* SkeletonUtilityBone::GetBone() const
{
    SkeletonComponent* s = _bound.Get();
    return s && !BoneName.empty() ? s->FindBone(BoneName) : nullptr;
}

void SkeletonUtilityBone::PushToBone()
{
    SkeletonComponent* s = _bound.Get();
    Bone* bone = GetBone();
    Transform* t = GetTransform();
    if (!s || !bone || !t)
        return;
    Transform* st = s->GetTransform();
    // A direct child's local pose is already in skeleton space; any other object has to go through
    // world space.
    bool child = t->parent() == st;
    // The object's pose in skeleton space.
    Vector3 p = child ? t->localPosition() : st->InverseTransformPoint(t->position());
    float worldRotation = child ? t->localEulerAngles().z
                                : (st->rotation().Inverse() * t->rotation()).EulerAngles().z;
    // Each enabled channel moves this fraction of the way to its target: at 0.25, an x of 10
    // aiming for 30 becomes 15.
    float alpha = Mathf::Clamp01(OverrideAlpha);
    Bone* parent = bone->Parent();
    if (Position)
    {
        Vector2 local = parent ? parent->WorldToLocal({p.x, p.y}) : Vector2{p.x, p.y};
        bone->x += (local.x - bone->x) * alpha;
        bone->y += (local.y - bone->y) * alpha;
    }
    if (Rotation)
    {
        // Bone rotation is relative to its parent, so an object at 90 under a parent at 30 gives
        // 60.
        float local = parent ? worldRotation - parent->WorldRotationX() : worldRotation;
        bone->rotation += Turn(bone->rotation, local) * alpha;
    }
    if (Scale)
    {
        Vector3 sc = t->localScale();
        bone->scaleX += (sc.x - bone->scaleX) * alpha;
        bone->scaleY += (sc.y - bone->scaleY) * alpha;
    }
}

void SkeletonUtilityBone::PullFromBone()
{
    SkeletonComponent* s = _bound.Get();
    Bone* bone = GetBone();
    Transform* t = GetTransform();
    if (!s || !bone || !t)
        return;
    Transform* st = s->GetTransform();
    float rotation = bone->WorldRotationX();
    if (t->parent() == st)
    {
        if (Position)
            t->SetLocalPosition({bone->WorldX(), bone->WorldY(), t->localPosition().z});
        if (Rotation)
            t->SetLocalRotation(Quaternion::Euler(0, 0, rotation));
    }
    else
    {
        if (Position)
        {
            Vector3 w = st->TransformPoint({bone->WorldX(), bone->WorldY(), 0.0f});
            // The bone has no depth of its own, so the object keeps its world z.
            w.z = t->position().z;
            t->SetPosition(w);
        }
        if (Rotation)
            t->SetRotation(st->rotation() * Quaternion::Euler(0, 0, rotation));
    }
    if (Scale)
        t->SetLocalScale({bone->WorldScaleX(), bone->WorldScaleY(), t->localScale().z});
}

} // namespace engine

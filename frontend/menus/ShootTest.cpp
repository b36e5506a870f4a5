/*
 * Moves a named bone by writing its local position from inside the skeleton's own update. Start
 * subscribes to OnUpdateLocal, Update stores the pointer's world position in targetPosition, and
 * the callback converts that into this object's space. OnDestroy ends the subscription.
 */
#include "frontend/menus/ShootTest.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/math/MathTypes.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonComponent.h"

ENGINE_DEFINE_CLASS(ShootTest, "ShootTest")
{
    builder.Field("boneName", &ShootTest::boneName);
    builder.Field("targetPosition", &ShootTest::targetPosition);
}

void ShootTest::Start()
{
    engine::SkeletonComponent* skeleton = GetComponent<engine::SkeletonComponent>();
    // Without a skeleton nothing is subscribed, and _hook stays 0, which OnDestroy reads as
    // nothing to remove.
    if (!skeleton)
        return;
    _skeleton = skeleton;
    bone = skeleton->FindBone(boneName);
    _hook = skeleton->OnUpdateLocal.Add(
        [self = engine::Handle<ShootTest>(this)](engine::SkeletonComponent& s)
        {
            if (ShootTest* t = self.Get())
                t->OnUpdateLocal(s);
        });
}

void ShootTest::Update()
{
    // With no main camera the last target stays in force.
    if (engine::Camera* camera = engine::Camera::main())
        targetPosition = camera->ScreenToWorldPoint(engine::Input::mousePosition());
}

void ShootTest::OnUpdateLocal(engine::SkeletonComponent& skeleton)
{
    // The bone is looked up again after the skeleton was rebuilt.
    bone = skeleton.FindBone(boneName);
    if (!bone)
        return;
    // The bone takes coordinates relative to the skeleton's object, so the world point is
    // converted first; z is dropped.
    engine::Vector3 local = GetTransform()->InverseTransformPoint(targetPosition);
    bone->x = local.x;
    bone->y = local.y;
}

void ShootTest::OnDestroy()
{
    if (engine::SkeletonComponent* s = _skeleton.Get(); s && _hook)
        s->OnUpdateLocal.Remove(_hook);
}

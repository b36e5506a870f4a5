/*
 * Drives one skeleton from scene fields: Awake builds the skeleton and its animation state,
 * OnEnable and OnDisable register the component with SkeletonSystem, and Advance runs one step of
 * animation. Advance poses the skeleton, lets listeners, constraints and override bones change it,
 * recomputes world transforms and then moves the objects that follow bones. Followers, utility
 * bones and constraints are kept as handles, which are checked before use because their objects
 * may have gone. The class definitions at the top bind the scene field names to the members.
 */
#include "engine/skeleton/SkeletonComponent.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/MathTypes.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "engine/skeleton/SkeletonUtilityBone.h"
#include "engine/skeleton/SkeletonUtilityConstraint.h"

namespace engine
{

ENGINE_DEFINE_CLASS(SkeletonComponent, "Engine.SkeletonComponent")
{
    builder.Field("SkeletonData", &SkeletonComponent::DataAsset);
    builder.Field("InitialSkinName", &SkeletonComponent::InitialSkinName);
    builder.Field("AnimationName", &SkeletonComponent::AnimationName);
    builder.Field("Loop", &SkeletonComponent::Loop);
    builder.Field("TimeScale", &SkeletonComponent::TimeScale);
    builder.Field("UnscaledTime", &SkeletonComponent::UnscaledTime);
}

ENGINE_DEFINE_CLASS(SkeletonAnimation, "Engine.SkeletonAnimation") {}
ENGINE_DEFINE_CLASS(SkeletonGraphic, "Engine.SkeletonGraphic") {}

namespace
{
// Drops dead handles on the way and adds the item only once, so attaching twice does not make it
// run twice in a step.
template <class T>
void AddHandle(std::vector<Handle<T>>& list, T* item)
{
    std::erase_if(list, [](const Handle<T>& h) { return !h; });
    if (std::none_of(list.begin(), list.end(), [&](const Handle<T>& h) { return h.Get() == item; }))
        list.emplace_back(item);
}

template <class T>
void RemoveHandle(std::vector<Handle<T>>& list, T* item)
{
    std::erase_if(list, [&](const Handle<T>& h) { return !h || h.Get() == item; });
}
} // namespace

std::string SkeletonComponent::Label() const
{
    return GetGameObject() ? GetGameObject()->Path() : std::string("(no object)");
}

void SkeletonComponent::Awake() { Initialize(false); }

void SkeletonComponent::OnEnable()
{
    // The flag keeps a repeated enable from registering twice, and it stays false when no system
    // is running, so a later enable can try again.
    if (SkeletonSystem* s = SkeletonSystem::Get(); s && !_registered)
    {
        s->Register(this);
        _registered = true;
    }
}

void SkeletonComponent::OnDisable()
{
    if (SkeletonSystem* s = SkeletonSystem::Get(); s && _registered)
        s->Unregister(this);
    // Cleared even when the system is already gone, so the next enable registers with whichever
    // system exists then.
    _registered = false;
}

void SkeletonComponent::Initialize(bool overwrite)
{
    if (IsValid() && !overwrite)
        return;
    std::shared_ptr<const SkeletonData> data = DataAsset.Data();
    std::string label = Label();
    if (!data)
    {
        // A name that failed to load has been reported already.
        if (!DataAsset.Failed())
            Log::Error(Str(label, ": skeleton component has no skeleton data"));
        // All components without data share this one empty description. They still get a skeleton
        // and a state, so IsValid holds for them as well.
        static const std::shared_ptr<const SkeletonData> empty = std::make_shared<SkeletonData>();
        data = empty;
    }
    _skeleton = std::make_shared<Skeleton>(data, label);
    _state = std::make_shared<AnimationState>(data, label);
    // "default" needs no call, because attachment lookups fall back to the default skin while no
    // skin is set.
    if (!InitialSkinName.empty() && InitialSkinName != "default")
        _skeleton->SetSkin(InitialSkinName);
    // Runs after the skin is chosen, so that setup attachments are looked up again through that
    // skin first.
    _skeleton->SetSlotsToSetupPose();
    _skeleton->UpdateWorldTransform();
    if (!AnimationName.empty())
        _state->SetAnimation(0, AnimationName, Loop);
}

void SkeletonComponent::Advance(float seconds)
{
    if (!_state)
        return;
    // A listener may re-initialise or destroy this component mid-way; keep what we work on alive.
    std::shared_ptr<AnimationState> state = _state;
    std::shared_ptr<Skeleton> skeleton = _skeleton;
    // TimeScale is applied here: 0.5 seconds at a TimeScale of 2 move the state by 1 second.
    state->Update(seconds * TimeScale);
    state->Apply(*skeleton);
    // Listeners and constraints below can already read this frame's world pose.
    skeleton->UpdateWorldTransform();
    bool overrides = std::any_of(_utilityBones.begin(), _utilityBones.end(), [](const Handle<SkeletonUtilityBone>& b) {
        return b && b->Mode == SkeletonBoneMode::Override;
    });
    // The second world transform pass is needed only when something may have changed bones after
    // the first, so it is skipped when there are no listeners, override bones or constraints.
    if (!OnUpdateLocal.Empty() || overrides || !_constraints.empty())
    {
        OnUpdateLocal(*this);
        // Looping by index and reading the size again each time allows the list to change while a
        // constraint runs, which would invalidate iterators.
        for (size_t i = 0; i < _constraints.size(); ++i)
            if (SkeletonUtilityConstraint* c = _constraints[i].Get(); c && c->IsActiveAndEnabled())
                c->DoUpdate();
        for (size_t i = 0; i < _utilityBones.size(); ++i)
            if (SkeletonUtilityBone* b = _utilityBones[i].Get(); b && b->Mode == SkeletonBoneMode::Override)
                b->PushToBone();
        skeleton->UpdateWorldTransform();
    }
    OnUpdateWorld(*this);
    UpdateFollowers();
    OnUpdateComplete(*this);
}

Vector3 SkeletonComponent::SkeletonToWorld(Vector2 point) const
{
    const Transform* t = GetTransform();
    Vector3 local{point.x, point.y, 0.0f};
    // Without a transform, skeleton space is taken as world space.
    return t ? t->TransformPoint(local) : local;
}

void SkeletonComponent::UpdateFollowers()
{
    // Follow bones move before the bone followers, so a follower sees their objects already in
    // place.
    for (size_t i = 0; i < _utilityBones.size(); ++i)
        if (SkeletonUtilityBone* b = _utilityBones[i].Get(); b && b->Mode == SkeletonBoneMode::Follow)
            b->PullFromBone();
    for (size_t i = 0; i < _followers.size(); ++i)
        if (BoneFollower* f = _followers[i].Get(); f && f->IsActiveAndEnabled())
            f->Follow();
}

void SkeletonComponent::Attach(BoneFollower* follower) { AddHandle(_followers, follower); }
void SkeletonComponent::Detach(BoneFollower* follower) { RemoveHandle(_followers, follower); }
void SkeletonComponent::Attach(SkeletonUtilityBone* bone) { AddHandle(_utilityBones, bone); }
void SkeletonComponent::Detach(SkeletonUtilityBone* bone) { RemoveHandle(_utilityBones, bone); }
void SkeletonComponent::Attach(SkeletonUtilityConstraint* constraint) { AddHandle(_constraints, constraint); }
void SkeletonComponent::Detach(SkeletonUtilityConstraint* constraint) { RemoveHandle(_constraints, constraint); }

} // namespace engine

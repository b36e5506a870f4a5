/*
 * Keeps the parent and child links of scene objects and turns local poses into world poses. World
 * values are computed on demand through the parents and cached under bits in _kept; such a read
 * marks the parent chain as observed, so a later change above knows it must clear the caches
 * below. World setters convert into the parent's space and go through the local setters, which do
 * that clearing. SetParent moves the links, the scene membership, the pose and the active state in
 * a fixed order.
 */
#include "engine/object/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/HierarchyGeneration.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/Scene.h"

namespace engine
{

ENGINE_DEFINE_CLASS(Transform, "Engine.Transform") {}

namespace
{
// Shared by all transforms, so two transforms do not get the same version number. It is a plain
// integer, without synchronisation between threads.
uint64_t s_worldVersions = 0;
} // namespace

Transform::Transform() : _worldVersion(++s_worldVersions) {}

void Transform::Forget()
{
    // Clears Observed along with the kept values, so further changes before the next read cost one
    // flag test. An unobserved child stops the descent, because nothing below it can be observed
    // either.
    _kept = 0;
    _worldVersion = ++s_worldVersions;
    for (Transform* c : _children)
        c->Changed();
}

void Transform::Observe() const
{
    // Stops at the first observed ancestor, since everything above that one is already marked.
    // Without the marks a parent's change would not reach this transform's kept values.
    for (const Transform* t = this; t && !(t->_kept & Observed); t = t->_parent)
        t->_kept |= Observed;
}

Vector3 Transform::position() const
{
    if (!(_kept & KeptPosition))
    {
        // The local position is a point in the parent's space: under an unrotated parent at x = 10
        // with scale 2, local x = 1 gives 1 * 2 + 10 = 12.
        _worldPosition = _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
        Observe();
        _kept |= KeptPosition;
    }
    return _worldPosition;
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const
{
    if (!(_kept & KeptRotation))
    {
        _worldRotation = _parent ? _parent->rotation() * _localRotation : _localRotation;
        Observe();
        _kept |= KeptRotation;
    }
    return _worldRotation;
}

// Solves parent * local = q for the local rotation, hence the inverse on the left.
void Transform::SetRotation(Quaternion q) { SetLocalRotation(_parent ? _parent->rotation().Inverse() * q : q); }

Vector3 Transform::lossyScale() const
{
    if (!(_kept & KeptScale))
    {
        _lossyScale = _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
        Observe();
        _kept |= KeptScale;
    }
    return _lossyScale;
}

const Transform::WorldPlane& Transform::worldPlane() const
{
    if (!(_kept & KeptPlane))
    {
        _plane = {TransformPoint({0, 0, 0}), TransformPoint({1, 0, 0}), TransformPoint({0, 1, 0})};
        Observe();
        _kept |= KeptPlane;
    }
    return _plane;
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    // Scale, then rotation, then translation; InverseTransformPoint undoes them in the opposite
    // order. This climbs through local values and reads no cache.
    Vector3 p = _localRotation * Vector3::Scale(local, _localScale) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

namespace
{
// A scale of 4 gives 0.25; a scale of practically zero gives 0, so a flattened axis maps back to 0
// instead of infinity.
float SafeInverse(float v) { return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v; }
} // namespace

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    // The outermost ancestor is undone first, which brings the point into the parent's space
    // before this transform's own pose is removed.
    Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    Vector3 local = _localRotation.Inverse() * (p - _localPosition);
    return {local.x * SafeInverse(_localScale.x), local.y * SafeInverse(_localScale.y),
            local.z * SafeInverse(_localScale.z)};
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const
{
    return rotation().Inverse() * world;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == _parent)
        return;
    // IsChildOf is true for the transform itself too, so this also refuses self-parenting. Either
    // link would close a loop and the walks up the parents would not end.
    if (newParent && newParent->IsChildOf(this))
    {
        Log::Error(Str("cannot make '", GetGameObject()->Path(), "' a child of its own descendant '",
                       newParent->GetGameObject()->Path(), "'"));
        return;
    }
    GameObject* self = GetGameObject();
    AdvanceHierarchyGeneration();
    // The active state and world pose must be read while the old links still stand. The reads also
    // leave this transform observed, so Changed() below is sure to clear the subtree.
    bool wasActive = self->ActiveInHierarchy();
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    if (_parent)
        std::erase(_parent->_children, this);
    else if (self->GetScene())
        self->GetScene()->RemoveRoot(self);

    _parent = newParent;
    Changed();
    if (newParent)
    {
        newParent->_children.push_back(this);
        Scene* target = newParent->GetGameObject()->GetScene();
        if (target != self->GetScene())
            target->Adopt(self);
    }
    else if (self->GetScene())
        self->GetScene()->AddRoot(self);

    if (worldPositionStays)
    {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 6 under a parent scale of 2 becomes a local scale of 3; an axis the
        // parent flattens to zero gets 0.
        Vector3 ps = _parent ? _parent->lossyScale() : Vector3::One();
        SetLocalScale({worldScale.x * SafeInverse(ps.x), worldScale.y * SafeInverse(ps.y),
                       worldScale.z * SafeInverse(ps.z)});
    }
    // Compared last, so the tree is switched on or off with its new links, scene and pose in
    // place.
    bool nowActive = self->ActiveInHierarchy();
    if (wasActive != nowActive)
    {
        if (nowActive)
            self->ActivateTree();
        else
            self->DeactivateTree();
    }
}

Transform* Transform::root() const
{
    const Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(size_t index) const
{
    if (index >= _children.size())
    {
        Log::Error(Str("'", GetGameObject()->Path(), "' has no child ", index, " (", _children.size(), " children)"));
        return nullptr;
    }
    return _children[index];
}

Transform* Transform::Find(std::string_view path) const
{
    const Transform* t = this;
    // For "a/b" the first pass looks for child "a" and leaves "b", the second looks for "b" below
    // it. The first match at each level is final: a second child named "a" is not tried. An empty
    // path ends with t still at this, which returns null.
    while (!path.empty() && t)
    {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->_children)
            if (c->GetGameObject()->Name() == part && !c->GetGameObject()->IsDestroyPending())
            {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

bool Transform::IsChildOf(const Transform* other) const
{
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other)
            return true;
    return false;
}

size_t Transform::GetSiblingIndex() const
{
    if (!_parent)
    {
        auto& roots = GetGameObject()->GetScene()->Roots();
        auto it = std::find(roots.begin(), roots.end(), GetGameObject());
        return static_cast<size_t>(it - roots.begin());
    }
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<size_t>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(size_t index)
{
    if (!_parent)
    {
        Scene* scene = GetGameObject()->GetScene();
        scene->RemoveRoot(GetGameObject());
        scene->AddRoot(GetGameObject(), index);
        return;
    }
    auto& list = _parent->_children;
    std::erase(list, this);
    // Clamped after the removal: with three children two remain, so SIZE_MAX becomes 2 and the
    // transform goes last.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }

} // namespace engine

#pragma once
// Position, rotation and scale of an object, relative to its parent; the hierarchy lives here.
// Every GameObject has exactly one, as its first component.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine
{

class Transform : public Component
{
    ENGINE_CLASS(Transform, Component)

public:
    Transform();

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p)
    {
        _localPosition = p;
        Changed();
    }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q)
    {
        _localRotation = q;
        Changed();
    }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s)
    {
        _localScale = s;
        Changed();
    }
    Vector3 localEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // World scale, ignoring rotation skew.
    Vector3 lossyScale() const;

    // The object's local origin and its x and y unit points in world space.
    struct WorldPlane
    {
        Vector3 origin, x, y;
    };
    const WorldPlane& worldPlane() const;
    // Moves whenever the world pose of this transform may have changed (its own local pose, a
    // parent's, or its parent itself); equal numbers mean the same world pose.
    uint64_t WorldVersion() const { return _worldVersion; }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    // ---- hierarchy ----
    Transform* parent() const { return _parent; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    size_t childCount() const { return _children.size(); }
    Transform* GetChild(size_t index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    // A direct child by name, or a path "a/b" below this transform.
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform* other) const; // true for itself too
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;

    // World values are worked out on first read and kept until the local pose of this transform
    // or of a parent changes, or the parent does. A transform read since its last change is
    // "observed", and so are its parents; a change forgets the kept values of the observed part of
    // the subtree below it.
    enum CacheBits : uint8_t
    {
        KeptPosition = 1,
        KeptRotation = 2,
        KeptScale = 4,
        KeptPlane = 8,
        Observed = 16,
    };
    void Changed()
    {
        if (_kept & Observed)
            Forget();
    }
    void Forget();
    void Observe() const;

    // Beside the local position, so a move that only tests it touches no other cache line.
    mutable uint8_t _kept = 0;
    Vector3 _localPosition;
    Quaternion _localRotation = Quaternion::Identity();
    Vector3 _localScale = Vector3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    uint64_t _worldVersion;
    mutable Vector3 _worldPosition;
    mutable Quaternion _worldRotation;
    mutable Vector3 _lossyScale;
    mutable WorldPlane _plane;
};

} // namespace engine

#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

enum class Space { World, Self };

// Told of the first change to a watched transform (or an ancestor) since it was last armed.
class TransformListener {
public:
    virtual void OnTransformChanged(Transform& t) = 0;

protected:
    ~TransformListener() = default;
};

// Position, rotation and scale of a game object, local to its parent.
class Transform {
public:
    explicit Transform(GameObject* owner) : m_Owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_Owner; }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& deg);

    const Vector3& localPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& deg);
    const Vector3& localScale() const { return m_LocalScale; }
    void SetLocalScale(const Vector3& s);
    Vector3 lossyScale() const;

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDeg, Space space = Space::Self);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    const Matrix4& localToWorldMatrix() const;

    Transform* parent() const { return m_Parent; }
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const { return m_Children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& Children() const { return m_Children; }
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    Transform& root();
    int GetSiblingIndex() const;

    // Grows on every change of this transform or an ancestor; lets systems sync cheaply. Each
    // change stamps only the transform changed, from one clock, so the newest stamp up the chain
    // tells (a walk of the parents, not of every descendant on each change).
    uint64_t Version() const {
        uint64_t v = m_Version;
        for (const Transform* p = m_Parent; p; p = p->m_Parent) v = v > p->m_Version ? v : p->m_Version;
        return v;
    }
    // Bumped whenever any transform changes its parent: what a cached walk up the parents depends on.
    static uint64_t ParentClock();
    // Bumped on every change of any transform: what has moved since a cached answer was made.
    static uint64_t Clock();

    // One listener a transform (the physics world, for the transforms of its colliders), so that a
    // system can look at what moved instead of at everything. Watch sets and arms it (null stops);
    // a change tells it once and disarms it until Rearm. The call-back should only take note: the
    // transforms are mid-way through being marked.
    void Watch(TransformListener* listener) {
        m_Listener = listener;
        Rearm();
    }
    void Rearm() {
        m_Armed = m_Listener != nullptr;
        if (m_Armed) Unmark();
    }
    TransformListener* Listener() const { return m_Listener; }

private:
    friend class Engine;
    void MarkDirty();
    void MarkSubtree();
    // This transform is no longer all marked below, so neither are its ancestors.
    void Unmark() {
        for (Transform* t = this; t && t->m_Marked; t = t->m_Parent) t->m_Marked = false;
    }

    GameObject* m_Owner;
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    Vector3 m_LocalPosition{0.0f};
    Quaternion m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_LocalScale{1.0f};
    mutable Matrix4 m_World{1.0f};
    mutable Quaternion m_WorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool m_Dirty = true;
    mutable bool m_RotationDirty = true;
    bool m_Armed = false;
    // This transform and every descendant are dirty and not armed: a change from above has nothing
    // left to tell below here, so the walk stops. Cleared by a read of the matrix or the rotation
    // (here and up the chain read), an arming below, or a child joining.
    mutable bool m_Marked = false;
    uint64_t m_Version = 1;
    TransformListener* m_Listener = nullptr;
};

}  // namespace engine

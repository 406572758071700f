/*
 * Keeps the parent and child links and derives world matrices and rotations from local values, on
 * demand and cached. Setters write the locals and end in MarkDirty, which stamps a version and
 * marks the subtree stale; a later read climbs the parents and recomputes only what is stale.
 * World-space setters first convert their input through the parent, then follow the same path.
 * SetParent relinks two child lists and can rewrite the locals so that the world pose holds.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// Both clocks are shared by all transforms, so stamps taken from different transforms can be
// compared with each other.
static uint64_t g_TransformClock = 1;
static uint64_t g_ParentClock = 1;

void Transform::MarkDirty() {
    // The stamp is taken even when the walk below is skipped, because Version() must show every
    // change, including those made to an already marked subtree.
    m_Version = ++g_TransformClock;
    if (!m_Marked) MarkSubtree();
}

void Transform::MarkSubtree() {
    m_Dirty = true;
    m_RotationDirty = true;
    if (m_Armed) {
        // Disarmed before the call, so that a Rearm made inside the call-back is not overwritten
        // afterwards.
        m_Armed = false;
        m_Listener->OnTransformChanged(*this);
    }
    for (Transform* c : m_Children)
        if (!c->m_Marked) c->MarkSubtree();
    // Checked afresh, not assumed: a call-back may have read or re-armed something on the way.
    bool all = m_Dirty && m_RotationDirty && !m_Armed;
    for (const Transform* c : m_Children) all = all && c->m_Marked;
    m_Marked = all;
}

uint64_t Transform::Clock() { return g_TransformClock; }
uint64_t Transform::ParentClock() { return g_ParentClock; }

// A stale parent is brought up to date by the recursion, which clears its mark too. Without that,
// a later change above would stop at a marked ancestor and leave this matrix out of date.
const Matrix4& Transform::localToWorldMatrix() const {
    if (m_Dirty) {
        Matrix4 local = glm::translate(Matrix4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
                        glm::scale(Matrix4(1.0f), m_LocalScale);
        m_World = m_Parent ? m_Parent->localToWorldMatrix() * local : local;
        m_Dirty = false;
        m_Marked = false;
    }
    return m_World;
}

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& p) {
    // The locals are relative to the parent, so a world point goes through the parent's inverse
    // first; a root stores it as it is.
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    if (m_RotationDirty) {
        // Built from the quaternions alone, so scale in the world matrix cannot distort it. It has
        // its own dirty flag, as either cache can be read without the other.
        m_WorldRotation = m_Parent ? glm::normalize(m_Parent->rotation() * m_LocalRotation) : m_LocalRotation;
        m_RotationDirty = false;
        m_Marked = false;
    }
    return m_WorldRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(m_Parent ? glm::normalize(glm::inverse(m_Parent->rotation()) * q) : glm::normalize(q));
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // Both locals first, then one walk of the children to mark them (a walker sets both each frame).
    m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(p) : p;
    m_LocalRotation = glm::normalize(m_Parent ? glm::normalize(glm::inverse(m_Parent->rotation()) * q) : glm::normalize(q));
    MarkDirty();
}

Vector3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& deg) { SetRotation(math::Euler(deg)); }

void Transform::SetLocalPosition(const Vector3& p) {
    m_LocalPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    m_LocalRotation = glm::normalize(q);
    MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return math::EulerAngles(m_LocalRotation); }
void Transform::SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(math::Euler(deg)); }
void Transform::SetLocalScale(const Vector3& s) {
    m_LocalScale = s;
    MarkDirty();
}
// Multiplies the scales axis by axis and ignores rotation, so it is only approximate below a
// rotated parent with uneven scale.
Vector3 Transform::lossyScale() const { return m_Parent ? m_Parent->lossyScale() * m_LocalScale : m_LocalScale; }

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

void Transform::Translate(const Vector3& delta, Space space) {
    // Self turns the delta by the rotation but does not scale it: a delta of 1 moves one world
    // unit even on an object scaled by 2.
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDeg, Space space) {
    const Quaternion r = math::Euler(eulerDeg);
    // The order of the product picks the axes: multiplying on the right turns about the object's
    // own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(m_LocalRotation * r);
    else
        SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // The world matrix is affine (its last row is 0 0 0 1): inverting its 3 x 3 part and undoing the
    // translation is the whole inverse, at a fraction of a general 4 x 4 inverse's cost, on a call
    // every SetPosition of a child makes.
    const Matrix4& m = localToWorldMatrix();
    return glm::inverse(glm::mat3(m)) * (p - Vector3(m[3]));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == m_Parent || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose has to be read while the old parent is still linked; after the relink a stale
    // cache would be rebuilt through the new one.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    if (m_Parent) {
        auto& sib = m_Parent->m_Children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    m_Parent = newParent;
    if (m_Parent) {
        m_Parent->m_Children.push_back(this);
        // What joins may be clean or armed below.
        if (!m_Marked) m_Parent->Unmark();
    }
    if (worldPositionStays) {
        m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(wp) : wp;
        m_LocalRotation = m_Parent ? glm::normalize(glm::inverse(m_Parent->rotation()) * wr) : wr;
        const Vector3 ps = m_Parent ? m_Parent->lossyScale() : Vector3(1.0f);
        // A world scale of 2 under a parent scale of 4 gives a local 0.5. Where the parent's scale
        // is 0 there is nothing to divide by, so the world value is kept.
        m_LocalScale = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                               ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    ++g_ParentClock;
    MarkDirty();
    // Comes last, so the owner is told once links, locals and version stamps agree.
    m_Owner->OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : m_Children) {
        if (c->m_Owner->name == head) {
            if (slash == std::string_view::npos) return c;
            // A failed search below one match goes on to the next sibling of the same name: for
            // "a/b", a second "a" is tried if the first has no "b".
            if (Transform* t = c->Find(path.substr(slash + 1))) return t;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform itself, so it counts as its own child; SetParent relies on the walk
    // to refuse cycles.
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return *t;
}

int Transform::GetSiblingIndex() const {
    // A root has no sibling list here to search, so it reports 0.
    if (!m_Parent) return 0;
    const auto& s = m_Parent->m_Children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace engine

/*
 * Turns a stick axis into one step per frame: Axis picks and limits the input, MoveDirection makes
 * it a ground direction, and Update moves along the mesh if EnsureOnMesh can place the character,
 * or freely if not. m_Ref and m_Pos carry the place on the mesh between frames and hold only for
 * the generation in m_Generation. Report passes the speed on in frames without input too, so the
 * animation comes to rest.
 */
#include "engine/locomotion/PlayerLocomotion.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"

namespace engine {

namespace {
// Found further than this from m_LastWritten, the object was moved by other code and is placed on
// the mesh anew.
constexpr float kMovedByHand = 1e-4f;
constexpr float kPlaceReach = 2.0f;
constexpr float kNoInput = 1e-3f;
}  // namespace

void PlayerLocomotion::Awake() {
    m_Animator = gameObject().GetComponentInChildren<Animator>(true);
}

Vector2 PlayerLocomotion::Axis() const {
    Vector2 a = inputAxis;
    if (const Joystick* stick = joystick.Get())
        if (stick->isActiveAndEnabled() && glm::length(stick->axisValue) >= kNoInput) a = stick->axisValue;
    const float len = glm::length(a);
    // Shortens only long input, so diagonals are no faster and partial pushes stay partial: (1, 1)
    // becomes about (0.71, 0.71), while (0.5, 0) is unchanged.
    if (len > 1.0f) a /= len;
    return a;
}

Vector3 PlayerLocomotion::MoveDirection(const Vector2& axis) const {
    Vector3 fwd(0, 0, 1);
    if (GameObject* cam = cameraObject.Get()) {
        const Transform& ct = cam->transform();
        Vector3 f = ct.forward();
        f.y = 0.0f;
        // Looking straight down, the top of the view is what "forward" means.
        if (glm::length(f) < 1e-4f) f = Vector3(ct.up().x, 0.0f, ct.up().z);
        if (glm::length(f) >= 1e-4f) fwd = glm::normalize(f);
    }
    // Up cross forward gives right in this order: (0,1,0) x (0,0,1) = (1,0,0). Swapping the
    // operands would mirror the controls.
    const Vector3 right = glm::cross(Vector3(0, 1, 0), fwd);
    return right * axis.x + fwd * axis.y;
}

bool PlayerLocomotion::EnsureOnMesh() {
    NavMeshSystem* sys = NavMeshSystem::Current();
    const NavMeshData* data = sys ? sys->Data() : nullptr;
    if (!data) {
        m_Generation = 0;
        return false;
    }
    const Vector3 here = transform().position();
    if (m_Generation == sys->Generation() && glm::distance(here, m_LastWritten) <= kMovedByHand) return true;
    // Cleared before the search, so a failed one leaves the character marked as off the mesh and
    // the next moving frame tries again.
    m_Generation = 0;
    Vector3 nearest;
    if (!data->FindNearestWide(here - Vector3(0, baseOffset, 0), kPlaceReach, m_Ref, nearest)) return false;
    m_Pos = nearest;
    m_LastWritten = here;
    m_Generation = sys->Generation();
    return true;
}

void PlayerLocomotion::Update() {
    const Vector2 axis = Axis();
    const float dt = Time::deltaTime();
    // Also keeps a zero time step from reaching the division by dt below.
    if (glm::length(axis) < kNoInput || dt <= 0.0f) {
        m_Speed = 0.0f;
        m_Velocity = Vector3(0.0f);
        Report();
        return;
    }
    const Vector3 dir = MoveDirection(axis);
    Transform& t = transform();
    const Vector3 before = t.position();
    Vector3 after = before + dir * (moveSpeed * dt);
    if (EnsureOnMesh()) {
        Vector3 moved;
        const dtPolyRef ref =
            NavMeshSystem::Current()->Data()->MoveAlongSurface(m_Ref, m_Pos, m_Pos + dir * (moveSpeed * dt), moved);
        // A zero reference means the move failed; m_Ref and m_Pos then keep their last good
        // values.
        if (ref) {
            m_Ref = ref;
            m_Pos = moved;
        }
        after = m_Pos + Vector3(0, baseOffset, 0);
    }
    t.SetPosition(after);
    if (glm::length(dir) > 1e-4f)
        t.SetRotation(math::RotateTowards(t.rotation(), math::LookRotation(dir), std::max(turnSpeed, 0.0f) * dt));
    // Read back from the transform, so rounding in it is not taken for a move by other code.
    m_LastWritten = t.position();
    // Taken from the distance really covered, so walking straight against a mesh edge reports
    // about 0 and not moveSpeed.
    m_Velocity = (after - before) / dt;
    m_Speed = glm::length(Vector3(m_Velocity.x, 0.0f, m_Velocity.z));
    Report();
}

void PlayerLocomotion::Report() {
    if (Animator* anim = m_Animator.Get())
        if (anim->HasParameter("Speed")) anim->SetFloat("Speed", m_Speed);
}

}  // namespace engine

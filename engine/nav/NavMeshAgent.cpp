/*
 * Walks an object over the navigation mesh. SetDestination only records a request; the Update of a
 * later frame turns it into a polygon corridor through ComputePath, and further updates walk its
 * straightened corners step by step. The corridor and m_Pos belong to the mesh generation in
 * m_Generation, where 0 means not placed, so EnsureOnMesh has to succeed before they are used.
 * Whatever changes the corridor must clear m_CornersFresh, or the next step follows old corners.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr float kMovedByHand = 1e-4f;  // further than this from where the agent left it
constexpr float kPlaceReach = 2.0f;    // how far off the mesh an object may stand and still be placed
constexpr float kCreepSpeed = 0.25f;   // braking never drops below this before the stop, so it is reached
}  // namespace

NavMeshAgent::NavMeshAgent() : m_Corridor(std::make_unique<dtPathCorridor>()) {
    // The corridor needs its polygon buffer before the first reset or setCorridor.
    m_Corridor->init(NavMeshData::kMaxPathPolys);
}

NavMeshAgent::~NavMeshAgent() = default;

// Ties the agent to the nearest mesh point but leaves the object's transform alone; Warp and
// Update write that. The generation is zeroed first, so each failing return leaves the agent
// marked as off the mesh.
bool NavMeshAgent::Place(const Vector3& position) {
    NavMeshSystem* sys = NavMeshSystem::Current();
    const NavMeshData* data = sys ? sys->Data() : nullptr;
    m_Generation = 0;
    if (!data) return false;
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!data->FindNearestWide(position - Vector3(0, baseOffset, 0), kPlaceReach, ref, nearest)) return false;
    m_Corridor->reset(ref, &nearest.x);
    m_CornersFresh = false;
    m_Pos = nearest;
    m_Generation = sys->Generation();
    return true;
}

// Places the agent again when the mesh was replaced or other code moved the object; otherwise it
// costs only a comparison.
bool NavMeshAgent::EnsureOnMesh() {
    NavMeshSystem* sys = NavMeshSystem::Current();
    if (!sys || !sys->Data()) {
        m_Generation = 0;
        return false;
    }
    const Vector3 here = transform().position();
    const bool stale = m_Generation != sys->Generation();
    if (!stale && glm::distance(here, m_LastWritten) <= kMovedByHand) return true;
    const bool hadPath = m_HasPath;
    if (!Place(here)) {
        // The path is dropped but a pending request stays, so it is still served once the object
        // is back within reach of a mesh.
        m_HasPath = false;
        m_Remaining = 0.0f;
        m_Velocity = Vector3(0.0f);
        return false;
    }
    m_LastWritten = here;
    // A pending request is newer than the old destination and must not be overwritten by it.
    if (hadPath && !m_PathPending) {
        // Carry on to the same destination from where the object was put.
        m_Requested = m_Destination;
        ComputePath();
    }
    return true;
}

bool NavMeshAgent::isOnNavMesh() {
    return EnsureOnMesh();
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!EnsureOnMesh()) {
        // Warns once per agent, since AILocomotion sends its target again each frame while there
        // is no path.
        if (!m_WarnedOffMesh)
            Log::Warning("NavMeshAgent: \"" + gameObject().name + "\" is not on a navigation mesh; it cannot move");
        m_WarnedOffMesh = true;
        return false;
    }
    m_Requested = target;
    m_PathPending = true;
    // Planning waits for a later frame, so several calls in one frame cost a single search, for
    // the last target.
    m_RequestFrame = Time::frameCount();
    return true;
}

Vector3 NavMeshAgent::destination() const {
    if (m_PathPending) return m_Requested;
    return m_HasPath ? m_Destination : m_Pos;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    // Comes before placing, so the path is gone even when Warp returns false.
    ResetPath();
    if (!Place(position)) return false;
    transform().SetPosition(m_Pos + Vector3(0, baseOffset, 0));
    m_LastWritten = transform().position();
    return true;
}

void NavMeshAgent::ResetPath() {
    m_PathPending = false;
    m_HasPath = false;
    m_Remaining = 0.0f;
    m_Speed = 0.0f;
    m_Velocity = Vector3(0.0f);
    m_PathStatus = NavMeshPathStatus::PathInvalid;
    // Shrinks the corridor to the polygon under the agent. With generation 0 the stored polygon
    // belongs to no current mesh, so it is left alone.
    if (m_Generation != 0) m_Corridor->reset(m_Corridor->getFirstPoly(), &m_Pos.x);
    m_CornersFresh = false;
}

void NavMeshAgent::OnDisable() {
    ResetPath();
    // Forces a new placement at the next use, as the object or the mesh may change while the agent
    // is disabled.
    m_Generation = 0;
}

// Call only after EnsureOnMesh or Place succeeded: the system and its data are used here without a
// null check, and the search starts from the corridor's first polygon.
void NavMeshAgent::ComputePath() {
    m_PathPending = false;
    const NavMeshData* data = NavMeshSystem::Current()->Data();
    std::vector<dtPolyRef> polys;
    Vector3 end;
    bool partial = false;
    if (!data->FindPolygonPath(m_Corridor->getFirstPoly(), m_Pos, m_Requested, polys, end, partial)) {
        ResetPath();
        return;
    }
    m_Corridor->setCorridor(&end.x, polys.data(), static_cast<int>(polys.size()));
    m_CornersFresh = false;
    // The end of the path found, which for a partial path is not the requested point.
    m_Destination = end;
    m_HasPath = true;
    m_PathStatus = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    Vector3 steer;
    // Measured at once, so that whoever sees the request finished does not read the previous
    // path's distance.
    m_Remaining = Corners(steer);
}

// Length of the straightened path from the agent to the end; keeps the corners for the step.
float NavMeshAgent::Corners(Vector3& steer) {
    // ComputePath and the step after it in the same Update share one corner search this way.
    if (m_CornersFresh) {
        steer = m_CornerSteer;
        return m_CornerLength;
    }
    m_CornerLength = FindCorners(m_CornerSteer);
    m_CornersFresh = true;
    steer = m_CornerSteer;
    return m_CornerLength;
}

float NavMeshAgent::FindCorners(Vector3& steer) {
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    const NavMeshData* data = NavMeshSystem::Current()->Data();
    m_CornerCount = m_Corridor->findCorners(m_CornerPts, flags, refs, kMaxCorners, data->Query(), data->Filter());
    const int n = m_CornerCount;
    // Without corners the straight line to the destination stands in for the path.
    if (n == 0) {
        steer = m_Destination;
        return glm::distance(m_Pos, m_Destination);
    }
    // Adds up the legs: from the origin, corners at (3,0,0) and (3,0,4) give 3 + 4 = 7.
    float sum = 0.0f;
    Vector3 prev = m_Pos;
    for (int i = 0; i < n; ++i) {
        const Vector3 c = Corner(i);
        sum += glm::distance(prev, c);
        prev = c;
    }
    // More corners than the buffer holds: the rest is at least the straight line to the end.
    if (!(flags[n - 1] & DT_STRAIGHTPATH_END)) sum += glm::distance(prev, m_Destination);
    steer = Corner(0);
    return sum;
}

void NavMeshAgent::Update() {
    if (!EnsureOnMesh()) {
        m_Velocity = Vector3(0.0f);
        return;
    }
    if (m_PathPending && Time::frameCount() > m_RequestFrame) ComputePath();
    if (!m_HasPath) {
        m_Speed = 0.0f;
        m_Velocity = Vector3(0.0f);
        return;
    }
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;

    Vector3 steer;
    const float remaining = Corners(steer);
    m_SteeringTarget = steer;
    m_Remaining = remaining;
    // Checked after the distance and steering target are refreshed, and the path is kept, so
    // clearing isStopped continues the same walk from speed 0.
    if (isStopped) {
        m_Speed = 0.0f;
        m_Velocity = Vector3(0.0f);
        return;
    }

    float wanted = std::max(speed, 0.0f);
    if (remaining <= stoppingDistance) {
        wanted = 0.0f;
    } else if (autoBraking && acceleration > 0.0f) {
        // The speed from which constant braking stops in the distance left, v = sqrt(2ad): with
        // acceleration 8 and 1 m to go, that is 4 m/s.
        const float brake = std::sqrt(2.0f * acceleration * (remaining - stoppingDistance));
        // The inner min keeps the creep speed from raising a slower agent: one with speed 0.1
        // stays at 0.1.
        wanted = std::min(wanted, std::max(brake, std::min(kCreepSpeed, wanted)));
    }
    // An acceleration of zero or less means speed changes take effect at once.
    m_Speed = acceleration > 0.0f ? math::MoveTowards(m_Speed, wanted, acceleration * dt) : wanted;
    // Capped at the remaining path, so a long frame does not carry the agent past the end.
    const float step = std::min(m_Speed * dt, remaining);
    if (step <= 0.0f) {
        m_Velocity = Vector3(0.0f);
        return;
    }

    // Walk the step along the corners, so a turn is taken where the path bends.
    Vector3 p = m_Pos;
    // With a step of 5 and the first corner 3 away, p moves to that corner and the other 2 go
    // along the next leg.
    float left = step;
    for (int i = 0; i < m_CornerCount && left > 0.0f; ++i) {
        const Vector3 c = Corner(i);
        const float d = glm::distance(p, c);
        if (d >= left) {
            p += (c - p) * (left / d);
            left = 0.0f;
        } else {
            p = c;
            left -= d;
        }
    }
    if (m_CornerCount == 0) p = math::MoveTowards(p, m_Destination, step);

    const NavMeshData* data = NavMeshSystem::Current()->Data();
    const Vector3 before = m_Pos;
    // The step changes the corridor, so the next frame has to find its corners from the new
    // position.
    m_CornersFresh = false;
    // The corridor keeps the move on the mesh and may end elsewhere than p, so the position is
    // read back from it.
    if (m_Corridor->movePosition(&p.x, data->Query(), data->Filter())) {
        const float* q = m_Corridor->getPos();
        m_Pos = Vector3(q[0], q[1], q[2]);
    }
    m_Velocity = (m_Pos - before) / dt;
    m_Remaining = std::max(0.0f, remaining - glm::distance(before, m_Pos));
    // A step meant to reach the end is measured against the destination itself, so a move that was
    // cut short is not reported as arrived.
    if (remaining - step <= 1e-4f) m_Remaining = glm::distance(m_Pos, m_Destination);

    Transform& t = transform();
    const Vector3 placed = m_Pos + Vector3(0, baseOffset, 0);
    const Vector3 flat(m_Velocity.x, 0.0f, m_Velocity.z);
    // Without horizontal movement there is no direction to face, so the rotation is kept.
    if (updateRotation && glm::length(flat) > 1e-3f)
        t.SetPositionAndRotation(
            placed, math::RotateTowards(t.rotation(), math::LookRotation(flat), std::max(angularSpeed, 0.0f) * dt));
    else
        t.SetPosition(placed);
    // Read back so that the next EnsureOnMesh compares with what the transform really holds.
    m_LastWritten = t.position();
}

}  // namespace engine

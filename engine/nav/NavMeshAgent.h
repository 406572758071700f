#pragma once
#include <DetourNavMesh.h>

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

class dtPathCorridor;

namespace engine {

// Walks its object along the navigation mesh to a destination, in scaled time. The path is worked
// out on the frame after SetDestination (pathPending until then); the agent then follows the
// string-pulled path, speeding up and braking with `acceleration`, turning towards its motion, and
// never leaves the mesh. Moving the object by hand (or warping it) puts the agent where the object
// now stands; a destination it had is then planned again from there.
class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;           // m/s
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;    // m/s²; 0 or less changes speed at once
    float stoppingDistance = 0.0f;
    bool autoBraking = true;  // slow down so as to stop at the destination
    bool updateRotation = true;
    bool isStopped = false;   // halts the agent where it stands; the path is kept
    float baseOffset = 0.0f;  // height of the object's origin above the mesh

    // Asks for a path to `target`; an unreachable point, or one off the mesh, is replaced by the
    // nearest point the agent can reach. False when the agent is not on a navigation mesh.
    bool SetDestination(const Vector3& target);
    // Where the agent is going: the point asked for while the path is pending, else the path's end.
    Vector3 destination() const;
    bool pathPending() const { return m_PathPending; }
    bool hasPath() const { return m_HasPath; }
    NavMeshPathStatus pathStatus() const { return m_PathStatus; }
    // Distance left along the current path (0 while there is none).
    float remainingDistance() const { return m_Remaining; }
    Vector3 velocity() const { return m_Velocity; }
    // The next corner the agent heads for.
    Vector3 steeringTarget() const { return m_SteeringTarget; }
    bool isOnNavMesh();
    // Puts the agent on the mesh at the point nearest to `position` and drops its path.
    bool Warp(const Vector3& position);
    void ResetPath();

    void OnDisable() override;
    void Update() override;

private:
    bool EnsureOnMesh();
    bool Place(const Vector3& position);
    void ComputePath();
    float Corners(Vector3& steer);
    float FindCorners(Vector3& steer);
    Vector3 Corner(int i) const { return Vector3(m_CornerPts[i * 3], m_CornerPts[i * 3 + 1], m_CornerPts[i * 3 + 2]); }

    static constexpr int kMaxCorners = 32;
    float m_CornerPts[kMaxCorners * 3] = {};
    int m_CornerCount = 0;
    // The corners (and their length and first one) still hold while neither the corridor nor the
    // agent's place on it changed: a stopped or arrived agent asks for them every frame.
    bool m_CornersFresh = false;
    float m_CornerLength = 0.0f;
    Vector3 m_CornerSteer{0.0f};

    std::unique_ptr<dtPathCorridor> m_Corridor;
    uint64_t m_Generation = 0;  // of the mesh the corridor belongs to; 0 = not placed
    Vector3 m_Pos{0.0f};        // on the mesh
    Vector3 m_LastWritten{0.0f};
    Vector3 m_Requested{0.0f};
    Vector3 m_Destination{0.0f};
    Vector3 m_Velocity{0.0f};
    Vector3 m_SteeringTarget{0.0f};
    float m_Speed = 0.0f;
    float m_Remaining = 0.0f;
    uint64_t m_RequestFrame = 0;
    bool m_PathPending = false;
    bool m_HasPath = false;
    bool m_WarnedOffMesh = false;
    NavMeshPathStatus m_PathStatus = NavMeshPathStatus::PathInvalid;
};

}  // namespace engine

#pragma once
#include <DetourNavMesh.h>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class GameObject;
class Joystick;

// Moves the player's character from a stick axis (a partial push walks slower): up on the stick is away from the camera
// (its yaw only), right is the camera's right. The character turns to face where it goes and slides along the
// navigation mesh's edges instead of leaving it; with no input it stands still. Without a navigation mesh it moves
// freely on its own height.
class PlayerLocomotion : public Component {
public:
    Ref<GameObject> cameraObject;
    // The on-screen stick; while it is active and pushed, its axis drives the character.
    Ref<Joystick> joystick;
    // A stick set directly (keys, bots, tests), used while the joystick is not pushed: x right, y up,
    // within the unit circle (longer input is shortened).
    Vector2 inputAxis{0.0f, 0.0f};
    float moveSpeed = 3.0f;    // m/s at full stick
    float turnSpeed = 720.0f;  // degrees per second
    float baseOffset = 0.0f;   // height of the object's origin above the mesh

    bool isMoving() const { return m_Speed > 1e-3f; }
    // Ground speed in m/s: what the animator is given as "Speed".
    float AnimationSpeed() const { return m_Speed; }
    Vector3 velocity() const { return m_Velocity; }

    void Awake() override;
    void Update() override;

private:
    Vector2 Axis() const;
    Vector3 MoveDirection(const Vector2& axis) const;
    bool EnsureOnMesh();
    void Report();

    Ref<Animator> m_Animator;
    dtPolyRef m_Ref = 0;
    uint64_t m_Generation = 0;  // of the mesh m_Ref belongs to; 0 = not on one
    Vector3 m_Pos{0.0f};
    Vector3 m_LastWritten{0.0f};
    Vector3 m_Velocity{0.0f};
    float m_Speed = 0.0f;
};

}  // namespace engine

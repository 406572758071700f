/*
 * Picks the main camera and converts between world space and reference-frame screen points. Both
 * conversions use one cached matrix, which is rebuilt when the transform's version or a lens field
 * differs from the last use.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Camera* Camera::main() {
    if (!Engine::Exists()) return nullptr;
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    Engine::Get().ForEachObjectOfType<Camera>([&](Camera* c) {
        if (!c->enabled()) return;
        // The strict comparison keeps the first camera visited when depths are equal.
        if (!any || c->depth > any->depth) any = c;
        if (c->gameObject().CompareTag("MainCamera") && (!tagged || c->depth > tagged->depth)) tagged = c;
    });
    return tagged ? tagged : any;
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    Vector3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Matrix4 Camera::ProjectionMatrix(float aspectRatio) const {
    // The clamps keep near above zero and far beyond near, since the projection divides by their
    // difference.
    float nearZ = std::max(nearClipPlane, 1e-4f);
    float farZ = std::max(farClipPlane, nearZ * 1.001f);
    return glm::perspectiveLH_NO(fieldOfView * math::Deg2Rad, aspectRatio, nearZ, farZ);
}

const Matrix4& Camera::ViewProjection() const {
    const uint64_t v = transform().Version();
    // Fields are public and give no notice of changes, so they are compared here. The eye, forward
    // and tangent must be refreshed together with the matrix.
    if (v != m_ViewVersion || m_ViewLens[0] != fieldOfView || m_ViewLens[1] != nearClipPlane ||
        m_ViewLens[2] != farClipPlane) {
        m_ViewProjection = ProjectionMatrix() * ViewMatrix();
        m_Eye = transform().position();
        m_Forward = transform().forward();
        m_TanHalfFov = std::tan(fieldOfView * 0.5f * math::Deg2Rad);
        m_ViewVersion = v;
        m_ViewLens[0] = fieldOfView;
        m_ViewLens[1] = nearClipPlane;
        m_ViewLens[2] = farClipPlane;
    }
    return m_ViewProjection;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 clip = ViewProjection() * Vector4(world, 1.0f);
    float w = clip.w;
    // Avoids dividing by zero for points level with the eye, while keeping the sign of w.
    if (std::fabs(w) < 1e-6f) w = w < 0 ? -1e-6f : 1e-6f;
    float nx = clip.x / w, ny = clip.y / w;
    // Relies on the ViewProjection() call above having refreshed m_Eye and m_Forward.
    float dist = glm::dot(world - m_Eye, m_Forward);
    return {(nx * 0.5f + 0.5f) * kReferenceWidth, (ny * 0.5f + 0.5f) * kReferenceHeight, dist};
}

void Camera::ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const {
    float nx = screen.x / kReferenceWidth * 2.0f - 1.0f;
    float ny = screen.y / kReferenceHeight * 2.0f - 1.0f;
    Matrix4 inv = glm::inverse(ViewProjection());
    // Depth runs from -1 at the near plane to 1 at the far plane, so the ray starts on the near
    // plane and not at the eye.
    Vector4 a = inv * Vector4(nx, ny, -1.0f, 1.0f);
    Vector4 b = inv * Vector4(nx, ny, 1.0f, 1.0f);
    Vector3 pa = Vector3(a) / a.w, pb = Vector3(b) / b.w;
    origin = pa;
    direction = glm::normalize(pb - pa);
}

}  // namespace engine

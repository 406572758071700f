#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A view into the scene. Screen points are in the 1280 x 720 reference frame, origin bottom left, y up.
class Camera : public Component {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000.0f;
    int depth = 0;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Clears to the scene's sky colour (RenderSettings) instead of backgroundColor.
    bool clearToSky = true;

    // The enabled camera with the highest depth tagged "MainCamera", else the enabled one with the
    // highest depth; null when there is none.
    static Camera* main();

    float aspect() const { return kReferenceWidth / kReferenceHeight; }
    // Left-handed: +Z forward, as the scene's transforms are.
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix(float aspectRatio) const;
    Matrix4 ProjectionMatrix() const { return ProjectionMatrix(aspect()); }

    // x, y in reference pixels (y up); z is the distance in front of the camera (negative: behind).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // A ray from the camera through a reference-frame screen point: origin and unit direction.
    void ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const;

    // The tangent of half the vertical field of view, kept with the view.
    float TanHalfFov() const {
        ViewProjection();
        return m_TanHalfFov;
    }

private:
    // Projection times view for the reference aspect (and the eye, its forward and the lens's
    // tangent), made again only when the camera moved or its lens changed: world-space canvases ask
    // for it many times a frame.
    const Matrix4& ViewProjection() const;
    mutable Matrix4 m_ViewProjection{1.0f};
    mutable Vector3 m_Eye{0.0f}, m_Forward{0.0f, 0.0f, 1.0f};
    mutable float m_TanHalfFov = 0.0f;
    mutable uint64_t m_ViewVersion = 0;
    mutable float m_ViewLens[3] = {0.0f, 0.0f, 0.0f};
};

}  // namespace engine

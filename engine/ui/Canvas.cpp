/*
 * Works out where a canvas lies on screen and how large a layout unit is there. Overlay canvases
 * get fixed answers; world-space ones go from camera to screen point, then to a scale from the
 * depth, then to a rectangle centred on the point. Inside an open LayoutMemo scope the camera and
 * point are kept on the canvas and reused.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutMemo.h"

namespace engine {

namespace {

Camera* FindViewCamera(const Ref<Camera>& own) {
    // A world-space panel is seen through the camera that draws: its own camera while that one is
    // on, else the main one (a monster's camera that took over the view).
    if (Camera* c = own.Get(); c && c->isActiveAndEnabled()) return c;
    return LayoutMemo::MainCamera();
}

Vector3 PointOn(const Camera* cam, const Transform& t) {
    // With no camera the depth is -1, which reads as behind the view.
    if (!cam) return {0.0f, 0.0f, -1.0f};
    return cam->WorldToScreenPoint(t.position());
}

}  // namespace

Camera* Canvas::ViewCamera() const {
    const uint64_t memo = LayoutMemo::Current();
    if (memo == 0) return FindViewCamera(worldCamera);
    // Scope numbers differ from one scope to the next, so a camera and point stored in an earlier
    // scope are looked up again here.
    if (m_MemoScope != memo) {
        m_MemoScope = memo;
        m_MemoCamera = FindViewCamera(worldCamera);
        m_MemoPoint = PointOn(m_MemoCamera, transform());
    }
    return m_MemoCamera;
}

Vector3 Canvas::ScreenPoint() const {
    // Must come before the memo is read: this call is what fills m_MemoPoint for the open scope.
    Camera* cam = ViewCamera();
    if (LayoutMemo::Current() != 0) return m_MemoPoint;
    return PointOn(cam, transform());
}

bool Canvas::IsVisible() const {
    if (!isActiveAndEnabled()) return false;
    if (renderMode != RenderMode::WorldSpace) return true;
    Camera* cam = ViewCamera();
    return cam && ScreenPoint().z > cam->nearClipPlane;
}

float Canvas::ScreenScale() const {
    if (renderMode != RenderMode::WorldSpace) return 1.0f;
    Camera* cam = ViewCamera();
    if (!cam || pixelsPerUnit <= 0.0f) return 0.0f;
    return ScaleAt(cam, ScreenPoint().z);
}

float Canvas::ScaleAt(const Camera* cam, float distance) const {
    if (!cam || pixelsPerUnit <= 0.0f) return 0.0f;
    if (distance <= cam->nearClipPlane) return 0.0f;
    // Screen pixels one metre covers at that distance, for the camera's vertical field of view.
    float halfFov = cam->TanHalfFov();
    if (halfFov <= 0.0f) return 0.0f;
    // At distance 10 with a half-angle tangent of 0.5 this is 720 / (2 * 10 * 0.5) = 72 pixels per
    // metre; at object scale 1 and 100 units per metre, a unit covers 0.72 pixels.
    float pixelsPerMetre = kReferenceHeight / (2.0f * distance * halfFov);
    return pixelsPerMetre * transform().lossyScale().x / pixelsPerUnit;
}

Rect Canvas::RectAt(const Camera* cam, const Vector3& p) const {
    // A scale of 0 (no camera, or too near) gives a rectangle of no size.
    Vector2 size = worldSize * pixelsPerUnit * ScaleAt(cam, p.z);
    return {p.x - size.x * 0.5f, p.y - size.y * 0.5f, size.x, size.y};
}

Rect Canvas::ScreenRect() const {
    if (renderMode != RenderMode::WorldSpace) return {0.0f, 0.0f, kReferenceWidth, kReferenceHeight};
    Camera* cam = ViewCamera();
    return RectAt(cam, ScreenPoint());
}

Rect Canvas::ScreenRectThrough(const Camera* cam) const {
    if (renderMode != RenderMode::WorldSpace) return {0.0f, 0.0f, kReferenceWidth, kReferenceHeight};
    return RectAt(cam, PointOn(cam, transform()));
}

Canvas* Canvas::RootCanvas() const {
    // Starts at this canvas and climbs to the top without stopping at the first match, so the last
    // canvas found is the outermost.
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

}  // namespace engine

#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };

// The root of a widget tree. Overlay canvases fill the 1280 x 720 reference frame; a world-space
// canvas is a panel of `worldSize` metres at its object's position, seen through `worldCamera`
// (the main camera when empty) and always facing the screen.
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    // Higher draws on top and takes touches first.
    int sortingOrder = 0;
    // World space only: the panel's size in metres and the layout units per metre.
    Vector2 worldSize{2.0f, 0.5f};
    float pixelsPerUnit = 100.0f;

    // The camera a world-space canvas is seen through, or null.
    Camera* ViewCamera() const;
    // Whether the canvas shows at all: enabled, active, and (world space) in front of its camera.
    bool IsVisible() const;
    // The canvas's rectangle on screen.
    Rect ScreenRect() const;
    // The same seen through `cam` (what ViewCamera gives), worked out afresh: for a canvas just moved,
    // without looking for the camera again.
    Rect ScreenRectThrough(const Camera* cam) const;
    // Screen pixels per layout unit: 1 for overlay canvases, shrinking with distance in world space.
    float ScreenScale() const;
    // World space: where the canvas's centre lands on screen; z is the distance in front of the camera.
    Vector3 ScreenPoint() const;
    // The outermost canvas above (or on) this one: the one whose sorting order counts.
    Canvas* RootCanvas() const;

private:
    float ScaleAt(const Camera* cam, float distance) const;
    Rect RectAt(const Camera* cam, const Vector3& point) const;
    // The camera and screen point found inside the open LayoutMemo scope of that number.
    mutable uint64_t m_MemoScope = 0;
    mutable Camera* m_MemoCamera = nullptr;
    mutable Vector3 m_MemoPoint{0.0f};
};

}  // namespace engine

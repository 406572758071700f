/*
 * Keeps a text label at a character's head and turned like the camera that views it. Place runs in
 * LateUpdate and uses the same world point and camera lookup as the screen queries.
 */
#include "engine/ui/NameTag.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace engine {

void NameTag::SetText(std::string value) {
    if (Text* t = text.Get()) t->text = std::move(value);
}

std::string NameTag::GetText() const {
    const Text* t = text.Get();
    return t ? t->text : std::string();
}

Camera* NameTag::ViewCamera() const {
    if (Camera* c = camera.Get()) return c;
    // Climbs from the tag itself; a canvas with no camera set is passed over and the search goes
    // on above it.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>())
            if (Camera* c = canvas->worldCamera.Get()) return c;
    return Camera::main();
}

Vector3 NameTag::WorldPoint() const {
    // The offset is added along the world axes, so it does not turn with the head.
    if (GameObject* h = head.Get()) return h->transform().position() + headOffset;
    return transform().position();
}

Vector3 NameTag::ScreenPoint() const {
    Camera* cam = ViewCamera();
    if (!cam) return {0.0f, 0.0f, -1.0f};
    return cam->WorldToScreenPoint(WorldPoint());
}

bool NameTag::IsOnScreen() const {
    if (!isActiveAndEnabled()) return false;
    Camera* cam = ViewCamera();
    if (!cam) return false;
    Vector3 p = ScreenPoint();
    // Tests the tag's point, not its text area; points exactly on the frame's edges count as on
    // screen.
    return p.z > cam->nearClipPlane && p.x >= 0.0f && p.x <= Canvas::kReferenceWidth && p.y >= 0.0f &&
           p.y <= Canvas::kReferenceHeight;
}

void NameTag::Place() {
    // Without a head, WorldPoint is the tag's own position, so there is nothing to move.
    if (head.Get()) transform().SetPosition(WorldPoint());
    // Turned as the camera is, so the text reads upright and square to the view.
    if (Camera* cam = ViewCamera()) transform().SetRotation(cam->transform().rotation());
}

void NameTag::LateUpdate() { Place(); }

}  // namespace engine

#include "game/shell/DragRotateImage.h"

#include <glm/geometric.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

const bool kRegistered = [] {
    // The widget fields come from the drag surface, which may not be declared yet at this point of
    // start-up; declaring the UI types again is harmless (a declaration starts afresh).
    if (!ComponentRegistry::Find(typeid(DragSurface))) RegisterUIComponents();
    ComponentRegistry::Declare<DragRotateImage>("DragRotateImage")
        .Inherit<DragSurface>()
        .Object("player", &DragRotateImage::player)
        .Float("rotationSpeed", &DragRotateImage::rotationSpeed)
        .Float("maxRotationX", &DragRotateImage::maxRotationX)
        .Float("minRotationX", &DragRotateImage::minRotationX)
        .Bool("followFinger", &DragRotateImage::followFinger);
    return true;
}();

// Normalized blend towards `to`, along the shorter way round.
Quaternion BlendTowards(const Quaternion& from, Quaternion to, float t) {
    if (glm::dot(from, to) < 0.0f) to = -to;
    Quaternion q = from + (to - from) * t;
    float len = glm::length(q);
    return len > 1e-6f ? q / len : to;
}

}  // namespace

void DragRotateImage::Start() {
    DragSurface::Start();
    // Taken once: a model set later turns about this same start.
    if (GameObject* p = player.Get()) initialRotation = p->transform().rotation();
}

void DragRotateImage::OnPointerDown(const PointerEventData& e) {
    lastDragPosition = e.position;
    DragSurface::OnPointerDown(e);
}

void DragRotateImage::OnDrag(const PointerEventData& e) {
    const Vector2 delta = (e.position - lastDragPosition) * sensitivity;
    lastDragPosition = e.position;
    if (followFinger)
        Turn(delta.x * rotationSpeed, -delta.y * rotationSpeed);
    else
        Turn(-delta.x * rotationSpeed, delta.y * rotationSpeed);
    DragSurface::OnDrag(e);
}

void DragRotateImage::Turn(float yawDegrees, float pitchDegrees) {
    // Looking around starts from where a newly given model stands, not from a turn that went before.
    if (followFinger && player.Get() != m_LookModel.Get()) {
        m_LookModel = player;
        if (GameObject* p = player.Get()) initialRotation = p->transform().rotation();
        currentRotationX = currentRotationY = 0.0f;
    }
    currentRotationX += pitchDegrees;
    // Lower bound first, then upper: limits set the wrong way round still give a fixed tilt.
    if (currentRotationX < minRotationX)
        currentRotationX = minRotationX;
    else if (currentRotationX > maxRotationX)
        currentRotationX = maxRotationX;
    currentRotationY += yawDegrees;
    Apply();
}

void DragRotateImage::Apply() {
    GameObject* p = player.Get();
    if (!p) return;
    Quaternion target = initialRotation * math::Euler(currentRotationX, currentRotationY, 0.0f);
    if (followFinger) {
        p->transform().SetRotation(target);
        return;
    }
    float weight = math::Clamp01(Time::deltaTime() * rotationSpeed);
    p->transform().SetRotation(BlendTowards(p->transform().rotation(), target, weight));
}

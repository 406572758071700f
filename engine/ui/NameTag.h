#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace engine {

class Camera;
class Text;

// A label over a character's head: sits on a world-space canvas, follows `head` (plus headOffset;
// without a head it stays where its parent puts it) and turns to face the camera.
class NameTag : public Component {
public:
    Ref<Text> text;
    Ref<GameObject> head;
    Vector3 headOffset{0.0f, 0.0f, 0.0f};
    // The camera it faces; empty: its canvas's camera, else the main camera.
    Ref<Camera> camera;

    void SetText(std::string value);
    std::string GetText() const;
    Camera* ViewCamera() const;
    // The world point the tag sits at.
    Vector3 WorldPoint() const;
    // Where the tag shows on screen (reference frame); z is the distance in front of the camera,
    // negative behind it.
    Vector3 ScreenPoint() const;
    // Active, and in front of its camera.
    bool IsOnScreen() const;

    void LateUpdate() override;
    // Follows and faces the camera now (also done every frame after Update).
    void Place();
};

}  // namespace engine

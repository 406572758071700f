#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

// Keeps a grabbed object's pose while it hangs in a monster's hand: its rotation follows only the
// monster's heading, not the arm's reach or chomp, and `grip` metres of it hang below the hand.
// Goes once the object leaves the hand.
class HeldInHand : public engine::Component {
public:
    engine::Transform* hand = nullptr;
    engine::Transform* holder = nullptr;  // the monster whose hand it is
    engine::Quaternion relative{1.0f, 0.0f, 0.0f, 0.0f};  // against the monster's heading
    float grip = 0.0f;  // at most; less where the feet would go into the floor

    // The holder's heading: its rotation about the vertical alone.
    static engine::Quaternion Heading(const engine::Transform& holder);
    void Hold();
    void LateUpdate() override;
};

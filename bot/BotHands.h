#pragma once
#include <deque>
#include <functional>

#include "engine/core/Math.h"

namespace engine {
class InputState;
}

namespace bot {

// The bot's finger: one pointer (the mouse, which is touch 0), fed to the input before each frame.
// A tap is down on one frame and up on the next, over the same point, as a person taps.
class BotHands {
public:
    bool Busy() const { return !m_Steps.empty() || m_Holding; }
    bool Holding() const { return m_Holding; }

    void Tap(engine::Vector2 at);
    // Puts the finger down and keeps it there until Lift().
    void Press(engine::Vector2 at);
    void MoveTo(engine::Vector2 at);
    void Lift();
    void ReleaseEverything();

    // Applies this frame's step.
    void Feed(engine::InputState& input);
    // The last Feed put the finger down or lifted it: what that did is on screen a frame later.
    bool JustPressedOrLifted() const { return m_PressedOrLifted; }

private:
    struct Step {
        engine::Vector2 at;
        int kind;  // 0 move, 1 down, 2 up
    };
    std::deque<Step> m_Steps;
    bool m_Holding = false;
    bool m_PressedOrLifted = false;
    engine::Vector2 m_At{0.0f};
};

}  // namespace bot

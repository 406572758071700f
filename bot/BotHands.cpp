/*
 * Turns taps, presses and lifts into a queue of moves, downs and ups, which Feed plays into the
 * input with at most one press or lift per call. Feed has to run once a frame, so that a down and
 * its up land on different frames.
 */
#include "bot/BotHands.h"

#include "engine/input/Input.h"

namespace bot {

void BotHands::Tap(engine::Vector2 at) {
    m_Steps.push_back({at, 0});
    m_Steps.push_back({at, 1});
    m_Steps.push_back({at, 2});
}

void BotHands::Press(engine::Vector2 at) {
    m_Steps.push_back({at, 0});
    m_Steps.push_back({at, 1});
    m_Holding = true;
}

void BotHands::MoveTo(engine::Vector2 at) {
    if (!m_Steps.empty() && m_Steps.back().kind == 0)
        m_Steps.back().at = at;
    else
        m_Steps.push_back({at, 0});
}

void BotHands::Lift() {
    m_Steps.push_back({m_At, 2});
    m_Holding = false;
}

void BotHands::ReleaseEverything() {
    m_Steps.clear();
    m_Steps.push_back({m_At, 2});
    m_Holding = false;
}

void BotHands::Feed(engine::InputState& input) {
    m_PressedOrLifted = false;
    if (m_Steps.empty()) return;
    // A move goes together with whatever follows it; a press or a lift takes a frame of its own.
    while (!m_Steps.empty()) {
        const Step s = m_Steps.front();
        m_Steps.pop_front();
        if (s.kind == 0) {
            m_At = s.at;
            input.SetMousePosition(s.at);
            continue;
        }
        // An up ignores the point stored with it: the button is released wherever the last move
        // left the pointer.
        input.SetMousePosition(m_At);
        input.SetMouseButton(0, s.kind == 1);
        m_PressedOrLifted = true;
        break;
    }
}

}  // namespace bot

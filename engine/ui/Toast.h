#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Text;

// A short message near the bottom of the screen for a few seconds of real time, on a top-most
// overlay canvas that survives scene loads. A new message replaces the one showing.
class Toast : public Component {
public:
    static constexpr float kShort = 2.0f;
    static constexpr float kLong = 3.5f;

    static Toast* Show(std::string_view message, float seconds = kShort);
    // The toast showing now, or null.
    static Toast* Current();

    const std::string& message() const { return m_Message; }
    float remaining() const { return m_Remaining; }
    Text* label() const { return m_Text; }

    void Update() override;

private:
    static Toast* Instance(bool create);
    Text* m_Text = nullptr;
    std::string m_Message;
    float m_Remaining = 0.0f;
};

}  // namespace engine

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class Text;

// Captions of the sounds that matter: short lines at the bottom of the screen, the newest lowest,
// each for a few seconds of real time, on an overlay canvas that survives scene loads. A line posted
// again while it shows gets its time back instead of a second copy; beyond kMaxLines the oldest goes.
class Captions : public Component {
public:
    static constexpr int kMaxLines = 3;
    static constexpr float kSeconds = 2.0f;

    static void Post(std::string_view line, float seconds = kSeconds);
    static void Clear();
    // The lines showing now, oldest first.
    static std::vector<std::string> Showing();

    void Update() override;

private:
    struct Line {
        std::string text;
        float remaining = 0.0f;
    };
    static Captions* Instance(bool create);
    void Layout();

    std::vector<Line> m_Lines;
    GameObject* m_Rows[kMaxLines] = {};
    Text* m_Texts[kMaxLines] = {};
};

}  // namespace engine

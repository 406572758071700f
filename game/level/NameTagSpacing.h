#pragma once
#include <map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine
class AIManager;

// Places the AI hiders' name tags each frame so that each reads as the tag of its own hider: over the
// prop a hidden hider stands as (over the head of one that walks), lifted at most one tag height clear
// of a tag lower on screen, and drawn faint where it still covers a nearer tag, so far tags never
// stack into a column away from their props.
class NameTagSpacing {
public:
    // Height of a tag's centre over the top of the prop it names.
    static constexpr float kOverProp = 0.3f;
    // Alpha factor of a tag that lies behind a nearer one.
    static constexpr float kFaint = 0.35f;

    void Space(const std::vector<AIManager*>& hiders);

private:
    struct Home {
        engine::Vector3 local;  // the tag's own local position (over the head)
        engine::Color color, outline;
    };
    std::map<const engine::Canvas*, Home> m_Home;
};

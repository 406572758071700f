#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/ui/Rect.h"

namespace engine {
class Camera;
class Canvas;
class Transform;
class Text;
}  // namespace engine
class AIManager;
class PlayerManager;
class PropsManager;

// Places the hiders' name tags each frame so that each reads as the tag of its own hider: over the
// prop a hidden hider stands as (over the head of one that walks), lifted at most one tag height clear
// of a tag lower on screen, drawn faint where it still covers a nearer tag, so far tags never stack
// into a column away from their props, and not drawn at all while a monster stands between the camera
// and the tag or its hider's prop, where it would read as the monster's own name.
class NameTagSpacing {
public:
    // Height of a tag's centre over the top of the prop it names.
    static constexpr float kOverProp = 0.3f;
    // Alpha factor of a tag that lies behind a nearer one.
    static constexpr float kFaint = 0.35f;

    struct Tag {
        engine::Canvas* canvas = nullptr;
        engine::Text* text = nullptr;
        PropsManager* prop = nullptr;  // the prop the hider stands as, or null while it is in its body
        float overProp = kOverProp;    // height of the tag's centre over that prop's top
    };
    static Tag Of(AIManager& ai);
    // The player's tag sits over the marker that points at its prop.
    static Tag Of(PlayerManager& player);

    void Space(const std::vector<Tag>& tags);

private:
    struct Home {
        engine::Vector3 local;  // the tag's own local position (over the head)
        engine::Color color, outline;
    };
    struct Placed {
        engine::Canvas* canvas;
        engine::Text* text;
        const engine::Camera* camera;  // the one the tag is seen through
        float distance;
        engine::Rect rect;  // on screen, kept up to date as the tag is lifted: working it out is the costly part
        bool faint = false;
    };
    // Each tag home or over its prop, and the shown ones with their places on screen, into m_Shown.
    void Place(const std::vector<Tag>& tags);

    // The home of a tag that has been in this place of the list before, else the one kept for its
    // canvas: the list comes in the same order frame after frame.
    Home& HomeOf(size_t place, const engine::Canvas* canvas, const engine::Text* text);

    std::map<const engine::Canvas*, Home> m_Home;
    struct Slot {
        const engine::Canvas* canvas = nullptr;
        Home* home = nullptr;  // in m_Home, whose nodes stay put
        // Where the tag was last put while it showed, and what that came from: kept while its parent
        // did not move and its prop's top stayed (a hidden hider stands still).
        bool placed = false;
        const engine::Transform* parent = nullptr;
        uint64_t parentVersion = 0;
        const PropsManager* prop = nullptr;
        float top = 0.0f, overProp = 0.0f;
        engine::Vector3 anchor{0.0f}, local{0.0f};
    };
    std::vector<Slot> m_Slots;
    // Kept from frame to frame so that spacing allocates nothing.
    std::vector<engine::Bounds> m_Monsters;
    std::vector<Placed> m_Shown;
};

#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "platform/ads/ScreenAnchor.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace platform {

// A banner, MREC or collapsible banner of a stand-in network on the screen: a strip of its
// size at its anchor, naming the network and the format. It shows only while it is both shown
// and filled. It takes no touches, so it never blocks a control of the game under it.
class BannerOverlay : public engine::Component {
public:
    static BannerOverlay* Create(const std::string& network, const std::string& format, engine::Vector2 size,
                                 ScreenAnchor anchor, engine::Color background);

    void SetShown(bool shown);
    void SetFilled(bool filled);
    void SetWidth(float width);
    void SetBackground(engine::Color color);
    bool shown() const { return m_Shown; }
    bool filled() const { return m_Filled; }
    // On the screen now.
    bool Visible() const { return m_Shown && m_Filled; }
    engine::Vector2 size() const;
    // Takes it off the screen for good.
    void Remove();

private:
    void Apply();
    engine::Image* m_Back = nullptr;
    engine::Text* m_Label = nullptr;
    std::string m_Network, m_Format;
    bool m_Shown = false;
    bool m_Filled = false;
};

}  // namespace platform

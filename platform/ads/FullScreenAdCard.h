#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace platform {

// What a stand-in full-screen ad puts on the screen: a card over everything that names the
// network and the format and counts down on real time. A rewarded ad earns its reward only when
// the countdown has run out; its close control works at any time, and closing early earns
// nothing. An interstitial or app-open ad can be closed once its countdown has run out. The card
// takes every touch while it shows. Like the phone networks it stands in for, it leaves the game's
// clock and sound alone: what the game stops before it asks for an ad stays stopped.
class FullScreenAdCard : public engine::Component {
public:
    struct Details {
        std::string network;  // "Admob", "AppLovin"
        std::string format;   // "Rewarded", "Interstitial", "App open"
        float seconds = 3.0f;
        bool rewarded = false;
        std::function<void()> onEarned;  // the countdown of a rewarded ad ran out
        std::function<void()> onClosed;
    };

    static constexpr float kRewardedSeconds = 5.0f;
    static constexpr float kInterstitialSeconds = 3.0f;

    // Puts a card on screen; null when one is showing already (one full-screen ad at a time).
    static FullScreenAdCard* Open(Details details);
    // The card on screen, or null.
    static FullScreenAdCard* Current();

    bool earned() const { return m_Earned; }
    float remaining() const { return m_Remaining; }
    bool canClose() const;
    // What the close control does; ignored while it cannot close yet.
    void Close();

    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    Details m_Details;
    float m_Remaining = 0.0f;
    bool m_Earned = false;
    bool m_Closed = false;
    engine::Text* m_Countdown = nullptr;
    engine::Image* m_Progress = nullptr;
    engine::Button* m_Close = nullptr;
    engine::Text* m_CloseLabel = nullptr;
};

}  // namespace platform

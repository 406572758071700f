#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// The no-internet popup: holds the game (time and sound) and clears the banners while it is up,
// and offers a retry.
class NoInternetPanel : public engine::Component {
public:
    bool PauseTimeScale = true;
    bool MuteAudioListner = true;
    engine::Ref<engine::Button> RetryBtn;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Panel_RetryBtn();

private:
    void OfflineHint();
    // Set once the pause is on, so that it is lifted exactly once.
    bool m_Paused = false;
};

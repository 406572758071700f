#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/monetization/Initializable.h"

namespace engine {
class GameObject;
}

// Decides when connectivity is checked, and shows the blocking no-internet popup while the
// device is offline (when the remote settings allow it and ads are not removed).
class InternetPanelManager : public Initializable {
public:
    enum class PopupStatus : std::int32_t { NeverShow = 0, OnUpdateLoop = 1, OnSceneChange = 2 };

    PopupStatus Visibility = PopupStatus::OnSceneChange;
    std::string resourcePath = "Prefabs/InternetPanel";
    engine::Ref<engine::GameObject> Panel;

    void OnEnable() override;
    void OnDisable() override;

    // Called when the ad networks start: sets up the once-a-second poll in that mode.
    void Initialize() override;
    // Offline (false) shows the popup, online (true) removes it.
    void Hide(bool internetStatus);

private:
    int m_SceneListener = 0;
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The settings screen's "Privacy options" row: reopens the consent service's privacy options. It
// shows only where the service says privacy options are required (in the EEA).
class ConsentPreferences : public engine::Component {
public:
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::Button> SettingsBtn;

    void Awake() override;
    void Start() override;
    void OpenSettings();

private:
    void RefreshVisibility();
};

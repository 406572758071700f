#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

// The splash screen: asks once for the privacy policy, then starts the ad networks and loads the
// main menu behind a loading bar that measures time, not loading.
class SplashHandler : public engine::Component {
public:
    using ButtonRef = engine::Ref<engine::Button>;

    engine::Ref<engine::GameObject> PPPanel;
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::Image> FillBar;
    // Seconds the bar takes to fill (0 to 10).
    float loadingTime = 5.0f;

    void Awake() override;
    void Start() override;

    void ShowPolicy();
    void AcceptOurPrivacyPolicy();
    void VisitWebsite();
    void Initialize();

    // The controls content binds: "AcceptOurPrivacyPolicy()", "VisitWebsite()"; each holds the
    // buttons whose clicks call that handler.
    static const std::vector<std::string>& ControlNames();
    std::vector<ButtonRef> BoundControls(const std::string& control) const;
    void SetBoundControls(const std::string& control, std::vector<ButtonRef> buttons);

    static constexpr const char* kPolicyKey = "PrivacyPolicy";

private:
    engine::Routine LoadMenu();
    void RunControl(const std::string& control);

    std::map<std::string, std::vector<ButtonRef>> m_Controls;
};

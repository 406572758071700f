#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class SplashCallback;

// The monetization splash: asks once for the privacy policy, then starts the ads and hands over
// to its continuation.
class SplashManager : public engine::Component {
public:
    engine::Ref<SplashCallback> Callback;
    std::string resourcePath = "Prefabs/PolicyPanel (Landscape)";
    bool ShowAppopenOnLoad = true;
    engine::Ref<engine::GameObject> PolicyPanel;

    void Start() override;

private:
    void Accept();
    void PolicyAccepted();
};

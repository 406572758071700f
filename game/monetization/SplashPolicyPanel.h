#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// The two buttons of the privacy-policy panel shown at first launch.
class SplashPolicyPanel : public engine::Component {
public:
    engine::Ref<engine::Button> m_AcceptBtn;
    engine::Ref<engine::Button> m_PolicyBtn;

    void SetListeners(std::function<void()> onAccept, std::function<void()> onVisit);
};

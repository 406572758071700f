#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "platform/ads/SimulatedAdNetwork.h"

namespace platform {

// Keeps the two stand-in ad networks of the running engine and gives them their tick. It lives on
// a persistent object made on first use and goes with the engine.
class AdNetworkHost : public engine::Component {
public:
    // The networks of the running engine; null when no engine runs.
    static SimulatedAdNetwork* Admob();
    static SimulatedAdNetwork* AppLovin();

    void Update() override;

private:
    static AdNetworkHost* Instance();
    std::unique_ptr<SimulatedAdNetwork> m_Admob = std::make_unique<SimulatedAdNetwork>("Admob");
    std::unique_ptr<SimulatedAdNetwork> m_AppLovin = std::make_unique<SimulatedAdNetwork>("AppLovin");
};

}  // namespace platform

#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdFill.h"
#include "platform/ads/AdWorker.h"

namespace platform {

// The machinery one stand-in ad network runs on: a clock of real (unscaled) engine time for its
// load delays, and its own thread for the call-backs. Requests come in on the main thread; what
// they answer is decided at once (AdFill) and delivered when due, at the network's tick.
class SimulatedAdNetwork {
public:
    explicit SimulatedAdNetwork(std::string name);

    const std::string& Name() const { return m_Name; }

    // Main thread: `action` runs on the main thread at the first tick `delay` seconds of real
    // time from now. Actions due at the same tick run in the order they were scheduled.
    void Schedule(double delay, std::function<void()> action);
    // A call-back for the game: it runs on the network's thread at the next tick (on the main
    // thread instead while the game asked for main-thread delivery).
    void Deliver(std::function<void()> callback);
    void SetDeliverOnMainThread(bool on) { m_MainThreadDelivery = on; }

    // Once a frame on the main thread: runs the due actions, then hands the due call-backs to the
    // network's thread and waits until they have run.
    void Tick();

    // The answer to this network's next load of `kind`.
    AdFill::Outcome DecideLoad(std::string_view kind);
    // A number in [0, 1) for the next decision of `kind` (revenue and the like).
    double Draw(std::string_view kind);

    bool OnNetworkThread() const { return m_Worker.OnWorkerThread(); }

    // The SDK's own state, made on first use; it goes with the network.
    template <class T>
    T& SdkState() {
        if (!m_SdkState) m_SdkState = std::make_shared<T>();
        return *std::static_pointer_cast<T>(m_SdkState);
    }

private:
    struct Timed {
        double at;
        std::uint64_t seq;
        std::function<void()> action;
    };
    std::string m_Name;
    std::vector<Timed> m_Timed;
    std::uint64_t m_Seq = 0;
    std::vector<std::function<void()>> m_Outbox;
    std::map<std::string, std::uint64_t, std::less<>> m_Counts;
    bool m_MainThreadDelivery = false;
    std::shared_ptr<void> m_SdkState;
    AdWorker m_Worker;
};

}  // namespace platform

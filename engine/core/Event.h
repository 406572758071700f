#pragma once
#include <functional>
#include <vector>

namespace engine {

// A list of listeners, called in the order they were added. Listeners added or removed
// during Invoke take effect from the next Invoke.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener l) {
        m_Listeners.push_back({m_Next, std::move(l)});
        return m_Next++;
    }
    void RemoveListener(int id) {
        std::erase_if(m_Listeners, [&](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_Listeners.clear(); }
    void Invoke(Args... args) const {
        const auto copy = m_Listeners;
        for (const auto& e : copy) e.fn(args...);
    }
    size_t ListenerCount() const { return m_Listeners.size(); }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> m_Listeners;
    int m_Next = 1;
};

}  // namespace engine

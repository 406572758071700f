#pragma once
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

// Subscribers of one network call-back. Subscribing and unsubscribing are safe from any thread,
// also from inside a call-back; a call-back removed during a call still runs in that call.
template <class... Args>
class CallbackList {
public:
    using Fn = std::function<void(Args...)>;

    int Add(Fn fn) {
        std::lock_guard lock(m_Mutex);
        m_Entries.push_back({m_Next, std::move(fn)});
        return m_Next++;
    }
    void Remove(int id) {
        std::lock_guard lock(m_Mutex);
        std::erase_if(m_Entries, [id](const Entry& e) { return e.id == id; });
    }
    size_t Count() const {
        std::lock_guard lock(m_Mutex);
        return m_Entries.size();
    }
    void Invoke(Args... args) const {
        std::vector<Entry> copy;
        {
            std::lock_guard lock(m_Mutex);
            copy = m_Entries;
        }
        for (const Entry& e : copy) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    mutable std::mutex m_Mutex;
    std::vector<Entry> m_Entries;
    int m_Next = 1;
};

}  // namespace platform

/*
 * Runs a network's delayed work and its outgoing call-backs from one per-frame tick. Schedule
 * fills the timed list and Deliver the outbox; Tick empties the due part of the first, then hands
 * over the second, so a call-back delivered by a due action goes out in the same tick.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/time/Time.h"

namespace platform {

SimulatedAdNetwork::SimulatedAdNetwork(std::string name) : m_Name(std::move(name)) {}

void SimulatedAdNetwork::Schedule(double delay, std::function<void()> action) {
    // A negative delay counts as zero. The sequence number settles ties between equal due times.
    m_Timed.push_back({engine::Time::unscaledTimeAsDouble() + std::max(0.0, delay), m_Seq++, std::move(action)});
}

void SimulatedAdNetwork::Deliver(std::function<void()> callback) { m_Outbox.push_back(std::move(callback)); }

void SimulatedAdNetwork::Tick() {
    const double now = engine::Time::unscaledTimeAsDouble();
    // Actions may schedule more; those due already run in this tick too.
    for (;;) {
        auto due = std::min_element(m_Timed.begin(), m_Timed.end(), [](const Timed& a, const Timed& b) {
            return a.at != b.at ? a.at < b.at : a.seq < b.seq;
        });
        if (due == m_Timed.end() || due->at > now) break;
        // Moved out and erased before it runs, since the action may schedule more and so
        // invalidate the iterator.
        std::function<void()> action = std::move(due->action);
        m_Timed.erase(due);
        if (action) action();
    }
    if (m_Outbox.empty()) return;
    // Taken out first, so call-backs delivered while this batch runs wait for the next tick.
    std::vector<std::function<void()>> batch = std::move(m_Outbox);
    m_Outbox.clear();
    if (m_MainThreadDelivery) {
        for (auto& fn : batch)
            if (fn) fn();
    } else {
        m_Worker.RunAll(std::move(batch));
    }
}

AdFill::Outcome SimulatedAdNetwork::DecideLoad(std::string_view kind) {
    auto it = m_Counts.find(kind);
    if (it == m_Counts.end()) it = m_Counts.emplace(std::string(kind), 0).first;
    return AdFill::DecideLoad(m_Name, kind, it->second++);
}

double SimulatedAdNetwork::Draw(std::string_view kind) {
    // The suffix gives draws their own counter, so drawing doesn't shift the sequence of load
    // outcomes.
    const std::string key = std::string(kind) + "/draw";
    auto it = m_Counts.find(key);
    if (it == m_Counts.end()) it = m_Counts.emplace(key, 0).first;
    return AdFill::Draw(m_Name, key, it->second++);
}

}  // namespace platform
